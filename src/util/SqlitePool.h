#pragma once

#include "util/SqliteConnection.h"

#include <QMutex>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// Connections to one database file, opened on demand up to a maximum (0: no limit). A block
// runs on a connection that goes back to the pool when the block returns; one connection serves
// one caller at a time, so the pool may be used from several threads.
class SqlitePool
{
public:
    explicit SqlitePool(const QString &path);
    ~SqlitePool();
    SqlitePool(const SqlitePool &) = delete;
    SqlitePool &operator=(const SqlitePool &) = delete;

    QString path() const { return m_path; }
    void setMaxConnections(int max);
    int maxConnections() const;

    // False, without running the block, when no connection could be had (pool exhausted or the
    // file cannot be opened).
    bool inDatabase(const std::function<void(SqliteConnection &)> &block);
    // "begin deferred transaction", the block, then commit, or roll back when the block sets
    // rollback. True when the transaction committed.
    bool inDeferredTransaction(const std::function<void(SqliteConnection &, bool &rollback)> &block);

private:
    std::unique_ptr<SqliteConnection> take();
    void giveBack(std::unique_ptr<SqliteConnection> connection);

    const QString m_path;
    mutable QMutex m_mutex;
    std::vector<std::unique_ptr<SqliteConnection>> m_idle;
    int m_open = 0;
    int m_max = 0;
};
