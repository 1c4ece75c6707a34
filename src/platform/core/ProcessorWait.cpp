#include "platform/core/ProcessorWait.h"

#include <QFile>
#include <QList>

namespace platform {

namespace {
// The file's second number: nanoseconds spent runnable on a run queue.
qint64 waitedIn(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = file.readLine(128).simplified().split(' ');
    return fields.size() >= 2 ? fields.at(1).toLongLong() / 1000000 : 0;
}
} // namespace

qint64 ProcessorWait::ofCallingThread()
{
    return waitedIn(QStringLiteral("/proc/thread-self/schedstat"));
}

qint64 ProcessorWait::ofProcess(qint64 pid)
{
    return pid > 0 ? waitedIn(QStringLiteral("/proc/%1/schedstat").arg(pid)) : 0;
}

} // namespace platform
