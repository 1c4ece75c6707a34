#include "util/BaseDAO.h"

#include "util/JdbcDataSource.h"

#include <cstdlib>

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

template<typename Args>
BaseDAO::Rows BaseDAO::query(const QString &sql, const Args &args)
{
    Rows rows;
    const bool trace = m_debug;
    m_pool->inDatabase([&](SqliteConnection &connection) {
        connection.setTraceExecution(trace);
        std::unique_ptr<SqliteResult> result = connection.executeQuery(sql, args);
        rows = resultToArray(result.get());
    });
    return rows;
}

template<typename Args>
bool BaseDAO::update(const QString &sql, const Args &args)
{
    bool ok = false;
    const bool trace = m_debug;
    m_pool->inDatabase([&](SqliteConnection &connection) {
        connection.setTraceExecution(trace);
        ok = connection.executeUpdate(sql, args);
    });
    return ok;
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
