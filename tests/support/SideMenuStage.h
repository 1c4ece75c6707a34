#pragma once

#include "Touch.h"

#include "platform/core/Screen.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/ViewController.h"

#include <QTest>

#include <memory>

// A device window of the given size whose side-menu frame holds a plain screen, as the feature
// screens are pushed on the root navigation. The folders' stages add what their screens need.
struct SideMenuStage
{
    explicit SideMenuStage(QSize points = QSize(320, 568))
    {
        platform::Screen::setSize(points);
        window = std::make_unique<platform::DeviceWindow>();
        root = new platform::SideMenuController(new platform::ViewController);
        window->setRootViewController(root);
        window->show();
    }

    bool ready() const { return QTest::qWaitForWindowExposed(window.get()); }

    // Pushes the screen without animation; true once it is on screen.
    bool push(platform::ViewController *screen)
    {
        root->pushViewController(screen, false);
        return Touch::waitFor([screen] { return screen->isOnScreen(); });
    }

    platform::ViewController *top() const { return root->topViewController(); }

    // Waits until a screen of the class is on top and settled there.
    template<typename Screen>
    Screen *waitForTop(int timeoutMilliseconds = 8000) const
    {
        Screen *screen = nullptr;
        Touch::waitFor(
            [&] {
                screen = qobject_cast<Screen *>(top());
                return screen && screen->isOnScreen();
            },
            timeoutMilliseconds);
        return screen;
    }

    // The messages laid over the view, newest last.
    static QStringList messages(QWidget *view)
    {
        QStringList texts;
        for (platform::ProgressHud *hud : platform::ProgressHud::allHudsForView(view))
            texts.append(hud->labelText());
        return texts;
    }

    std::unique_ptr<platform::DeviceWindow> window;
    platform::SideMenuController *root = nullptr;
};
