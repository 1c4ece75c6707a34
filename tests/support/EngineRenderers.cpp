#include "EngineRenderers.h"

#include "Touch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>

namespace {

// Every process of the machine that can still be read, by its parent.
QHash<qint64, qint64> parents()
{
    QHash<qint64, qint64> all;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        // The name in brackets may hold spaces; the fields after it do not.
        const QByteArray line = stat.readAll();
        all.insert(pid, line.mid(line.lastIndexOf(')') + 2).split(' ').value(1).toLongLong());
    }
    return all;
}

bool startedAs(qint64 pid, const QByteArray &type)
{
    QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return command.open(QIODevice::ReadOnly) && command.readAll().contains("--type=" + type);
}

} // namespace

namespace EngineRenderers {

QSet<qint64> running()
{
    const qint64 self = QCoreApplication::applicationPid();
    const QHash<qint64, qint64> all = parents();
    QSet<qint64> zygotes;
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (it.value() == self && startedAs(it.key(), "zygote"))
            zygotes.insert(it.key());
    }
    QSet<qint64> renderers;
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (zygotes.contains(it.value()) || (it.value() == self && startedAs(it.key(), "renderer")))
            renderers.insert(it.key());
    }
    return renderers;
}

void waitUntilEnded(const QSet<qint64> &before)
{
    QSet<qint64> left;
    const bool ended = Touch::waitFor([&] {
        left = running() - before;
        return left.isEmpty();
    });
    if (ended)
        return;
    QStringList pids;
    for (qint64 pid : std::as_const(left))
        pids << QString::number(pid);
    qWarning("The web engine's renderers %s had not ended when the stage went", qPrintable(pids.join(QLatin1String(", "))));
}

} // namespace EngineRenderers
