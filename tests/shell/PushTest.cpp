/*
 * Drives push handling from registration to the opened screen and checks each stage separately.
 * The router tests hand hand-built items straight to BasePush and compare routes or opened
 * screens, while the later tests send a payload holding only an id and let the client fetch the
 * item's details from the sample portal. Evidence comes from the navigation depth, the requests
 * the portal recorded, the device's badge and the console text. Device, Application, Settings and
 * PushClient are process-wide objects, so the order of setting a value, launching and restoring it
 * matters throughout.
 */
#include "ConsoleCapture.h"
#include "LaunchedApp.h"
#include "RouteText.h"
#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "columns/ScreenMakers.h"
#include "columns/BaseScrollDemoViewController.h"
#include "columns/BaseTableDemoViewController.h"
#include "reading/BaseAnotherArticleViewController.h"
#include "reading/kuTuViewController.h"
#include "shell/AppDelegate.h"
#include "shell/BasePush.h"
#include "shell/ReadingScreens.h"
#include "shell/ServiceKeys.h"
#include "util/MessageManager.h"
#include "util/ServerAddresses.h"
#include "platform/core/Application.h"
#include "platform/core/Device.h"
#include "platform/core/Settings.h"
#include "platform/core/UserNotificationSettings.h"
#include "platform/sdk/PushClient.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/SideMenuController.h"
#include "widgets/TopView.h"

#include <QSignalSpy>
#include <QTest>

using namespace platform;

namespace {

// Shared by the request check in postedIds() and by the failure behaviours in
// aFailedDetailOpensNothing(), so both always concern the same route.
const QString detailPath = QStringLiteral("/app/interfaces/infodetail.do");
// Sample pushed items: a column list and a channel.
const QString columnListId = QStringLiteral("9002");
const QString channelId = QStringLiteral("9003");

// Builds an item with every field a route may need already filled, so only the two arguments
// decide which route comes out. The values turn up again in the expectations: ztid "104" becomes
// the resourceId of a column list (type 8) or the channelid of a channel (type 9), and ztname
// becomes the title of either. An infoType of nullopt is kept distinct from an empty string.
TitleEntity itemOf(const std::optional<QString> &infoType, const QString &poiType = {})
{
    TitleEntity item;
    item.infoType = infoType;
    item.strPoiType = poiType;
    item.strPoiName = QStringLiteral("青岚市澄溪区");
    item.strPoiLocation = QStringLiteral("39.9300,116.4400");
    item.strInfoTitleUrl = QStringLiteral("http://portal/page.html");
    item.ztid = QStringLiteral("104");
    item.ztname = QStringLiteral("政策法规");
    return item;
}

// The id travels as a number, not as text: "9002" goes in as 9002.0. Tests that later compare the
// posted titleid with "9002" therefore also check that the client writes it back without a
// fraction.
QVariantMap pushOf(const QString &id)
{
    return {{QStringLiteral("id"), id.toDouble()}, {QStringLiteral("aps"), QVariantMap{{QStringLiteral("alert"), QStringLiteral("新消息")}}}};
}

// Collects the titleid of each detail request the portal has recorded. Comparing the whole list,
// rather than looking for one id, also proves that no other item was asked for.
QStringList postedIds(SamplePortal &portal)
{
    QStringList ids;
    for (const PostedRequest &request : portal.posted(detailPath))
        ids.append(request.field(QStringLiteral("titleid")));
    return ids;
}

// A window whose root navigation holds one plain screen, as the side-menu frame does.
struct NavigationStage
{
    // The members are initialised in the order they are declared, so the harness, the window and
    // the navigation all exist when this body runs. The navigation starts with one screen: a depth
    // of 1 later means nothing opened, 2 means exactly one screen did.
    NavigationStage()
    {
        JdbcDataSource::resetForTests();
        window.setRootViewController(navigation);
        window.show();
    }
    // A destructor's body runs before the members are destroyed, so the data source is reset while
    // the harness still exists.
    ~NavigationStage() { JdbcDataSource::resetForTests(); }

    TestHarness harness;
    DeviceWindow window;
    SideMenuController *navigation = new SideMenuController(new ViewController);
};

} // namespace

// Push registration, the push router and the opening of pushed items.
class PushTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every data row, not just once per test function, so a badge, a
    // scheduled notification or registered settings left by one row cannot satisfy the next.
    void init()
    {
        Device::currentDevice().reset();
        Application::sharedApplication().reset();
    }

    // The rows sit on both sides of the switch: 7.1 is below it, 8.0 is the first version with
    // settings, and 9.3 shows that later ones behave the same.
    void registrationFollowsTheSystemVersion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("categories");
        QTest::newRow("7.1: types only") << "7.1" << false;
        QTest::newRow("8.0: settings with the category") << "8.0" << true;
        QTest::newRow("9.3") << "9.3" << true;
    }

    void registrationFollowsTheSystemVersion()
    {
        QFETCH(QString, version);
        QFETCH(bool, categories);
        TestHarness harness;
        QVERIFY(harness.isReady());
        // The version has to be in place before the registration call, which picks its branch by
        // it.
        Settings::instance().setCommandLineValue(QStringLiteral("system-version"), version);
        BasePush::registerNofiticationStartAppID(ServiceKeys::pushAccessId(), ServiceKeys::pushAppKey(), std::nullopt, m_makers);

        Application &application = Application::sharedApplication();
        const UserNotificationSettings::Types seven = UserNotificationSettings::Badge | UserNotificationSettings::Sound | UserNotificationSettings::Alert;
        // From 8.0 the remote types come from the settings, so they are registered after them.
        QCOMPARE(application.enabledRemoteNotificationTypes(), seven);
        QVERIFY(PushClient::instance().isStarted());
        // Below 8.0 the optional must be empty, so the test returns before the comparison further
        // down dereferences it.
        QCOMPARE(application.currentUserNotificationSettings().has_value(), categories);
        if (!categories)
            return;
        const UserNotificationAction accept{QStringLiteral("ACCEPT_IDENTIFIER"), QStringLiteral("Accept"),
                                            UserNotificationAction::ActivationMode::Foreground, false, false};
        // The one action is expected in both action lists of the category; the types are the same
        // three that 7.1 registers directly.
        const UserNotificationSettings expected{seven, {{QStringLiteral("INVITE_CATEGORY"), {accept}, {accept}}}};
        QCOMPARE(*application.currentUserNotificationSettings(), expected);
    }

    void routerFollowsTheInformationType_data()
    {
        QTest::addColumn<QString>("infoType"); // "<nil>": none
        QTest::addColumn<QString>("poiType");
        QTest::addColumn<MaybeRoute<ItemRoute>>("route");

        using Route = MaybeRoute<ItemRoute>;
        // The address is asked of ServerAddresses instead of being spelled out, so the row does
        // not depend on which portal the settings name.
        const Route article =
            BaseAnotherArticleViewControllerArgs{.url = ServerAddresses::portalInterface(QStringLiteral("infocontent.do")), .indexOfPage = 0};
        const Route drive = BaiduMapViewControllerArgs{.targetCityName = QStringLiteral("青岚市澄溪区"), .strPoiLocation = "39.9300,116.4400"};
        // Types 1, 2 and 3 all lead to the same article route, so one loop makes a row for each.
        for (const char *type : {"1", "2", "3"})
            QTest::addRow("article %s", type) << type << "" << article;
        QTest::newRow("picture set") << "4" << "" << Route(kuTuViewControllerArgs{});
        QTest::newRow("web page") << "5" << "" << Route(BaseWebViewViewControllerArgs{.urlString = "http://portal/page.html"});
        QTest::newRow("video") << "6" << "" << Route(MoviePlayerViewControllerArgs{.url = "http://portal/page.html"});
        // Only type 7 looks at the poi type: 1 and 2 share the driving route, 3 gives the street
        // view. The other rows leave it empty.
        QTest::newRow("map, poi 1: driving route") << "7" << "1" << drive;
        QTest::newRow("map, poi 2: driving route") << "7" << "2" << drive;
        QTest::newRow("map, poi 3: street view") << "7" << "3" << Route(StreetWebViewViewControllerArgs{.strPoiLocation = "39.9300,116.4400"});
        QTest::newRow("column list") << "8" << ""
                                     << Route(BaseTableDemoViewControllerArgs{.titleName = QStringLiteral("政策法规"), .resourceId = "104"});
        QTest::newRow("channel") << "9" << ""
                                 << Route(BaseScrollDemoViewControllerArgs{.channelid = "104", .titleName = QStringLiteral("政策法规")});
        // 0 and 10 lie just outside the handled range of 1 to 9. These, the empty type and the
        // absent one must all give an empty route, not a default screen.
        QTest::newRow("type 0") << "0" << "" << Route();
        QTest::newRow("type 10") << "10" << "" << Route();
        QTest::newRow("empty type") << "" << "" << Route();
        QTest::newRow("no type") << "<nil>" << "" << Route();
    }

    void routerFollowsTheInformationType()
    {
        QFETCH(QString, infoType);
        QFETCH(QString, poiType);
        QFETCH(MaybeRoute<ItemRoute>, route);
        // A QString column cannot tell an absent type from an empty one, so the marker "<nil>" is
        // turned into nullopt here.
        const TitleEntity pushed = itemOf(infoType == QLatin1String("<nil>") ? std::nullopt : std::optional(infoType), poiType);
        // The rows leave out the pushed item itself. withRecord() combines it with the expected
        // route here, because the item is only built from the row's two types at this point.
        QCOMPARE(BasePush::route(pushed), withRecord(route.route, pushed));
    }

    // What exists opens on the root navigation; the rest opens nothing.
    void routedScreensOpen_data()
    {
        // An empty "opened" means the depth must stay at 1. Type 6 has a route in the router test
        // and still opens nothing here: finding a route and having a screen for it are separate
        // steps.
        QTest::addColumn<QString>("infoType");
        QTest::addColumn<QString>("opened");
        QTest::newRow("column list") << "8" << "BaseTableDemoViewController";
        QTest::newRow("channel") << "9" << "BaseScrollDemoViewController";
        QTest::newRow("article") << "1" << "BaseAnotherArticleViewController";
        QTest::newRow("picture set") << "4" << "kuTuViewController";
        QTest::newRow("web page") << "5" << "BaseWebViewViewController";
        QTest::newRow("video, no player") << "6" << "";
        QTest::newRow("type 10") << "10" << "";
    }

    void routedScreensOpen()
    {
        QFETCH(QString, infoType);
        QFETCH(QString, opened);
        NavigationStage stage;
        QVERIFY(stage.harness.isReady());
        ReadingScreens::handTo(m_makers);
        // The item is handed over directly, with no detail request, so the depth is compared at
        // once instead of being waited for.
        BasePush::pushToViewCtroller(itemOf(infoType), m_makers);
        if (opened.isEmpty()) {
            QCOMPARE(stage.navigation->viewControllers().size(), 1);
            return;
        }
        QCOMPARE(stage.navigation->viewControllers().size(), 2);
        ViewController *top = stage.navigation->topViewController();
        // The class name must match exactly; a cast would also accept a subclass.
        QCOMPARE(QString::fromLatin1(top->metaObject()->className()), opened);
        // Each cast below succeeds only for its own screen, so a row runs the extra checks of its
        // type and skips the others.
        if (auto *article = qobject_cast<BaseAnotherArticleViewController *>(top)) {
            // A push is no list: nobody is told which row was read.
            QCOMPARE(article->indexOfPage(), 0);
            QCOMPARE(article->dataObject().strInfoId, itemOf(infoType).strInfoId);
        }
        if (auto *pictures = qobject_cast<kuTuViewController *>(top))
            QCOMPARE(pictures->titleEntity(), itemOf(infoType));
        if (auto *channel = qobject_cast<BaseScrollDemoViewController *>(top)) {
            // It answers none of the channel's back requests: the back button pops.
            QVERIFY(!channel->delegate().backToViewController);
            QVERIFY(!channel->delegate().backToRightViewController);
            QCOMPARE(channel->channelid(), QStringLiteral("104"));
            // With no back callbacks set, the tap has to pop the channel itself, taking the depth
            // from 2 to 1. The pop may need the event loop, hence the waiting comparison.
            Touch::tap(channel->navigationBar()->leftButton());
            QTRY_COMPARE(stage.navigation->viewControllers().size(), 1);
        }
    }

    // A push arriving while the client runs clears the badge and every scheduled local
    // notification, then opens its item without asking.
    void aPushInTheForegroundClearsThenOpens()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        LaunchedApp client;
        QVERIFY(client.launch());
        Device &device = Device::currentDevice();
        device.setApplicationIconBadgeNumber(5);
        // Two notifications are scheduled by different means, one through MessageManager and a
        // bare one directly on the device, so clearing only the client's own would leave the list
        // non-empty.
        MessageManager::createLocalMessage(QStringLiteral("提醒"), QDateTime::currentDateTime().addDays(1), 3, 2, {});
        device.scheduleLocalNotification(LocalNotification{});
        // Created after the badge was set to 5, so it records only what the push changes.
        QSignalSpy badges(&device, &Device::applicationIconBadgeNumberChanged);
        // A launched client already has screens on its navigation, so the depth is noted first and
        // the push must add exactly one.
        const int below = int(client.sideMenu()->viewControllers().size());

        Application::sharedApplication().receiveRemoteNotification(pushOf(columnListId));
        // The badge goes from 5 to 1 and then to 0. These checks do not wait: clearing must be
        // finished when receiveRemoteNotification() returns, whereas the screen follows only after
        // the detail answer.
        QCOMPARE(badges.size(), 2);
        QCOMPARE(badges.at(0).at(0).toLongLong(), 1);
        QCOMPARE(badges.at(1).at(0).toLongLong(), 0);
        QVERIFY(device.scheduledLocalNotifications().isEmpty());

        QTRY_COMPARE(client.sideMenu()->viewControllers().size(), below + 1);
        auto *list = qobject_cast<BaseTableDemoViewController *>(client.sideMenu()->topViewController());
        QVERIFY(list);
        QCOMPARE(list->resourceId(), QStringLiteral("104"));
        QCOMPARE(list->titleName(), QStringLiteral("政策法规"));
        // The push's id, 9002, is what the portal is asked for; the 104 checked above is the
        // column named in its answer.
        QCOMPARE(postedIds(harness.portal()), QStringList{columnListId});
        QTRY_COMPARE(harness.portal().posted(QStringLiteral("/sdk/push/opened")).size(), 1);
    }

    // A push that launched the client opens once the menu has come; a launch through a URL
    // brings no push and opens nothing. A plain launch brings no options at all: the push server
    // hears of no launch and the console names none. A launch whose menu request fails leaves
    // its push unopened.
    void theLaunchOpensOnlyAPush_data()
    {
        // The optional keeps "no options" apart from a map that merely holds no push.
        QTest::addColumn<std::optional<QVariantMap>>("launchOptions");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<bool>("reported");
        QTest::addColumn<bool>("opens");
        const QVariantMap pushed{{Application::LaunchOptionsRemoteNotificationKey, pushOf(channelId)}};
        QTest::newRow("launched by a push") << std::optional(pushed) << true << true << true;
        QTest::newRow("launched through a URL")
            << std::optional(QVariantMap{{Application::LaunchOptionsURLKey, QUrl(QStringLiteral("wb215460832://response?id=1"))},
                                         {Application::LaunchOptionsSourceApplicationKey, QStringLiteral("com.sina.weibo")}})
            << true << true << false;
        QTest::newRow("a push without an id")
            << std::optional(QVariantMap{{Application::LaunchOptionsRemoteNotificationKey, QVariantMap{{"aps", "x"}}}}) << true
            << true << false;
        QTest::newRow("plain launch") << std::optional<QVariantMap>() << true << false << false;
        QTest::newRow("launched by a push, menu request fails") << std::optional(pushed) << false << false << false;
    }

    void theLaunchOpensOnlyAPush()
    {
        QFETCH(std::optional<QVariantMap>, launchOptions);
        QFETCH(bool, reachable);
        QFETCH(bool, reported);
        QFETCH(bool, opens);
        TestHarness harness;
        QVERIFY(harness.isReady());
        Settings &settings = Settings::instance();
        if (!reachable) {
            // Only the portal becomes unreachable. The push address stays on the harness, so a
            // launch report would still be recorded there if one were sent, and a count of 0 means
            // something.
            settings.setCommandLineValue(QStringLiteral("push-url"), harness.portalUrl());
            settings.setCommandLineValue(QStringLiteral("portal-url"), QStringLiteral("http://127.0.0.1:1"));
        }
        LaunchedApp client;
        {
            // The block limits the capture to the launch, so output from the later push cannot
            // affect these checks.
            ConsoleCapture console;
            QVERIFY(client.launch(launchOptions));
            // The console names the pushed item and nothing else of the payload, and only for a
            // launch that brought options.
            const QString text = console.text();
            QVERIFY(!text.contains(QStringLiteral("新消息")));
            QVERIFY(!text.contains(QStringLiteral("(null)")));
            QCOMPARE(text.contains(QStringLiteral("--------------------------")), reported);
            QCOMPARE(text.contains(QStringLiteral("-%1-").arg(channelId)), opens);
        }
        // In the unreachable row this lets the later push be fetched; in the others it sets the
        // address already in use.
        settings.setCommandLineValue(QStringLiteral("portal-url"), harness.portalUrl());
        SideMenuController *navigation = client.sideMenu();
        if (opens) {
            // The launch itself leaves two screens, so the pushed channel makes three.
            QTRY_VERIFY(qobject_cast<BaseScrollDemoViewController *>(navigation->topViewController())
                        && navigation->viewControllers().size() == 3);
            auto *channel = qobject_cast<BaseScrollDemoViewController *>(navigation->topViewController());
            QCOMPARE(channel->channelid(), QStringLiteral("2"));
            QCOMPARE(channel->titleName(), QStringLiteral("信息公开"));
            QCOMPARE(postedIds(harness.portal()), QStringList{channelId});
        } else {
            // A later push is fetched and opened alone: the launch asked for nothing before it.
            Application::sharedApplication().receiveRemoteNotification(pushOf(columnListId));
            // That nothing opens cannot be waited for, so the later push marks the end of the
            // wait. Had the launch opened an item as well, the depth would be 4 and a second id
            // would be in the list.
            QTRY_VERIFY(qobject_cast<BaseTableDemoViewController *>(navigation->topViewController()));
            QCOMPARE(navigation->viewControllers().size(), 3);
            QCOMPARE(postedIds(harness.portal()), QStringList{columnListId});
        }
        // By now a launch report, sent with the registration, has long arrived.
        QTRY_COMPARE(harness.portal().posted(QStringLiteral("/sdk/push/launch")).size(), reported ? 1 : 0);
    }

    // An item that cannot be fetched, or that names no type, opens nothing and shows nothing.
    void aFailedDetailOpensNothing_data()
    {
        QTest::addColumn<QString>("behaviour"); // "unreachable": nothing listens at the portal's address
        QTest::newRow("portal out of reach") << "unreachable";
        QTest::newRow("errorCode") << "errorCode";
        QTest::newRow("broken JSON") << "brokenJson";
    }

    void aFailedDetailOpensNothing()
    {
        QFETCH(QString, behaviour);
        NavigationStage stage;
        QVERIFY(stage.harness.isReady());
        SamplePortal &portal = stage.harness.portal();
        Settings &settings = Settings::instance();
        if (behaviour == QLatin1String("unreachable")) {
            settings.setCommandLineValue(QStringLiteral("portal-url"), QStringLiteral("http://127.0.0.1:1"));
            BasePush::handleReceiveNotificationPro(pushOf(columnListId), Application::sharedApplication(), &stage.window, m_makers);
            // The address is put back as soon as the call returns, so the request must already
            // have taken the dead one for this row to fail as intended.
            settings.setCommandLineValue(QStringLiteral("portal-url"), stage.harness.portalUrl());
        } else {
            portal.setBehaviour(detailPath, RouteBehaviour::fromName(behaviour));
            BasePush::handleReceiveNotificationPro(pushOf(columnListId), Application::sharedApplication(), &stage.window, m_makers);
            // The failing request must have reached the portal before the behaviour is cleared;
            // otherwise it could get a normal answer and open its column list.
            QTRY_COMPARE(portal.posted(detailPath).size(), 1);
            portal.clearBehaviours();
        }

        // The next push is answered and opens its channel alone.
        BasePush::handleReceiveNotificationPro(pushOf(channelId), Application::sharedApplication(), &stage.window, m_makers);
        QTRY_VERIFY(qobject_cast<BaseScrollDemoViewController *>(stage.navigation->topViewController()));
        // The root and the channel make 2; a screen opened by the failed push would make 3.
        QCOMPARE(stage.navigation->viewControllers().size(), 2);
        // Only the last id is compared, because the portal has also recorded the failed request in
        // the rows where it was reachable.
        QCOMPARE(postedIds(portal).last(), channelId);
        QVERIFY(!ViewQuery::first<AlertView>(&stage.window, false));
    }

    // The device token goes to the push client, which answers it as text.
    void theDeviceTokenIsRegistered()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        const QByteArray token = Application::sharedApplication().deviceToken();
        // The text form is lower-case hex, two characters for each byte. It is checked both as the
        // return value and as what the push client keeps.
        QCOMPARE(BasePush::registerDevice(token), QString::fromLatin1(token.toHex()));
        QCOMPARE(PushClient::instance().deviceTokenText(), QString::fromLatin1(token.toHex()));
    }

    // The launch logs the token's start only: nothing on the console gives the token away.
    void theLaunchLogsOnlyTheTokensStart()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        LaunchedApp client;
        // Capturing starts before launch(), since the token may be logged while that call is still
        // running.
        ConsoleCapture console;
        QVERIFY(client.launch());
        const QString token = QString::fromLatin1(Application::sharedApplication().deviceToken().toHex());
        QTRY_COMPARE(PushClient::instance().deviceTokenText(), token);
        const QString logged = QStringLiteral("deviceTokenStr is %1…").arg(token.left(AppDelegate::loggedTokenCharacters));
        QTRY_VERIFY(console.text().contains(logged));
        // Looks for the part of the token after the logged start. The hex text must be longer than
        // loggedTokenCharacters: otherwise mid() returns an empty string, which every text
        // contains, and the check fails.
        QVERIFY(!console.text().contains(token.mid(AppDelegate::loggedTokenCharacters)));
    }

private:
    // One object serves the whole run of the class, so whatever ReadingScreens::handTo() does to
    // it in routedScreensOpen() carries over to later rows and tests.
    ScreenMakers m_makers;
};

// The moc include that follows is needed because a Q_OBJECT class is defined in a .cpp file;
// without it the class's meta-object code would not be built in.
PORTAL_TEST(PushTest)
#include "PushTest.moc"
