#pragma once

#include "TestHarness.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "platform/core/Screen.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/ViewController.h"

#include <QTest>

#include <memory>

// A device window whose side-menu frame holds a plain screen, as the report screens are pushed
// and presented on the root navigation.
struct SubmitStage
{
    SubmitStage()
    {
        platform::Screen::setSize(QSize(320, 568));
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

    // The newest alert shown over the window; null when none shows.
    platform::AlertView *alert() const
    {
        const QList<platform::AlertView *> alerts = ViewQuery::allOf<platform::AlertView>(window.get(), false);
        return alerts.isEmpty() ? nullptr : alerts.last();
    }

    // Waits for an alert with the message and taps its button.
    bool answerAlert(const QString &message, int buttonIndex)
    {
        platform::AlertView *shown = nullptr;
        if (!Touch::waitFor([&] {
                for (platform::AlertView *candidate : ViewQuery::allOf<platform::AlertView>(window.get(), false)) {
                    if (candidate->message() == message && candidate->isVisibleOnScreen())
                        shown = candidate;
                }
                return shown != nullptr;
            }))
            return false;
        Touch::tap(shown->buttons().value(buttonIndex));
        return true;
    }

    std::unique_ptr<platform::DeviceWindow> window;
    platform::SideMenuController *root = nullptr;
};
