#include "HeadlessRun.h"

#include "shell/AppDelegate.h"
#include "platform/ui/ScreenshotRecorder.h"
#include "platform/ui/SideMenuController.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTextStream>

namespace {
// A launch whose menu request never ends still stops.
constexpr int limitMilliseconds = 60000;
} // namespace

void HeadlessRun::chooseOffscreenWithoutDisplay()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

HeadlessRun::HeadlessRun(platform::ScreenshotRecorder *recorder, AppDelegate *appDelegate, QObject *parent)
    : QObject(parent)
    , m_recorder(recorder)
    , m_appDelegate(appDelegate)
{
    m_limit.setSingleShot(true);
    m_limit.setInterval(limitMilliseconds);
    connect(&m_limit, &QTimer::timeout, this, &HeadlessRun::finish);
    connect(appDelegate, &AppDelegate::launchSettled, this, &HeadlessRun::tour);
    m_limit.start();
}

void HeadlessRun::tour()
{
    platform::SideMenuController *sideMenu = m_appDelegate->rootNavigation();
    if (!sideMenu) {
        finish();
        return;
    }
    m_recorder->capture();
    const QPointer<HeadlessRun> self(this);
    const QPointer<platform::SideMenuController> menu(sideMenu);
    sideMenu->closeMenu([self, menu] {
        if (!self || !menu)
            return;
        self->m_recorder->capture();
        menu->openMenu(platform::SideMenuController::Menu::Right, [self] {
            if (!self)
                return;
            self->m_recorder->capture();
            self->finish();
        });
    });
}

void HeadlessRun::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    QTextStream(stdout) << "screenshots (" << m_recorder->count() << "): " << m_recorder->folder() << Qt::endl;
    QCoreApplication::quit();
}
