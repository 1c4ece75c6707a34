#pragma once

#include "DeviceStage.h"
#include "Touch.h"

#include "platform/ui/SideMenuController.h"
#include "platform/ui/ViewController.h"

// A device window whose side-menu frame holds a plain screen, as the feature screens are pushed
// on the root navigation. The folders' stages add what their screens need.
struct SideMenuStage : DeviceStage
{
    explicit SideMenuStage(QSize points = usualSize)
        : DeviceStage(points)
    {
        showFrame();
    }
    explicit SideMenuStage(TestHarness &shared, QSize points = usualSize)
        : DeviceStage(shared, points)
    {
        showFrame();
    }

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

    platform::SideMenuController *root = nullptr;

private:
    void showFrame()
    {
        root = new platform::SideMenuController(new platform::ViewController);
        showRoot(root);
    }
};
