#pragma once

#include <QVariant>

struct sqlite3_stmt;

// The rows of one query, stepped through in order. Column values: text as QString, integer as
// qint64, real as double, blob as QByteArray, NULL as the null marker.
class SqliteResult
{
public:
    explicit SqliteResult(sqlite3_stmt *statement);
    ~SqliteResult();
    SqliteResult(const SqliteResult &) = delete;
    SqliteResult &operator=(const SqliteResult &) = delete;

    int columnCount() const;
    // Moves to the next row; false at the end or on an error (the error is written to the console).
    bool next();
    QVariant value(int column) const;
    void close();

private:
    sqlite3_stmt *m_statement;
};
