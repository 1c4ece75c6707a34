#pragma once

#include <QObject>
#include <QTimer>

namespace platform {
class ScreenshotRecorder;
}

// Without a display the client runs offscreen: it writes its screenshots and quits by itself
// once the screen has stopped changing, so that a scripted run ends.
class HeadlessRun : public QObject
{
    Q_OBJECT
public:
    // Chooses the offscreen platform when there is no display; call before the application exists.
    static void chooseOffscreenWithoutDisplay();

    explicit HeadlessRun(platform::ScreenshotRecorder *recorder, QObject *parent = nullptr);

private:
    void finish();

    platform::ScreenshotRecorder *m_recorder;
    QTimer m_quiet;
    QTimer m_limit;
};
