#include "app/HeadlessRun.h"

#include "shell/AppDelegate.h"
#include "shell/CatalogueAppDelegate.h"
#include "platform/ui/ScreenshotRecorder.h"
#include "platform/ui/SideMenuController.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <QTextStream>

namespace {
// A launch whose menu request never ends still stops.
constexpr int limitMilliseconds = 60000;
const QStringList catalogueSamples = {QStringLiteral("平级栏目"), QStringLiteral("专题列表")};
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
    connect(appDelegate, &AppDelegate::launchSettled, this, &HeadlessRun::launchSettled);
    startLimit();
}

HeadlessRun::HeadlessRun(platform::ScreenshotRecorder *recorder, CatalogueAppDelegate *catalogue, QObject *parent)
    : QObject(parent)
    , m_recorder(recorder)
    , m_appDelegate(nullptr)
    , m_catalogue(catalogue)
{
    // Each screen is pictured once it has settled; then the next sample opens.
    connect(recorder, &platform::ScreenshotRecorder::captured, this, &HeadlessRun::openNextSample);
    startLimit();
}

void HeadlessRun::startLimit()
{
    m_limit.setSingleShot(true);
    m_limit.setInterval(limitMilliseconds);
    connect(&m_limit, &QTimer::timeout, this, &HeadlessRun::finish);
    m_limit.start();
}

void HeadlessRun::openNextSample()
{
    if (m_samplesOpened == catalogueSamples.size() || !m_catalogue->openItem(catalogueSamples.at(m_samplesOpened++)))
        finish();
}

void HeadlessRun::launchSettled()
{
    // The splash comes with the shell, in the same turn, so it is known by now.
    if (!m_appDelegate->splash()) {
        tour();
        return;
    }
    connect(m_appDelegate, &AppDelegate::splashSlidOff, this, &HeadlessRun::tour, Qt::SingleShotConnection);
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
