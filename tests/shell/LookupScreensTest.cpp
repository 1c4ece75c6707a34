/*
 * Builds the lookup screens through the makers and reads back the addresses, titles, marker and
 * callbacks they were given. init() registers the makers and sets the lookup address apart from
 * the portal's, and made() turns route arguments into a screen of the expected type. The screens
 * are reached in three ways: by a catalogue caption, by arguments written by hand with and without
 * an opener, and by a tap on a channel's right button inside a real window and navigation
 * controller.
 */
#include "HarnessTest.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "columns/BaseScrollDemoViewController.h"
#include "scaffold/OpenerMarkers.h"
#include "columns/ScreenMakers.h"
#include "lookups/BDRXViewController.h"
#include "lookups/GJJCXViewController.h"
#include "lookups/HMTCXViewController.h"
#include "lookups/KYQDJViewController.h"
#include "lookups/SBGRCXViewController.h"
#include "shell/CatalogueRouter.h"
#include "shell/LookupScreens.h"
#include "util/ServerAddresses.h"
#include "widgets/TopView.h"

#include "platform/core/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/NavigationController.h"

#include <QTest>

#include <memory>

using namespace platform;

// The makers the shell hands in for the lookups' screens: the catalogue's three roots on the
// lookup server, the home menu's two pages with the opener as delegate, and the registration
// lookup behind the lookup channel's right button.
class LookupScreensTest : public HarnessTest
{
    Q_OBJECT

    template<typename Screen, typename Args>
    std::unique_ptr<Screen> made(const Args &args, const MenuNavigationDelegate &opener = {})
    {
        // The cast gives null when the maker returns another type of screen, so the tests check
        // the pointer before they use it. Otherwise the caller owns the screen.
        return std::unique_ptr<Screen>(qobject_cast<Screen *>(m_makers.make(args, opener)));
    }

private slots:
    void init()
    {
        HarnessTest::init();
        LookupScreens::handTo(m_makers);
        // The lookup server lies elsewhere than the portal.
        Settings::instance().setCommandLineValue(QStringLiteral("lookup-url"), QStringLiteral("http://127.0.0.1:9/lookup"));
    }

    void catalogueRootsTakeTheirPathsOnTheLookupServer()
    {
        // Has to match the value set in init(). It ends without a slash and the paths begin with
        // one, so "/lookup" and "/Interface/GJJCX/GJJCX.jsp" join to
        // "/lookup/Interface/GJJCX/GJJCX.jsp".
        const QString lookup = QStringLiteral("http://127.0.0.1:9/lookup");
        // The star takes the route out of the result, and std::get throws if the caption leads to
        // a different screen's arguments. The temporary route lives until the whole expression
        // ends, so the reference stays valid during made().
        auto fund = made<GJJCXViewController>(std::get<GJJCXViewControllerArgs>(*CatalogueRouter::route(QStringLiteral("公积金查询"), {})));
        QVERIFY(fund);
        QCOMPARE(fund->GJJCXurl(), lookup + QStringLiteral("/Interface/GJJCX/GJJCX.jsp"));
        QCOMPARE(fund->GJJZHurl(), lookup + QStringLiteral("/Interface/GJJCX/GJJZH.jsp"));
        QCOMPARE(fund->GRDKZHurl(), lookup + QStringLiteral("/Interface/GJJCX/GJJDKZH.jsp"));
        QCOMPARE(fund->titlename(), QStringLiteral("公积金查询"));

        auto social = made<SBGRCXViewController>(std::get<SBGRCXViewControllerArgs>(*CatalogueRouter::route(QStringLiteral("社保查询"), {})));
        QVERIFY(social);
        QCOMPARE(social->SBCXurl(), lookup + QStringLiteral("/Interface/SBCX/SBCX.jsp"));
        QCOMPARE(social->titlename(), QStringLiteral("社保查询"));

        auto hotlines = made<HMTCXViewController>(std::get<HMTCXViewControllerArgs>(*CatalogueRouter::route(QStringLiteral("号码通"), {})));
        QVERIFY(hotlines);
        QCOMPARE(hotlines->resUrl(), lookup + QStringLiteral("/Interface/HMT/HMTCX.jsp"));
        QCOMPARE(hotlines->resId(), QStringLiteral("1"));
        QCOMPARE(hotlines->resName(), QStringLiteral("号码通"));
        QCOMPARE(hotlines->HMTInfoUrl(), lookup + QStringLiteral("/Interface/HMT/HMTList.jsp"));
        QCOMPARE(hotlines->HMTDetailUrl(), lookup + QStringLiteral("/Interface/HMT/HMTArtical.jsp"));
    }

    void menuPagesTakeTheOpenerAsDelegate_data()
    {
        QTest::addColumn<bool>("opener");
        QTest::newRow("the application delegate") << true;
        QTest::newRow("no delegate") << false;
    }

    void menuPagesTakeTheOpenerAsDelegate()
    {
        QFETCH(bool, opener);
        int back = 0;
        int right = 0;
        const MenuNavigationDelegate delegate{[&back] { ++back; }, [&right] { ++right; }, {}};
        // Both rows pass the same callbacks to made(), and just this value in the arguments
        // differs. The second row thus shows that the arguments decide whether a page is connected
        // to its opener.
        const ScreenDelegate given = opener ? ScreenDelegate::Opener : ScreenDelegate::None;
        auto hotline = made<BDRXViewController>(
            BDRXViewControllerArgs{.resourcename = QStringLiteral("举报热线"), .delegate = given, .isFrom = OpenerMarkers::sideMenu}, delegate);
        auto registrations = made<KYQDJViewController>(
            KYQDJViewControllerArgs{.resourcename = QStringLiteral("矿权查询"), .delegate = given, .isFrom = OpenerMarkers::sideMenu},
            delegate);
        QVERIFY(hotline && registrations);
        QCOMPARE(hotline->resourcename(), QStringLiteral("举报热线"));
        QCOMPARE(registrations->isFrom(), OpenerMarkers::sideMenu);
        // The casts to the common base give the braced list a single element type, so one loop can
        // check both pages.
        for (MinistryPageViewController *page : {static_cast<MinistryPageViewController *>(hotline.get()),
                                                 static_cast<MinistryPageViewController *>(registrations.get())}) {
            QCOMPARE(bool(page->delegate().backToViewController), opener);
            QCOMPARE(bool(page->delegate().backToRightViewController), opener);
            // In the row without a delegate these two calls find empty callbacks and must simply
            // return.
            page->actionBack();
            page->extraButton();
        }
        // Both pages count into the same variables, so one call on each gives 2 with an opener and
        // 0 without.
        QCOMPARE(back, opener ? 2 : 0);
        QCOMPARE(right, opener ? 2 : 0);
    }

    // Channel "3" opened from the home menu pushes the registration lookup under its own title.
    void lookupChannelsRightButtonPushesTheLookup()
    {
        DeviceWindow window;
        window.show();
        auto *channel = new BaseScrollDemoViewController(m_makers);
        // Marker, channel id and title are set before the window receives the controller, so they
        // are in place when the channel is shown.
        channel->setIsFrom(OpenerMarkers::sideMenu);
        channel->setChannelid(QStringLiteral("3"));
        channel->setTitleName(QStringLiteral("矿政管理"));
        auto *navigation = new NavigationController(channel);
        window.setRootViewController(navigation);
        // Lets the event loop run so that the channel's view and navigation bar are up before the
        // button is tapped.
        QTest::qWait(20);
        Touch::tap(channel->navigationBar()->rightButton());
        // Until the push has happened the channel is still on top and the cast gives null, so the
        // check is retried.
        QTRY_VERIFY(qobject_cast<KYQDJViewController *>(navigation->topViewController()));
        auto *lookup = qobject_cast<KYQDJViewController *>(navigation->topViewController());
        QCOMPARE(lookup->resourcename(), QStringLiteral("矿政管理"));
        // The channel carries the side-menu marker, but it must not pass it on: the lookup has no
        // marker, no delegate and therefore no extra button.
        QVERIFY(lookup->isFrom().isEmpty());
        QVERIFY(!lookup->delegate().backToViewController);
        QVERIFY(!lookup->navigationBar()->extraButton());
        // The window is destroyed when the function returns; the wait lets a running push
        // animation end first.
        QTest::qWait(400);
    }

private:
    ScreenMakers m_makers;
};

PORTAL_TEST(LookupScreensTest)
#include "LookupScreensTest.moc"
