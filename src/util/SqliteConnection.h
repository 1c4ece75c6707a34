#pragma once

#include "util/SqliteResult.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// One open connection to the database file. Arguments bind to "?" in order (lists) or to
// ":name" by name (maps): text as text, integers and booleans as integers, doubles as reals,
// bytes as blobs, nil and the null marker as NULL. Errors go to the console, never thrown.
class SqliteConnection
{
public:
    // Creates the file when it is missing; nothing when it cannot be opened.
    static std::unique_ptr<SqliteConnection> open(const QString &path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    // When on, each statement's text is written to the console as it runs.
    void setTraceExecution(bool on) { m_trace = on; }

    bool executeUpdate(const QString &sql, const QVariantList &args = {});
    bool executeUpdate(const QString &sql, const QVariantMap &args);
    // Nothing when the statement cannot be prepared or bound.
    std::unique_ptr<SqliteResult> executeQuery(const QString &sql, const QVariantList &args = {});
    std::unique_ptr<SqliteResult> executeQuery(const QString &sql, const QVariantMap &args);

    bool beginDeferredTransaction();
    bool commit();
    bool rollback();

private:
    explicit SqliteConnection(sqlite3 *db);
    sqlite3_stmt *prepare(const QString &sql);
    // Prepared and bound, or nothing (already finalized) when either fails.
    template <typename Args>
    sqlite3_stmt *prepareBound(const QString &sql, const Args &args);
    // Runs a bound statement to its end and finalizes it; false for no statement.
    bool stepAndFinalize(sqlite3_stmt *statement, const QString &sql);
    bool bindAll(sqlite3_stmt *statement, const QVariantList &args, const QString &sql);
    bool bindAll(sqlite3_stmt *statement, const QVariantMap &args, const QString &sql);
    bool bindValue(sqlite3_stmt *statement, int index, const QVariant &value);
    bool step(sqlite3_stmt *statement, const QString &sql);
    void logError(const QString &sql) const;

    sqlite3 *m_db;
    bool m_trace = false;
};
