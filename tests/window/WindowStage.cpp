#include "WindowStage.h"

#include "VirtualDisplay.h"

#include "util/JdbcDataSource.h"

#include <QGuiApplication>

namespace {
// Away from the screen's corner, so that the whole window lies on the server's screen.
const QPoint windowPlace(20, 20);
} // namespace

WindowStage::WindowStage(QSize points)
    : DeviceStage(points)
{
    JdbcDataSource::resetForTests();
    window->move(windowPlace);
    window->show();
    hand = std::make_unique<WindowHand>(window.get());
}

WindowStage::~WindowStage()
{
    hand.reset();
    closeWindow();
    JdbcDataSource::resetForTests();
}

bool WindowStage::ready() const
{
    return VirtualDisplay::isRunning() && QGuiApplication::platformName() == QLatin1String("xcb") && DeviceStage::ready();
}

platform::SideMenuController *WindowStage::push(platform::ViewController *screen)
{
    return pushOnNewFrame(screen);
}

platform::SideMenuController *WindowStage::pushBetweenMenus(platform::ViewController *screen)
{
    platform::SideMenuController *frame = pushOnNewFrame(screen);
    frame->setLeftMenu(new platform::ViewController);
    frame->setRightMenu(new platform::ViewController);
    return frame;
}

QPoint WindowStage::pointOf(const QWidget *widget, QPoint at) const
{
    const QPoint local = at == QPoint(-1, -1) ? widget->rect().center() : at;
    return widget->mapTo(window.get(), local);
}

bool WindowStage::tap(const QWidget *widget, QPoint at)
{
    return hand->tap(pointOf(widget, at));
}
