#include "HeadlessRun.h"

#include "platform/ui/ScreenshotRecorder.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {
constexpr int quietMilliseconds = 4000;
constexpr int limitMilliseconds = 60000;
} // namespace

void HeadlessRun::chooseOffscreenWithoutDisplay()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

HeadlessRun::HeadlessRun(platform::ScreenshotRecorder *recorder, QObject *parent)
    : QObject(parent)
    , m_recorder(recorder)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(quietMilliseconds);
    m_limit.setSingleShot(true);
    m_limit.setInterval(limitMilliseconds);
    connect(&m_quiet, &QTimer::timeout, this, &HeadlessRun::finish);
    connect(&m_limit, &QTimer::timeout, this, &HeadlessRun::finish);
    connect(recorder, &platform::ScreenshotRecorder::captured, &m_quiet, qOverload<>(&QTimer::start));
    m_quiet.start();
    m_limit.start();
}

void HeadlessRun::finish()
{
    QTextStream(stdout) << "screenshots (" << m_recorder->count() << "): " << m_recorder->folder() << Qt::endl;
    QCoreApplication::quit();
}
