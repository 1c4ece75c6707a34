#pragma once

#include <QObject>
#include <QTimer>

class AppDelegate;
class CatalogueAppDelegate;

namespace platform {
class ScreenshotRecorder;
}

// Without a display the client runs offscreen: once the launch has settled and the splash has
// slid away it shows the home menu, the centre and the user menu in turn, writing a screenshot
// of each, and quits, so that a scripted run ends.
class HeadlessRun : public QObject
{
    Q_OBJECT
public:
    // Chooses the offscreen platform when there is no display; call before the application exists.
    static void chooseOffscreenWithoutDisplay();

    HeadlessRun(platform::ScreenshotRecorder *recorder, AppDelegate *appDelegate, QObject *parent = nullptr);
    // The catalogue's run: the catalogue, then a sample of the tiled page and of the topic list.
    HeadlessRun(platform::ScreenshotRecorder *recorder, CatalogueAppDelegate *catalogue, QObject *parent = nullptr);

private:
    void startLimit();
    void openNextSample();
    void launchSettled();
    void tour();
    void finish();

    platform::ScreenshotRecorder *m_recorder;
    AppDelegate *m_appDelegate;
    CatalogueAppDelegate *m_catalogue = nullptr;
    qsizetype m_samplesOpened = 0;
    QTimer m_limit;
    bool m_finished = false;
};
