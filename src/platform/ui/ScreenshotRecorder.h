#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

namespace platform {

class DeviceWindow;

// Writes a numbered PNG of the window each time the screen on top changes, once it has had
// a moment to paint (web pages included).
class ScreenshotRecorder : public QObject
{
    Q_OBJECT
public:
    ScreenshotRecorder(DeviceWindow *window, const QString &folder, QObject *parent = nullptr);

    QString folder() const { return m_folder; }
    int count() const { return m_count; }
    // Takes a picture now, whatever has changed.
    QString capture();

signals:
    void captured(const QString &path);

private:
    QPointer<DeviceWindow> m_window;
    QString m_folder;
    QTimer m_settle;
    int m_count = 0;
};

} // namespace platform
