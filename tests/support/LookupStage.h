#pragma once

#include "DeviceStage.h"
#include "Touch.h"

#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

// A lookup screen on a navigation stack of its own in the device window, against the sample
// portal, as the catalogue shows it.
struct LookupStage : DeviceStage
{
    QPointer<platform::NavigationController> navigation;

    explicit LookupStage(const QSize &screen = usualSize)
        : DeviceStage(screen)
    {
        window->show();
    }
    ~LookupStage() { platform::Reachability::shared().clearOverride(); }

    // Shows the screen as the root of the stack, its view loaded and on screen.
    void show(platform::ViewController *root)
    {
        navigation = new platform::NavigationController(root);
        window->setRootViewController(navigation);
    }

    platform::ViewController *top() const { return navigation ? navigation->topViewController() : nullptr; }
    // Waits until the pushed screen is on top and in place.
    template<typename Screen>
    Screen *waitForTop()
    {
        Touch::waitFor([this] { return qobject_cast<Screen *>(top()) != nullptr; });
        // The push slides in for the navigation's transition time, or longer on a busy machine.
        Touch::waitUntilStill(window.get());
        return qobject_cast<Screen *>(top());
    }

    QStringList alertMessages() const
    {
        QStringList messages;
        for (platform::AlertView *alert : alerts())
            messages.append(alert->message());
        return messages;
    }
    // Closes every alert shown with its button.
    void answerAlerts(int buttonIndex)
    {
        for (platform::AlertView *alert : alerts())
            Touch::tap(alert->buttons().at(buttonIndex));
        Touch::waitFor([this] { return alerts().isEmpty(); });
        Touch::waitUntilStill(window.get());
    }

    QList<PostedRequest> posted(const QString &path) { return harness.portal().posted(path); }
    bool waitForPosts(const QString &path, int count)
    {
        return Touch::waitFor([&] { return harness.portal().posted(path).size() >= count; }, 10000);
    }
};
