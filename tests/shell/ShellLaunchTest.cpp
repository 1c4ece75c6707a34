/*
 * Launches the whole application against the sample portal and checks the shell that comes up, the
 * outside services it registers, and how taps, swipes and URLs act on it. A case first prepares
 * settings or the portal's behaviour, then launches, then reads the state of the AppDelegate and
 * its side menu. Two cases make an AppDelegate of their own and launch it by hand, so that they
 * can watch what happens before launchSettled. Settings, device and service clients are shared by
 * the whole process, so what a case sets has to be in place before its launch.
 */
#include "ConsoleCapture.h"
#include "LaunchedAppTest.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "SamplePortal.h"
#include "columns/BaseScrollDemoViewController.h"
#include "columns/BaseTableDemoViewController.h"
#include "shell/BaseSlideViewController.h"
#include "shell/Product3ViewController.h"
#include "shell/RightViewController1.h"
#include "platform/core/Application.h"
#include "platform/core/Device.h"
#include "platform/core/Settings.h"
#include "platform/location/LocationManager.h"
#include "platform/sdk/PushClient.h"
#include "platform/sdk/ShareClient.h"
#include "platform/sdk/ShareType.h"
#include "platform/sdk/UsageReportClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/View.h"
#include "util/PentharUtil.h"
#include "widgets/TopView.h"
#include "widgets/ViewPagerController.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace platform;

namespace {
const QString firstDo = QStringLiteral("/app/interfaces/first.do");
const QString pushLaunch = QStringLiteral("/sdk/push/launch");
// The number of items in the sample portal's home menu. The delegate's list, the home menu's list
// and its collection view are all compared with it, so it has to follow a change to the sample.
constexpr int sampleMenuSize = 17;

// Nothing listens there: the portal is out of reach, while the push server stays the sample's.
void makePortalUnreachable(const QString &pushServer)
{
    // Without a setting of its own the push server follows the portal's address. If it moved along
    // to the dead port, no launch report could be recorded and a count of 0 would prove nothing.
    Settings::instance().setCommandLineValue(QStringLiteral("push-url"), pushServer);
    Settings::instance().setCommandLineValue(QStringLiteral("portal-url"), QStringLiteral("http://127.0.0.1:1"));
}
} // namespace

class ShellLaunchTest : public LaunchedAppTest
{
    Q_OBJECT

private slots:
    void init()
    {
        // The device is one shared object, so the status bar style or idle timer an earlier case
        // left there could otherwise pass for the work of this launch.
        Device::currentDevice().reset();
        // This slot hides the base class's init(), which Qt Test therefore does not run by itself.
        LaunchedAppTest::init();
    }

    void theShellIsBuiltWhateverTheMenuRequestGives_data()
    {
        QTest::addColumn<bool>("cached");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("firstChannel");

        QTest::newRow("first start, menu arrives") << false << true << sampleMenuSize << "1";
        QTest::newRow("cached menu, menu arrives") << true << true << sampleMenuSize << "1";
        // The only row without items: nothing is cached and nothing arrives. In the row below the
        // request fails too, but the cached menu still gives all 17 items.
        QTest::newRow("first start, request fails") << false << false << 0 << "";
        QTest::newRow("cached menu, request fails") << true << false << sampleMenuSize << "1";
    }

    void theShellIsBuiltWhateverTheMenuRequestGives()
    {
        QFETCH(bool, cached);
        QFETCH(bool, reachable);
        QFETCH(int, items);
        QFETCH(QString, firstChannel);
        // A first launch with the portal in reach fills the menu cache, so it has to come before
        // the portal is made unreachable.
        if (cached)
            QVERIFY(m_client->launch());
        // Drops the requests of the launch that filled the cache, so the counts below belong to
        // the second launch alone.
        m_harness->portal().clearPosted();
        if (!reachable)
            makePortalUnreachable(m_harness->portalUrl());

        QVERIFY(m_client->launch());

        // One request, carrying the stamp of the cached menu.
        const QList<PostedRequest> requests = m_harness->portal().posted(firstDo);
        QCOMPARE(requests.size(), reachable ? 1 : 0);
        // The flag is empty on a first start and filled once a menu is cached. With cached false,
        // isEmpty() has to be true.
        if (reachable)
            QCOMPARE(requests.first().field(QStringLiteral("flag")).isEmpty(), !cached);

        AppDelegate &app = *m_client->app;
        // The same count is then followed from the delegate to the home menu and on to its
        // collection view, so a list lost on the way shows where it was lost.
        QCOMPARE(app.leftDataSource().size(), items);
        SideMenuController *sideMenu = m_client->sideMenu();
        QVERIFY(sideMenu);
        QCOMPARE(sideMenu->openMenuSide(), SideMenuController::Menu::Left);
        QCOMPARE(sideMenu->menuProgress(), 1.0);
        QCOMPARE(app.window()->rootViewController(), sideMenu);
        QVERIFY(app.window()->isVisible());

        auto *homeMenu = qobject_cast<Product3ViewController *>(sideMenu->leftMenu());
        QVERIFY(homeMenu);
        QCOMPARE(homeMenu->dataSource().size(), items);
        QCOMPARE(homeMenu->picCollectionView()->numberOfItemsInSection(0), items);
        QVERIFY(qobject_cast<RightViewController1 *>(sideMenu->rightMenu()));

        // The root lies under the first item's channel.
        const QList<ViewController *> stack = sideMenu->viewControllers();
        // Two screens even without a menu: the channel is then made with an empty id and title
        // instead of being left out. The root, in contrast, has an entity only when there are
        // items.
        QCOMPARE(stack.size(), 2);
        auto *root = qobject_cast<BaseSlideViewController *>(stack.first());
        QVERIFY(root);
        QCOMPARE(root->product1Entity().has_value(), items > 0);
        auto *channel = qobject_cast<BaseScrollDemoViewController *>(stack.last());
        QVERIFY(channel);
        QCOMPARE(channel->channelid(), firstChannel);
        QCOMPARE(channel->titleName(), items > 0 ? QStringLiteral("山河要闻") : QString());
        QCOMPARE(channel->isFrom(), QStringLiteral("侧边栏推出"));
        QCOMPARE(sideMenu->menuRevealAnimator().kind(), MenuRevealAnimator::Kind::Slide);
        QVERIFY(sideMenu->enableSwipeGesture());

        // The root screen registers push without launch options either way, and so does the
        // launch-time registration of an answered menu request: a plain launch brings none, so
        // the push server hears of no launch.
        QVERIFY(PushClient::instance().isStarted());
        // Polled, since this request may reach the portal after launch() has returned. With the
        // portal out of reach nothing could be recorded, so it isn't awaited.
        if (reachable)
            QTRY_COMPARE(m_harness->portal().posted(QStringLiteral("/app/interfaces/version.do")).size(), 1);
        // The report would have gone out with the shell, before the menu came to rest.
        QCOMPARE(m_harness->portal().posted(pushLaunch).size(), 0);
    }

    // The window shows the launch picture as soon as the application starts, while the home-menu
    // reply is still awaited; the shell takes its place once the reply has come.
    void theLaunchPictureShowsWhileTheMenuIsAwaited()
    {
        // The delayed reply holds the menu request open, which leaves time to look at the window
        // before the shell replaces the picture.
        m_harness->portal().setBehaviour(firstDo, RouteBehaviour::fromName(QStringLiteral("late"), 6000));
        Application &application = Application::sharedApplication();
        application.reset();
        m_client->app = std::make_unique<AppDelegate>();
        AppDelegate &app = *m_client->app;
        // Set up before the launch, so that the signal is counted however early it comes.
        QSignalSpy settled(&app, &AppDelegate::launchSettled);
        application.setDelegate(&app);
        application.launch(std::nullopt);

        QVERIFY(app.window());
        QVERIFY(QTest::qWaitForWindowExposed(app.window()));
        // No side menu yet: the shell is still waiting for the reply, so what the window shows is
        // the picture alone.
        QVERIFY(!app.rootNavigation());
        // A QPointer turns null when its object is destroyed. That is how the last check sees that
        // the picture has gone; a plain pointer would be left dangling.
        QPointer<ImageView> picture = app.launchPicture();
        QVERIFY(picture);
        QVERIFY(picture->isVisible());
        QVERIFY(!picture->image().isNull());
        QCOMPARE(picture->geometry(), app.window()->rect());

        QVERIFY(Touch::waitFor([&] { return settled.size() == 1; }, 20000));
        QVERIFY(app.rootNavigation());
        QVERIFY(!picture);
    }

    // The launch-time push registration, with the launch's options, comes only with an answered
    // menu request, also one whose reply the cache ignores.
    void aReplyTheCacheIgnoresStillCountsAsAnswered_data()
    {
        QTest::addColumn<QString>("behaviour"); // "unreachable": nothing listens at the portal's address
        QTest::addColumn<int>("launchReports");
        QTest::newRow("errorCode reply") << "errorCode" << 1;
        QTest::newRow("portal out of reach") << "unreachable" << 0;
    }
    void aReplyTheCacheIgnoresStillCountsAsAnswered()
    {
        QFETCH(QString, behaviour);
        QFETCH(int, launchReports);
        if (behaviour == QLatin1String("unreachable"))
            makePortalUnreachable(m_harness->portalUrl());
        else
            m_harness->portal().setBehaviour(firstDo, RouteBehaviour::fromName(behaviour));
        // Launched through a URL: options without a push.
        const QVariantMap options{{Application::LaunchOptionsURLKey, QUrl(QStringLiteral("wb215460832://response?id=1"))}};
        // The options matter as much as the answer: the case that launches without any expects 0
        // reports even when the portal replies. The 1 expected here needs both.
        QVERIFY(m_client->launch(options));
        // Empty in both rows, since an errorCode reply is not taken into the cache. The menu
        // therefore cannot tell the rows apart; the splash and the launch report do.
        QCOMPARE(m_client->app->leftDataSource().size(), 0);
        QCOMPARE(bool(m_client->app->splash()), launchReports > 0);
        // The report would have gone out with the shell, before the menu came to rest.
        QTRY_COMPARE(m_harness->portal().posted(pushLaunch).size(), launchReports);
    }

    void launchRegistersTheOutsideServices()
    {
        QVERIFY(m_client->launch());

        ShareClient &share = ShareClient::instance();
        QVERIFY(share.isRegistered());
        // The type's number goes into the message, because the failed expression would read the
        // same for all six.
        for (int type : {ShareTypeSinaWeibo, ShareTypeTencentWeibo, ShareTypeQQSpace, ShareTypeQQ, ShareTypeWeixiSession, ShareTypeSMS})
            QVERIFY2(share.isConnected(type), qPrintable(QString::number(type)));
        QVERIFY(UsageReportClient::instance().isStarted());
        QVERIFY(Device::currentDevice().isIdleTimerDisabled());
        QCOMPARE(Device::currentDevice().statusBarStyle(), Device::StatusBarStyle::LightContent);
    }

    void locationFollowsTheSystemVersion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<double>("distanceFilter");

        QTest::newRow("7.1") << "7.1" << 100.0;
        QTest::newRow("8.0") << "8.0" << 10.0;
        // Guards the way versions are compared: as text, "10.3" sorts before "8.0" and would get
        // the older system's filter of 100 instead of 10.
        QTest::newRow("10.3") << "10.3" << 10.0;
    }

    void locationFollowsTheSystemVersion()
    {
        QFETCH(QString, version);
        QFETCH(double, distanceFilter);
        // The filter is read after the launch, which sets up the location manager, so the version
        // has to be in place first.
        Settings::instance().setCommandLineValue(QStringLiteral("system-version"), version);
        QVERIFY(m_client->launch());

        LocationManager *location = m_client->app->locationManager();
        QCOMPARE(location->distanceFilter(), distanceFilter);
        QCOMPARE(location->desiredAccuracy(), kCLLocationAccuracyHundredMeters);
        QVERIFY(location->isUpdatingLocation());
    }

    void urlsFromOtherApplicationsGoToTheSharingClient_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<bool>("taken");

        // The scheme is "wb" followed by 215460832, the client id that a Sina Weibo sign-in posts.
        // A link that belongs to none of the registered services has to be refused, as in the last
        // row.
        QTest::newRow("Sina Weibo callback") << QUrl(QStringLiteral("wb215460832://response?id=1")) << true;
        QTest::newRow("WeChat callback") << QUrl(QStringLiteral("wx3c9d07a2f58e16b4://oauth?code=2")) << true;
        QTest::newRow("someone else's") << QUrl(QStringLiteral("https://example.test/page")) << false;
    }

    void urlsFromOtherApplicationsGoToTheSharingClient()
    {
        QFETCH(QUrl, url);
        QFETCH(bool, taken);
        QVERIFY(m_client->launch());

        Application &application = Application::sharedApplication();
        // A URL can come in through the application object or directly through the delegate; both
        // ways have to give the same answer.
        QCOMPARE(application.openURLFromApplication(url, QStringLiteral("com.sina.weibo")), taken);
        QCOMPARE(m_client->app->handleOpenURL(application, url), taken);
    }

    void theCityIsKnownFromTheFirstFixes()
    {
        // Position, permission and the geocoder's city are all set before the launch, because
        // location updates begin during it.
        Settings::instance().setCommandLineValue(QStringLiteral("location"), QStringLiteral("39.9,116.4"));
        Settings::instance().setCommandLineValue(QStringLiteral("location-authorization"), QStringLiteral("allow"));
        Settings::instance().setCommandLineValue(QStringLiteral("geocoder-city"), QStringLiteral("北京市"));
        QVERIFY(m_client->launch());

        // Compared as an optional, so a city that is not yet known differs from a known one with
        // an empty name.
        QTRY_COMPARE(m_client->app->cityName(), std::optional<QString>(QStringLiteral("北京市")));
        QCOMPARE(m_client->app->poiLocation().latitude, 39.9);
        QCOMPARE(m_client->app->poiLocation().longitude, 116.4);
        QCOMPARE(PentharUtil::getTheLatitudeAndLongitude().longitude, 116.4);
        // Updates stop at the first one after the city is known, so a move is still heard once.
        LocationManager::simulateLocation({39.95, 116.45, 10});
        QTRY_COMPARE(m_client->app->poiLocation().latitude, 39.95);
        LocationManager::simulateLocation({40.5, 117.0, 10});
        // Lets the event loop run, so that a listener still active would take the second move.
        // Without the wait the old latitude might be read merely because nothing had been
        // delivered yet.
        QTest::qWait(50);
        QCOMPARE(m_client->app->poiLocation().latitude, 39.95);
    }

    // The first channel is on screen before the menus beside it are made; they follow, the home
    // menu sliding open, and the side menu's moves are written to the console.
    void theMenusFollowTheFirstChannel_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::newRow("menu arrives") << true;
        QTest::newRow("request fails") << false;
    }

    void theMenusFollowTheFirstChannel()
    {
        QFETCH(bool, reachable);
        // An ordinary launch first, with the portal in reach, so that both rows start from a
        // cached menu. Only then is the portal made unreachable for the launch under test.
        QVERIFY(m_client->launch());
        if (!reachable)
            makePortalUnreachable(m_harness->portalUrl());
        Application &application = Application::sharedApplication();
        application.reset();
        m_client->app = std::make_unique<AppDelegate>();
        AppDelegate *app = m_client->app.get();
        // Both flags start at the opposite of what is expected, so the checks also fail if
        // shellShown is never emitted.
        bool channelAtFirst = false;
        bool menusAtFirst = true;
        // The lambda below refers to locals of this case, while the delegate lives on in m_client.
        // As the connection's context this object ends the connection when the case returns, and
        // being declared after the flags it goes before them.
        QObject listening;
        connect(app, &AppDelegate::shellShown, &listening, [&] {
            SideMenuController *sideMenu = app->rootNavigation();
            // Recorded inside the signal's handler and checked later: by the time launchSettled
            // arrives the menus exist, so the order could no longer be seen.
            channelAtFirst = qobject_cast<BaseScrollDemoViewController *>(sideMenu->topViewController()) != nullptr;
            menusAtFirst = sideMenu->leftMenu() || sideMenu->rightMenu();
        });
        QSignalSpy settled(app, &AppDelegate::launchSettled);
        // Begins before the launch, because the side menu writes its lines while the home menu
        // slides open.
        ConsoleCapture console;
        application.setDelegate(app);
        application.launch(std::nullopt);
        QVERIFY(Touch::waitFor([&] { return settled.size() == 1; }, 15000));

        QVERIFY(channelAtFirst);
        QVERIFY(!menusAtFirst);
        SideMenuController *sideMenu = m_client->sideMenu();
        QVERIFY(qobject_cast<Product3ViewController *>(sideMenu->leftMenu()));
        QVERIFY(qobject_cast<RightViewController1 *>(sideMenu->rightMenu()));
        QCOMPARE(sideMenu->openMenuSide(), SideMenuController::Menu::Left);
        QCOMPARE(sideMenu->menuProgress(), 1.0);
        const QString written = console.text();
        // The captured text is the failure message, so a failed check shows what was written
        // instead.
        QVERIFY2(written.contains(QStringLiteral("Revealed left")), qPrintable(written));
        QVERIFY2(written.contains(QStringLiteral("Opened left")), qPrintable(written));
    }

    void theBackRuleOpensTheMenusFromTheCentre()
    {
        QVERIFY(m_client->launch());
        SideMenuController *sideMenu = m_client->sideMenu();
        auto *channel = qobject_cast<BaseScrollDemoViewController *>(sideMenu->topViewController());
        QVERIFY(channel);
        auto *root = qobject_cast<BaseSlideViewController *>(sideMenu->viewControllers().first());
        QVERIFY(root->shouldDisplayLeftMenu());
        QVERIFY(root->shouldDisplayRightMenu());
        QVERIFY(channel->shouldDisplayLeftMenu());

        // The launch leaves the home menu open, and with a menu open this call brings the centre
        // back. The rest of the case starts from there.
        m_client->app->backToViewController();
        QVERIFY(m_client->waitForMenu(std::nullopt));

        // The channel's left button opens the home menu, its extra button the user menu.
        Touch::tap(channel->navigationBar()->leftButton());
        QVERIFY(m_client->waitForMenu(SideMenuController::Menu::Left));
        // Opening a menu must not change the stack: the channel stays the top screen beneath it.
        QCOMPARE(sideMenu->topViewController(), channel);
        // Called on the root, which lies under the channel: its back call closes the open menu
        // just as the delegate's does.
        root->backToViewController();
        QVERIFY(m_client->waitForMenu(std::nullopt));
        Touch::tap(channel->navigationBar()->extraButton());
        QVERIFY(m_client->waitForMenu(SideMenuController::Menu::Right));
        m_client->app->backToRightViewController();
        QVERIFY(m_client->waitForMenu(std::nullopt));

        // A swipe over the centre opens a menu, since the channel answers yes (below the
        // banner, whose pictures a sideways drag turns).
        Touch::swipe(channel->view(), QPoint(100, 480), QPoint(220, 480));
        // The finger moves right, from x 100 to x 220 at a constant height, which brings in the
        // menu on the left.
        QVERIFY(m_client->waitForMenu(SideMenuController::Menu::Left));
    }

    void aTapOnTheHomeMenuSwitchesTheCentre_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("onTheIcon");
        QTest::addColumn<QString>("screen");

        QTest::newRow("channel, its cell") << "山河要闻" << false << "BaseScrollDemoViewController";
        QTest::newRow("channel, its icon") << "山河要闻" << true << "BaseScrollDemoViewController";
        QTest::newRow("column list") << "图片新闻" << false << "BaseTableDemoViewController";
        QTest::newRow("column list, its icon") << "图片新闻" << true << "BaseTableDemoViewController";
        QTest::newRow("column group") << "政务公开" << false << "BaseMultiColumnViewController";
        QTest::newRow("weather") << "天气预报" << false << "WeaterViewController";
    }

    void aTapOnTheHomeMenuSwitchesTheCentre()
    {
        QFETCH(QString, name);
        QFETCH(bool, onTheIcon);
        QFETCH(QString, screen);
        QVERIFY(m_client->launch());
        SideMenuController *sideMenu = m_client->sideMenu();
        auto *homeMenu = qobject_cast<Product3ViewController *>(sideMenu->leftMenu());
        ViewController *before = sideMenu->topViewController();
        // Connected before the tap, so that the spy sees the route the tap causes.
        QSignalSpy routed(homeMenu, &Product3ViewController::routed);

        QWidget *label = ViewQuery::byText(homeMenu->view(), name);
        QVERIFY(label);
        // The name's label lies two levels below its cell. If the cell's inner nesting changes,
        // the cast gives null and the next check stops the case before the tap.
        auto *cell = qobject_cast<Product3CollectionViewCell *>(label->parentWidget()->parentWidget());
        QVERIFY(cell);
        if (onTheIcon)
            Touch::tap(cell->flagImage());
        else
            // Inside the cell's frame: its widget also holds the room its name draws in.
            Touch::tap(cell, QPoint(int(platform::Layer::of(cell)->drawnBounds().right()) - 4, 40));
        // Exactly one route: a tap on the icon must not be taken a second time by the cell around
        // it.
        QCOMPARE(routed.size(), 1);

        if (screen.isEmpty()) {
            QVERIFY(m_client->letTheMenuMove());
            QCOMPARE(sideMenu->openMenuSide(), SideMenuController::Menu::Left);
            QCOMPARE(sideMenu->topViewController(), before);
            return;
        }
        QVERIFY(m_client->waitForMenu(std::nullopt));
        const QList<ViewController *> stack = sideMenu->viewControllers();
        // Still two: the new screen takes the old one's place above the root and is not pushed on
        // top of it, so repeated taps do not let the stack grow.
        QCOMPARE(stack.size(), 2);
        // Holds for the channel rows too. They tap the very channel that the launch has already
        // opened, and still get a new screen.
        QVERIFY(stack.last() != before);
        // Compared by class name, so the table can name screens whose headers aren't included
        // here, and a failure prints both names.
        QCOMPARE(QString::fromLatin1(stack.last()->metaObject()->className()), screen);
        if (auto *channel = qobject_cast<BaseScrollDemoViewController *>(stack.last())) {
            QCOMPARE(channel->titleName(), name);
            // The new centre's back button opens the home menu again.
            Touch::tap(channel->navigationBar()->leftButton());
            QVERIFY(m_client->waitForMenu(SideMenuController::Menu::Left));
        }
    }

    void homeMenuClosesBySwipeOrButton_data()
    {
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<bool>("closes");

        // The ratio is the sideways distance over the vertical one: 100 / 10 = 10 closes the menu,
        // while 100 / 25 = 4 slopes too much and leaves it open. The last row has no vertical part
        // at all, so it is its direction alone that keeps the menu open.
        QTest::newRow("left, ratio 10") << QPoint(-100, 10) << true;
        QTest::newRow("left, ratio 4") << QPoint(-100, 25) << false;
        QTest::newRow("right") << QPoint(100, 0) << false;
    }

    void homeMenuClosesBySwipeOrButton()
    {
        QFETCH(QPoint, move);
        QFETCH(bool, closes);
        QVERIFY(m_client->launch());
        SideMenuController *sideMenu = m_client->sideMenu();
        QWidget *menuView = sideMenu->leftMenu()->view();

        // The menu's own swipe rule alone: the side menu's drag would also move an open menu.
        sideMenu->setEnableSwipeGesture(false);
        const QPoint from(menuView->width() / 2, 200);
        Touch::swipe(menuView, from, from + move);
        if (closes) {
            QVERIFY(m_client->waitForMenu(std::nullopt));
            return;
        }
        // No change is expected, so there is nothing to wait for: the menu gets time to move, and
        // only then is it checked to be fully open still.
        QVERIFY(m_client->letTheMenuMove());
        QCOMPARE(sideMenu->openMenuSide(), SideMenuController::Menu::Left);
        QCOMPARE(sideMenu->menuProgress(), 1.0);
        // The rows whose swipe leaves the menu open go on to close it with the button; the closing
        // row has returned above.
        Touch::tap(ViewQuery::first<TopView>(menuView)->extraButton());
        QVERIFY(m_client->waitForMenu(std::nullopt));
    }
};

PORTAL_TEST(ShellLaunchTest)
#include "ShellLaunchTest.moc"
