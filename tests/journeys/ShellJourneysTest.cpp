/*
 * Drives the client through three journeys against a test portal: browsing from the home menu, a
 * relaunch with the portal out of reach, and a relaunch with a stored user. A step acts by a tap
 * or an app delegate call, waits for the menu state or for text to appear, and only then casts the
 * controller on top and shoots the window. A second launch() on the same LaunchedApp stands for
 * the relaunch, so what the first run stored is what the second one shows. The harness is declared
 * before the client in each slot, so the client is destroyed first.
 */
#include "JourneyAlbum.h"
#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"
#include "LaunchedApp.h"

#include "columns/BaseScrollDemoViewController.h"
#include "columns/BaseTableDemoViewController.h"
#include "personal/LoginDao.h"
#include "personal/LoginHeadView.h"
#include "personal/SuccessfulLoginView.h"
#include "shell/Product3ViewController.h"
#include "shell/RightViewController1.h"
#include "platform/core/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "widgets/TopView.h"
#include "widgets/ViewPagerController.h"

#include <QTest>

using namespace platform;

namespace {
// Checked both online and offline, so the cached list has to show the same article the portal
// served.
const QString firstHeadline = QStringLiteral("山河资源部召开第一季度例行新闻发布会");
} // namespace

// Qt Test runs each private slot as a test function. A failed QVERIFY or QCOMPARE returns from
// that slot only, and no state is kept in members, so each slot sets up everything it needs.
class ShellJourneysTest : public QObject
{
    Q_OBJECT

private slots:
    // Launch, leave the home menu for the first channel, switch to a column list from the menu,
    // and look at the user menu.
    void browseFromTheHomeMenu()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        JourneyAlbum album(QStringLiteral("browse-from-the-home-menu"));
        LaunchedApp client;
        QVERIFY(client.launch());
        DeviceWindow *window = client.app->window();
        SideMenuController *sideMenu = client.sideMenu();
        QVERIFY(album.shoot(window, QStringLiteral("home-menu")));

        // Leaves the menu by its own button. The std::nullopt below waits for the state with
        // neither side menu open; the top controller is read only after that.
        Touch::tap(ViewQuery::first<TopView>(sideMenu->leftMenu()->view())->extraButton());
        QVERIFY(client.waitForMenu(std::nullopt));
        auto *channel = qobject_cast<BaseScrollDemoViewController *>(sideMenu->topViewController());
        QVERIFY(channel);
        // The controller can be on top before its list has loaded, so the headline is polled for.
        QVERIFY(Touch::waitFor([&] { return ViewQuery::byText(channel->view(), firstHeadline); }));
        QVERIFY(album.shoot(window, QStringLiteral("first-channel")));

        Touch::tap(channel->navigationBar()->leftButton());
        QVERIFY(client.waitForMenu(SideMenuController::Menu::Left));
        QWidget *item = ViewQuery::byText(sideMenu->leftMenu()->view(), QStringLiteral("图片新闻"));
        QVERIFY(item);
        Touch::tap(item);
        QVERIFY(client.waitForMenu(std::nullopt));
        auto *list = qobject_cast<BaseTableDemoViewController *>(sideMenu->topViewController());
        QVERIFY(list);
        // The menu item carries the same words, so the search is limited to the list's own view;
        // otherwise the menu's label could satisfy it.
        QVERIFY(Touch::waitFor([&] { return ViewQuery::byText(list->view(), QStringLiteral("图片新闻")); }));
        QVERIFY(album.shoot(window, QStringLiteral("column-list")));

        client.app->backToRightViewController();
        QVERIFY(client.waitForMenu(SideMenuController::Menu::Right));
        QVERIFY(ViewQuery::byText(sideMenu->rightMenu()->view(), QStringLiteral("反馈")));
        QVERIFY(album.shoot(window, QStringLiteral("user-menu")));
    }

    // A person who used the client once opens it again with the portal gone: the cached menu
    // and the cached lists still show.
    void relaunchWithThePortalStopped()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        JourneyAlbum album(QStringLiteral("relaunch-with-the-portal-stopped"));
        LaunchedApp client;
        QVERIFY(client.launch());
        client.app->backToViewController();
        QVERIFY(client.waitForMenu(std::nullopt));
        // The headline must be on screen before the server addresses change below, because the
        // offline half relies on this list having been loaded once.
        QVERIFY(Touch::waitFor([&] { return ViewQuery::byText(client.sideMenu()->topViewController()->view(), firstHeadline); }));
        QVERIFY(album.shoot(client.app->window(), QStringLiteral("online")));

        // Nothing listens there any more.
        for (const char *server : {"portal-url", "lookup-url", "interaction-url"})
            Settings::instance().setCommandLineValue(QString::fromLatin1(server), QStringLiteral("http://127.0.0.1:1"));
        // The addresses are replaced before this launch, so the client starts with them. The
        // window, menu and controllers are fetched from the client again afterwards, since
        // pointers from the first launch belong to the earlier run.
        QVERIFY(client.launch());
        QVERIFY(album.shoot(client.app->window(), QStringLiteral("offline-home-menu")));
        auto *homeMenu = qobject_cast<Product3ViewController *>(client.sideMenu()->leftMenu());
        // The exact size shows that the whole menu came back without a server. It has to follow
        // the number of entries in the test menu.
        QCOMPARE(homeMenu->dataSource().size(), 17);

        client.app->backToViewController();
        QVERIFY(client.waitForMenu(std::nullopt));
        auto *channel = qobject_cast<BaseScrollDemoViewController *>(client.sideMenu()->topViewController());
        QVERIFY(channel);
        QCOMPARE(channel->titleName(), QStringLiteral("山河要闻"));
        QVERIFY(Touch::waitFor([&] { return ViewQuery::byText(channel->view(), firstHeadline); }));
        QVERIFY(album.shoot(client.app->window(), QStringLiteral("offline-cached-list")));
    }

    // Signed in before, the person finds the user menu showing them after a relaunch, and signs out.
    void signedInUserAfterARelaunch()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        JourneyAlbum album(QStringLiteral("signed-in-user-after-a-relaunch"));
        LaunchedApp client;
        QVERIFY(client.launch());
        // The user is written straight to the store, without the sign-in screens, and the launch
        // below has to pick it up from there. The picture address points at the harness's own
        // portal, so the avatar can load during the test.
        LoginEntity user;
        user.loginid = QStringLiteral("wb-20071");
        user.type = QStringLiteral("3");
        user.name = QStringLiteral("山河小编");
        user.headurl = harness.portalUrl() + QStringLiteral("/pictures/menu/yaowen.png");
        QVERIFY(LoginDao().doInsert(user));

        QVERIFY(client.launch());
        QVERIFY(client.openUserMenu());
        auto *menu = qobject_cast<RightViewController1 *>(client.sideMenu()->rightMenu());
        QVERIFY(ViewQuery::byText(menu->view(), QStringLiteral("山河小编")));
        // The name is checked at once, but the avatar has to be fetched, so its image stays null
        // for a while.
        QVERIFY(Touch::waitFor([&] { return !menu->successfulLoginView()->heardImage()->image().isNull(); }));
        QVERIFY(album.shoot(client.app->window(), QStringLiteral("signed-in")));

        // A tap on the name signs out with no further question. The header is compared without
        // waiting, so the swap must be done by the time the tap returns.
        Touch::tap(menu->successfulLoginView()->userName());
        QCOMPARE(menu->rightTableView()->tableHeaderView(), menu->loginHeadView());
        QVERIFY(album.shoot(client.app->window(), QStringLiteral("signed-out")));
        QCOMPARE(LoginDao().getLoginID(), QString());
    }
};

// The .moc include has to stay below the class: with Q_OBJECT in a .cpp file, the generated
// meta-object code needs the full class declaration.
PORTAL_TEST(ShellJourneysTest)
#include "ShellJourneysTest.moc"
