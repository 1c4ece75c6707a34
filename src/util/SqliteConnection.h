#pragma once

#include "util/SqliteResult.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

// A prepared statement a connection keeps for reuse, and whether a caller holds it.
struct KeptStatement
{
    sqlite3_stmt *statement = nullptr;
    bool inUse = false;
};

// One open connection to the database file. Arguments bind to "?" in order (lists) or to
// ":name" by name (maps): text as text, integers and booleans as integers, doubles as reals,
// bytes as blobs, nil and the null marker as NULL. Errors go to the console, never thrown.
//
// Prepared statements are kept per connection, keyed by their text, and reset and unbound after
// each use, so that a DAO's repeated statements are compiled once.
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
    // Nothing when the statement cannot be prepared or bound. The result must be closed before
    // the connection goes.
    std::unique_ptr<SqliteResult> executeQuery(const QString &sql, const QVariantList &args = {});
    std::unique_ptr<SqliteResult> executeQuery(const QString &sql, const QVariantMap &args);

    bool beginDeferredTransaction();
    bool commit();
    bool rollback();

    // Statements compiled so far and kept for reuse.
    int cachedStatementCount() const { return static_cast<int>(m_statements.size()); }

private:
    friend class SqliteResult;

    // A statement of the cache marked in use (kept), or a fresh one when the cache's copy is in
    // use (no kept entry).
    struct Prepared
    {
        sqlite3_stmt *statement = nullptr;
        KeptStatement *kept = nullptr;
    };

    explicit SqliteConnection(sqlite3 *db);
    Prepared prepare(const QString &sql);
    // Prepared and bound, or nothing (already given back) when either fails.
    template <typename Args>
    Prepared prepareBound(const QString &sql, const Args &args);
    // Runs a bound statement to its end and gives it back; false for no statement.
    bool stepAndRelease(Prepared prepared, const QString &sql);
    std::unique_ptr<SqliteResult> resultOf(Prepared prepared);
    // Resets and unbinds a kept statement for its next use; finalizes any other.
    static void release(sqlite3_stmt *statement, KeptStatement *kept);
    bool bindAll(sqlite3_stmt *statement, const QVariantList &args, const QString &sql);
    bool bindAll(sqlite3_stmt *statement, const QVariantMap &args, const QString &sql);
    bool bindValue(sqlite3_stmt *statement, int index, const QVariant &value);
    bool step(sqlite3_stmt *statement, const QString &sql);
    void logError(const QString &sql) const;
    void finalizeCache();

    sqlite3 *m_db;
    bool m_trace = false;
    // Node-based, so that a kept entry stays where it is while its result is open.
    std::unordered_map<QString, KeptStatement> m_statements;
};
