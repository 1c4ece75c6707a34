#include "util/SqliteConnection.h"

#include "platform/core/Values.h"
#include "util/Console.h"

#include <sqlite3.h>

namespace {
// Several pooled connections share one file; a writer waits this long for another's lock.
constexpr int busyTimeoutMs = 2000;
// Statements built with a varying number of placeholders would grow the cache without end.
constexpr std::size_t maxCachedStatements = 200;
} // namespace

std::unique_ptr<SqliteConnection> SqliteConnection::open(const QString &path)
{
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        Console::write(QStringLiteral("error opening database %1: %2").arg(path, QString::fromUtf8(sqlite3_errstr(rc))));
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, busyTimeoutMs);
    return std::unique_ptr<SqliteConnection>(new SqliteConnection(db));
}

SqliteConnection::SqliteConnection(sqlite3 *db)
    : m_db(db)
{
}

SqliteConnection::~SqliteConnection()
{
    finalizeCache();
    sqlite3_close_v2(m_db);
}

bool SqliteConnection::executeUpdate(const QString &sql, const QVariantList &args)
{
    return stepAndRelease(prepareBound(sql, args), sql);
}

bool SqliteConnection::executeUpdate(const QString &sql, const QVariantMap &args)
{
    return stepAndRelease(prepareBound(sql, args), sql);
}

std::unique_ptr<SqliteResult> SqliteConnection::executeQuery(const QString &sql, const QVariantList &args)
{
    return resultOf(prepareBound(sql, args));
}

std::unique_ptr<SqliteResult> SqliteConnection::executeQuery(const QString &sql, const QVariantMap &args)
{
    return resultOf(prepareBound(sql, args));
}

std::unique_ptr<SqliteResult> SqliteConnection::resultOf(Prepared prepared)
{
    if (!prepared.statement)
        return nullptr;
    return std::unique_ptr<SqliteResult>(new SqliteResult(prepared.statement, prepared.kept));
}

bool SqliteConnection::beginDeferredTransaction()
{
    return executeUpdate(QStringLiteral("begin deferred transaction"));
}

bool SqliteConnection::commit()
{
    return executeUpdate(QStringLiteral("commit transaction"));
}

bool SqliteConnection::rollback()
{
    return executeUpdate(QStringLiteral("rollback transaction"));
}

SqliteConnection::Prepared SqliteConnection::prepare(const QString &sql)
{
    if (m_trace)
        Console::write(sql);
    const auto found = m_statements.find(sql);
    if (found != m_statements.end() && !found->second.inUse) {
        found->second.inUse = true;
        return {found->second.statement, &found->second};
    }
    sqlite3_stmt *statement = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, utf8.constData(), static_cast<int>(utf8.size()), &statement, nullptr) != SQLITE_OK) {
        logError(sql);
        sqlite3_finalize(statement);
        return {};
    }
    if (!statement) {
        // Only white space or a comment: nothing to run.
        Console::write(QStringLiteral("DB Error: empty statement \"%1\"").arg(sql));
        return {};
    }
    // A statement whose cached copy is busy (a result still open) runs once, uncached.
    if (found != m_statements.end())
        return {statement, nullptr};
    if (m_statements.size() >= maxCachedStatements)
        finalizeCache();
    KeptStatement &kept = m_statements[sql];
    kept = {statement, true};
    return {statement, &kept};
}

template <typename Args>
SqliteConnection::Prepared SqliteConnection::prepareBound(const QString &sql, const Args &args)
{
    const Prepared prepared = prepare(sql);
    if (prepared.statement && !bindAll(prepared.statement, args, sql)) {
        release(prepared.statement, prepared.kept);
        return {};
    }
    return prepared;
}

bool SqliteConnection::stepAndRelease(Prepared prepared, const QString &sql)
{
    if (!prepared.statement)
        return false;
    const bool ok = step(prepared.statement, sql);
    release(prepared.statement, prepared.kept);
    return ok;
}

void SqliteConnection::release(sqlite3_stmt *statement, KeptStatement *kept)
{
    if (!kept) {
        sqlite3_finalize(statement);
        return;
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    kept->inUse = false;
}

void SqliteConnection::finalizeCache()
{
    // A statement in use stays: its open result gives it back.
    for (auto entry = m_statements.begin(); entry != m_statements.end();) {
        if (entry->second.inUse) {
            ++entry;
            continue;
        }
        sqlite3_finalize(entry->second.statement);
        entry = m_statements.erase(entry);
    }
}

bool SqliteConnection::bindAll(sqlite3_stmt *statement, const QVariantList &args, const QString &sql)
{
    const int expected = sqlite3_bind_parameter_count(statement);
    if (args.size() != expected) {
        Console::write(QStringLiteral("DB Error: the bind count (%1) is not correct for the # of variables (%2) in \"%3\"")
                           .arg(args.size())
                           .arg(expected)
                           .arg(sql));
        return false;
    }
    for (int i = 0; i < expected; ++i) {
        if (!bindValue(statement, i + 1, args.at(i))) {
            logError(sql);
            return false;
        }
    }
    return true;
}

bool SqliteConnection::bindAll(sqlite3_stmt *statement, const QVariantMap &args, const QString &sql)
{
    const int count = sqlite3_bind_parameter_count(statement);
    for (int i = 1; i <= count; ++i) {
        const char *rawName = sqlite3_bind_parameter_name(statement, i);
        const QString name = rawName ? QString::fromUtf8(rawName + 1) : QString();
        if (name.isEmpty() || !args.contains(name)) {
            Console::write(QStringLiteral("DB Error: no value for parameter %1 in \"%2\"")
                               .arg(rawName ? QString::fromUtf8(rawName) : QString::number(i), sql));
            return false;
        }
        if (!bindValue(statement, i, args.value(name))) {
            logError(sql);
            return false;
        }
    }
    return true;
}

bool SqliteConnection::bindValue(sqlite3_stmt *statement, int index, const QVariant &value)
{
    if (platform::Values::isNilOrNull(value))
        return sqlite3_bind_null(statement, index) == SQLITE_OK;
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return sqlite3_bind_int64(statement, index, value.toLongLong()) == SQLITE_OK;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(statement, index, static_cast<sqlite3_int64>(value.toULongLong())) == SQLITE_OK;
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble()) == SQLITE_OK;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob64(statement, index, bytes.constData(), static_cast<sqlite3_uint64>(bytes.size()),
                                   SQLITE_TRANSIENT)
            == SQLITE_OK;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text64(statement, index, text.constData(), static_cast<sqlite3_uint64>(text.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8)
            == SQLITE_OK;
    }
    }
}

bool SqliteConnection::step(sqlite3_stmt *statement, const QString &sql)
{
    int rc = sqlite3_step(statement);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        logError(sql);
        return false;
    }
    return true;
}

void SqliteConnection::logError(const QString &sql) const
{
    Console::write(QStringLiteral("DB Error: %1 \"%2\"").arg(sqlite3_extended_errcode(m_db)).arg(QString::fromUtf8(sqlite3_errmsg(m_db))));
    Console::write(QStringLiteral("DB Query: %1").arg(sql));
}
