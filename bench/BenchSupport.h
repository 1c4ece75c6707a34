#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>

#include <cstdio>
#include <functional>
#include <optional>

// What the benchmarks share: waiting on the event loop and a sample portal of their own.
namespace BenchSupport {

// Runs the event loop until the condition holds; false after the limit.
inline bool spinUntil(const std::function<bool()> &condition, int limitMilliseconds = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > limitMilliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

// Starts the sample-portal executable beside this build on a free port; its base address, or
// nothing (said on the console) when it did not start.
inline std::optional<QString> startSamplePortal(QProcess &portal)
{
    portal.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../sample-portal"),
                 {QStringLiteral("--port"), QStringLiteral("0")});
    if (!portal.waitForReadyRead(10000)) {
        std::fprintf(stderr, "the sample-portal executable did not start\n");
        return std::nullopt;
    }
    const QString line = QString::fromUtf8(portal.readLine()).trimmed();
    return line.mid(line.indexOf(QStringLiteral("http://")));
}

} // namespace BenchSupport
