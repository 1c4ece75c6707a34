#pragma once

#include "EngineRenderers.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "shell/AppDelegate.h"
#include "shell/SplashViewController.h"
#include "platform/core/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/View.h"
#include "util/JdbcDataSource.h"

#include <QSignalSpy>

#include <memory>
#include <optional>

// The client launched in this process the way the device does it: a fresh application delegate
// handed to the shared application, which launches it. Relaunching makes a new delegate over the
// same app home, as a second start of the application would.
struct LaunchedApp
{
    // Made after the test's harness, so the database opens in its app home.
    LaunchedApp() { JdbcDataSource::resetForTests(); }
    // The client goes, then the renderers the engine started while it ran: a page opened while
    // they still go may wait a minute for its own.
    ~LaunchedApp()
    {
        platform::Application::sharedApplication().reset();
        EngineRenderers::waitUntilEnded(m_renderersBefore);
    }

    // Launches (with no options, as a person's tap on the icon does), waits until the home menu
    // has come to rest open and, as a person would, taps the splash's enter button and waits
    // until it has slid away.
    bool launch(const std::optional<QVariantMap> &launchOptions = std::nullopt)
    {
        return launchUnderTheSplash(launchOptions) && leaveTheSplash();
    }

    // Launches and waits until the home menu has come to rest open, the splash still over it
    // after an answered menu request.
    bool launchUnderTheSplash(const std::optional<QVariantMap> &launchOptions = std::nullopt)
    {
        platform::Application &application = platform::Application::sharedApplication();
        application.reset();
        app.reset();
        app = std::make_unique<AppDelegate>();
        QSignalSpy settled(app.get(), &AppDelegate::launchSettled);
        application.setDelegate(app.get());
        application.launch(launchOptions);
        return Touch::waitFor([&] { return settled.size() == 1; }, 15000);
    }

    // Taps the enter button of the splash, if there is one, and waits for its slide to end.
    bool leaveTheSplash() const
    {
        SplashViewController *splash = app->splash();
        if (!splash)
            return true;
        QSignalSpy slid(app.get(), &AppDelegate::splashSlidOff);
        Touch::tap(splash->enter());
        return Touch::waitFor([&] { return slid.size() >= 1; });
    }

    platform::SideMenuController *sideMenu() const { return app->rootNavigation(); }

    // Waits for the side menu to come to rest with that menu open, or none.
    bool waitForMenu(std::optional<platform::SideMenuController::Menu> side) const
    {
        return Touch::waitFor([this, side] {
            return sideMenu()->openMenuSide() == side && sideMenu()->menuProgress() == (side ? 1.0 : 0.0);
        });
    }

    // From the launch state (home menu open): closes it and opens the user menu.
    bool openUserMenu() const
    {
        app->backToViewController();
        if (!waitForMenu(std::nullopt))
            return false;
        app->backToRightViewController();
        return waitForMenu(platform::SideMenuController::Menu::Right) && letTheMenuMove();
    }

    // Taps the item in the home menu (opening the menu first when it is closed) and waits for
    // the menu to close over the new centre screen; null when that did not happen.
    platform::ViewController *openFromTheHomeMenu(const QString &name) const
    {
        platform::SideMenuController *menu = sideMenu();
        if (menu->openMenuSide() != platform::SideMenuController::Menu::Left) {
            app->backToViewController();
            if (!waitForMenu(platform::SideMenuController::Menu::Left))
                return nullptr;
        }
        QWidget *item = ViewQuery::byText(menu->leftMenu()->view(), name);
        if (!item) {
            // The grid makes cells only for the rows it shows.
            if (auto *grid = ViewQuery::first<platform::ScrollView>(menu->leftMenu()->view()))
                grid->setContentOffset(grid->maximumContentOffset());
            item = ViewQuery::byText(menu->leftMenu()->view(), name);
        }
        if (!item)
            return nullptr;
        scrollIntoView(item);
        // The slide's shield outlives the slide by a turn or two: a tap before then is its own.
        if (!letTheMenuMove())
            return nullptr;
        Touch::tap(item);
        if (!waitForMenu(std::nullopt))
            return nullptr;
        return menu->topViewController();
    }

    // Scrolls the nearest scroll view holding the view until the view shows whole.
    static void scrollIntoView(QWidget *view)
    {
        for (QWidget *holder = view->parentWidget(); holder; holder = holder->parentWidget()) {
            if (auto *scroll = qobject_cast<platform::ScrollView *>(holder)) {
                const QRectF shown(view->mapTo(scroll, QPoint(0, 0)), view->size());
                scroll->scrollRectToVisible(shown.translated(scroll->contentOffset()), false);
                return;
            }
        }
    }

    // Waits until a menu slide that may have started has run its course.
    bool letTheMenuMove() const { return Touch::waitUntilStill(sideMenu()->view()->window()); }

    std::unique_ptr<AppDelegate> app;

private:
    const QSet<qint64> m_renderersBefore = EngineRenderers::running();
};
