#include "util/SqlitePool.h"

#include "util/Console.h"

SqlitePool::SqlitePool(const QString &path)
    : m_path(path)
{
}

SqlitePool::~SqlitePool() = default;

void SqlitePool::setMaxConnections(int max)
{
    QMutexLocker lock(&m_mutex);
    m_max = qMax(0, max);
}

int SqlitePool::maxConnections() const
{
    QMutexLocker lock(&m_mutex);
    return m_max;
}

bool SqlitePool::inDatabase(const std::function<void(SqliteConnection &)> &block)
{
    std::unique_ptr<SqliteConnection> connection = take();
    if (!connection)
        return false;
    block(*connection);
    giveBack(std::move(connection));
    return true;
}

bool SqlitePool::inDeferredTransaction(const std::function<void(SqliteConnection &, bool &rollback)> &block)
{
    std::unique_ptr<SqliteConnection> connection = take();
    if (!connection)
        return false;
    bool committed = false;
    if (connection->beginDeferredTransaction()) {
        bool rollback = false;
        block(*connection, rollback);
        if (rollback)
            connection->rollback();
        else
            committed = connection->commit();
        if (!rollback && !committed)
            connection->rollback();
    }
    giveBack(std::move(connection));
    return committed;
}

std::unique_ptr<SqliteConnection> SqlitePool::take()
{
    {
        QMutexLocker lock(&m_mutex);
        if (!m_idle.empty()) {
            std::unique_ptr<SqliteConnection> connection = std::move(m_idle.back());
            m_idle.pop_back();
            return connection;
        }
        if (m_max > 0 && m_open >= m_max) {
            Console::write(QStringLiteral("Maximum number of connections (%1) has already been reached!").arg(m_max));
            return nullptr;
        }
        ++m_open;
    }
    std::unique_ptr<SqliteConnection> connection = SqliteConnection::open(m_path);
    if (!connection) {
        QMutexLocker lock(&m_mutex);
        --m_open;
    }
    return connection;
}

void SqlitePool::giveBack(std::unique_ptr<SqliteConnection> connection)
{
    connection->setTraceExecution(false);
    QMutexLocker lock(&m_mutex);
    m_idle.push_back(std::move(connection));
}
