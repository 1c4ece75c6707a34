#pragma once

#include <QVariant>

struct sqlite3_stmt;
struct KeptStatement;

// The rows of one query, stepped through in order. Column values: text as QString, integer as
// qint64, real as double, blob as QByteArray, NULL as the null marker.
class SqliteResult
{
public:
    ~SqliteResult();
    SqliteResult(const SqliteResult &) = delete;
    SqliteResult &operator=(const SqliteResult &) = delete;

    int columnCount() const;
    // Moves to the next row; false at the end or on an error (the error is written to the console).
    bool next();
    // Whether stepping stopped on an error rather than at the end.
    bool failed() const { return m_failed; }
    QVariant value(int column) const;
    // Gives the statement back to its connection.
    void close();

private:
    friend class SqliteConnection;
    // A kept statement goes back to its connection's cache; any other is finalized.
    SqliteResult(sqlite3_stmt *statement, KeptStatement *kept);

    sqlite3_stmt *m_statement;
    KeptStatement *m_kept;
    bool m_failed = false;
};
