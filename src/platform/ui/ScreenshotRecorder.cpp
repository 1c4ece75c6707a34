#include "platform/ui/ScreenshotRecorder.h"

#include "platform/ui/DeviceWindow.h"

#include <QDir>
#include <QPixmap>

namespace platform {

namespace {
constexpr int settleMilliseconds = 600;
}

ScreenshotRecorder::ScreenshotRecorder(DeviceWindow *window, const QString &folder, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_folder(QDir(folder).absolutePath())
{
    QDir().mkpath(m_folder);
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMilliseconds);
    connect(&m_settle, &QTimer::timeout, this, &ScreenshotRecorder::capture);
    connect(window, &DeviceWindow::screenChanged, &m_settle, qOverload<>(&QTimer::start));
}

QString ScreenshotRecorder::capture()
{
    if (!m_window)
        return {};
    const QString path = QStringLiteral("%1/%2.png").arg(m_folder).arg(++m_count, 3, 10, QLatin1Char('0'));
    if (!m_window->grab().save(path))
        return {};
    emit captured(path);
    return path;
}

} // namespace platform
