#pragma once

#include "util/SqlitePool.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// The one owner of the local database: on first use it reads the installed "dbconfig.plist",
// opens the pool on Documents/{dbname}.db and brings the schema up to date with the installed
// scripts ("createtable" and "initsql" at the first start, "update" when the installed version
// is behind). The installed-version record Documents/dbconfig.plist is written only once the
// scripts' transactions have committed, so an interrupted set-up runs again at the next start.
class JdbcDataSource
{
public:
    // Installed resources by name and type; the bundle unless a test gives its own.
    using ResourceReader = std::function<QByteArray(const QString &name, const QString &type)>;

    static JdbcDataSource *sharedJdbcDataSource();

    std::shared_ptr<SqlitePool> pool() const { return m_pool; }
    bool debug() const { return m_sqlDebug; }
    QString dbName() const { return m_dbName; }

    // Tests only: drops the process's data source (closing its pool) so that the next
    // sharedJdbcDataSource() sets up afresh in the current app home, reading the installed
    // resources through reader (the bundle when none is given).
    static void resetForTests(ResourceReader reader = {});

    JdbcDataSource(const JdbcDataSource &) = delete;
    JdbcDataSource &operator=(const JdbcDataSource &) = delete;

private:
    JdbcDataSource() = default;

    void intJdbcFromFile();
    // 0 first start, 1 update, 200 up to date.
    int checkVersion() const;
    bool createTable();
    bool initDb();
    bool update();
    // A first start's scripts skip a failing statement; an update rolls back at the first one
    // and logs every statement as it runs.
    enum class ScriptKind { FirstStart, Update };
    bool runScript(const QString &name, ScriptKind kind);
    bool writeInstalledVersionRecord() const;
    QByteArray installedResource(const QString &name, const QString &type) const;
    static QString installedVersionRecordPath();

    std::shared_ptr<SqlitePool> m_pool;
    QString m_dbName;
    bool m_sqlDebug = false;
};
