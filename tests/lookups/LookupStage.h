#pragma once

#include "TestHarness.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "platform/core/Screen.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QTest>

#include <memory>

// A lookup screen on a navigation stack of its own in the device window, against the sample
// portal, as the catalogue shows it.
struct LookupStage
{
    TestHarness harness;
    std::unique_ptr<platform::DeviceWindow> window;
    QPointer<platform::NavigationController> navigation;

    // The harness sets the usual screen; a stage of another size sets its own after it.
    explicit LookupStage(const QSize &screen = QSize(320, 568))
    {
        platform::Screen::setSize(screen);
        window = std::make_unique<platform::DeviceWindow>();
        window->show();
    }
    ~LookupStage()
    {
        platform::Reachability::shared().clearOverride();
        window.reset();
        platform::Screen::setSize(QSize(320, 568));
    }

    bool ready() const { return harness.isReady(); }
    QString url(const QString &path) const { return harness.portalUrl() + path; }

    // Shows the screen as the root of the stack, its view loaded and on screen.
    void show(platform::ViewController *root)
    {
        navigation = new platform::NavigationController(root);
        window->setRootViewController(navigation);
        QTest::qWait(20);
    }

    platform::ViewController *top() const { return navigation ? navigation->topViewController() : nullptr; }
    // Waits until the pushed screen is on top and in place.
    template<typename Screen>
    Screen *waitForTop()
    {
        Touch::waitFor([this] { return qobject_cast<Screen *>(top()) != nullptr; });
        // The push slides in for the navigation's transition time.
        QTest::qWait(NavigationTransitionWait);
        return qobject_cast<Screen *>(top());
    }

    QList<platform::AlertView *> alerts() const
    {
        QList<platform::AlertView *> shown;
        for (platform::AlertView *alert : ViewQuery::allOf<platform::AlertView>(window.get(), false)) {
            if (alert->isVisibleOnScreen())
                shown.append(alert);
        }
        return shown;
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
        QTest::qWait(300);
    }

    QList<PostedRequest> posted(const QString &path) { return harness.portal().posted(path); }
    bool waitForPosts(const QString &path, int count)
    {
        return Touch::waitFor([&] { return harness.portal().posted(path).size() >= count; }, 10000);
    }

    static constexpr int NavigationTransitionWait = 450;
};
