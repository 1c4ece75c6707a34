#include "util/BaseDAO.h"

#include "util/JdbcDataSource.h"
#include "util/StringUtil.h"

#include <cstdlib>

namespace {
struct OpenTransaction
{
    const SqlitePool *pool;
    SqliteConnection *connection;
    bool failed = false;
};

// DAOs are made fresh for every call, so the scope lives beside them, one per thread.
thread_local OpenTransaction *openTransaction = nullptr;
} // namespace

bool BaseDAO::inTransaction(const std::function<bool()> &block)
{
    if (openTransaction) {
        const bool ok = block();
        if (!ok)
            openTransaction->failed = true;
        return !openTransaction->failed;
    }
    const std::shared_ptr<SqlitePool> pool = JdbcDataSource::sharedJdbcDataSource()->pool();
    return pool->inDeferredTransaction([&](SqliteConnection &connection, bool &rollback) {
        OpenTransaction transaction{pool.get(), &connection};
        openTransaction = &transaction;
        const bool ok = block();
        openTransaction = nullptr;
        rollback = !ok || transaction.failed;
    });
}

BaseDAO::BaseDAO()
{
    JdbcDataSource *source = JdbcDataSource::sharedJdbcDataSource();
    m_pool = source->pool();
    m_debug = source->debug();
}

BaseDAO::~BaseDAO() = default;

bool BaseDAO::doExecute(const SqlTemplate &sqlTemplate)
{
    return executeUpdate(sqlTemplate.sql(), sqlTemplate.values());
}

BaseDAO::Rows BaseDAO::executeQuery(const QString &sql, std::initializer_list<QVariant> args)
{
    return query(sql, untilFirstNil(args));
}

BaseDAO::Rows BaseDAO::executeQuery(const QString &sql, const QVariantList &arrayArgs)
{
    return query(sql, arrayArgs);
}

BaseDAO::Rows BaseDAO::executeQuery(const QString &sql, const QVariantList &arrayArgs, int pageNo, int pageSize)
{
    return query(sql + pageClause(pageNo, pageSize), arrayArgs);
}

BaseDAO::Rows BaseDAO::executeQuery(const QString &sql, int pageNo, int pageSize, std::initializer_list<QVariant> args)
{
    return query(sql + pageClause(pageNo, pageSize), untilFirstNil(args));
}

BaseDAO::Rows BaseDAO::executeQuery(const QString &sql, const QVariantMap &dicArgs)
{
    return query(sql, dicArgs);
}

BaseDAO::Rows BaseDAO::executeQuery(const QString &sql, const QVariantMap &dicArgs, int pageNo, int pageSize)
{
    return query(sql + pageClause(pageNo, pageSize), dicArgs);
}

bool BaseDAO::executeUpdate(const QString &sql, std::initializer_list<QVariant> args)
{
    return update(sql, untilFirstNil(args));
}

bool BaseDAO::executeUpdate(const QString &sql, const QVariantList &arrayArgs)
{
    return update(sql, arrayArgs);
}

bool BaseDAO::executeUpdate(const QString &sql, const QVariantMap &dicArgs)
{
    return update(sql, dicArgs);
}

bool BaseDAO::isNew(const std::optional<QString> &id, const QString &sql, const QVariantList &args)
{
    return !StringUtil::isEmpty(id, true) && executeQuery(sql, args).isEmpty();
}

BaseDAO::Rows BaseDAO::resultToArray(SqliteResult *result)
{
    Rows rows;
    if (!result)
        return rows;
    const int columns = result->columnCount();
    while (result->next()) {
        Row row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row.append(result->value(i));
        rows.append(row);
    }
    closeResult(result);
    return rows;
}

void BaseDAO::closeResult(SqliteResult *result)
{
    if (result)
        result->close();
}

QString BaseDAO::pageClause(int pageNo, int pageSize)
{
    // 32-bit arithmetic, as the device does it.
    const qint32 offset = static_cast<qint32>(static_cast<quint32>(std::abs(pageNo - 1)) * static_cast<quint32>(pageSize));
    return QStringLiteral(" LIMIT %1 OFFSET %2").arg(pageSize).arg(offset);
}

bool BaseDAO::onConnection(const std::function<bool(SqliteConnection &)> &statement)
{
    if (openTransaction && openTransaction->pool == m_pool.get()) {
        openTransaction->connection->setTraceExecution(m_debug);
        const bool ok = statement(*openTransaction->connection);
        if (!ok)
            openTransaction->failed = true;
        return ok;
    }
    bool ok = false;
    m_pool->inDatabase([&](SqliteConnection &connection) {
        connection.setTraceExecution(m_debug);
        ok = statement(connection);
    });
    return ok;
}

template<typename Args>
BaseDAO::Rows BaseDAO::query(const QString &sql, const Args &args)
{
    Rows rows;
    onConnection([&](SqliteConnection &connection) {
        std::unique_ptr<SqliteResult> result = connection.executeQuery(sql, args);
        rows = resultToArray(result.get());
        return result && !result->failed();
    });
    return rows;
}

template<typename Args>
bool BaseDAO::update(const QString &sql, const Args &args)
{
    return onConnection([&](SqliteConnection &connection) { return connection.executeUpdate(sql, args); });
}

QVariantList BaseDAO::untilFirstNil(std::initializer_list<QVariant> args)
{
    QVariantList collected;
    for (const QVariant &arg : args) {
        if (!arg.isValid())
            break;
        collected.append(arg);
    }
    return collected;
}
