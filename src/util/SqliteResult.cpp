#include "util/SqliteResult.h"

#include "platform/core/Values.h"
#include "util/Console.h"
#include "util/SqliteConnection.h"

#include <sqlite3.h>

SqliteResult::SqliteResult(sqlite3_stmt *statement, KeptStatement *kept)
    : m_statement(statement)
    , m_kept(kept)
{
}

SqliteResult::~SqliteResult()
{
    close();
}

int SqliteResult::columnCount() const
{
    return m_statement ? sqlite3_column_count(m_statement) : 0;
}

bool SqliteResult::next()
{
    if (!m_statement)
        return false;
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        m_failed = true;
        sqlite3 *db = sqlite3_db_handle(m_statement);
        Console::write(QStringLiteral("DB Error: %1 \"%2\"").arg(sqlite3_extended_errcode(db)).arg(QString::fromUtf8(sqlite3_errmsg(db))));
    }
    return false;
}

QVariant SqliteResult::value(int column) const
{
    if (!m_statement || column < 0 || column >= columnCount())
        return platform::Values::nullMarker();
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column));
    }
    case SQLITE_BLOB: {
        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(m_statement, column));
        return QByteArray(bytes, sqlite3_column_bytes(m_statement, column));
    }
    default:
        return platform::Values::nullMarker();
    }
}

void SqliteResult::close()
{
    if (m_statement) {
        SqliteConnection::release(m_statement, m_kept);
        m_statement = nullptr;
    }
}
