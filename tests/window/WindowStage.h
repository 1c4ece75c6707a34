#pragma once

#include "DeviceStage.h"
#include "ServerPicture.h"
#include "WindowHand.h"

#include <QSize>

#include <memory>

// One window case's world: a fresh harness (app home, database, sample portal) and a device
// window of the given size, shown on the suite's X server at a fixed place, with a hand on it.
struct WindowStage : DeviceStage
{
    explicit WindowStage(QSize points = usualSize);
    ~WindowStage();

    // The server runs, the harness is ready and the window is on the server's screen.
    bool ready() const;

    // The screen on top of a fresh side-menu frame, as the routers push it; true once it is
    // on screen.
    platform::SideMenuController *push(platform::ViewController *screen);
    // The same, as the home menu opens it: the frame has its two menus, so that a sideways
    // drag can open one.
    platform::SideMenuController *pushBetweenMenus(platform::ViewController *screen);

    // The widget's point (its centre by default) in the window's coordinates.
    QPoint pointOf(const QWidget *widget, QPoint at = QPoint(-1, -1)) const;
    // A tap on the widget's point through the window system.
    bool tap(const QWidget *widget, QPoint at = QPoint(-1, -1));

    std::unique_ptr<WindowHand> hand;
};
