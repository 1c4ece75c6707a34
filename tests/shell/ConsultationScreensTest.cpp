/*
 * Runs a menu item through the router and the makers, then checks which screen comes out and what
 * it was given. init() registers the makers before each run, the data function supplies the
 * interaction type and name, and the test body passes the route to make() and calls the screen's
 * two actions. A second test skips the router and writes the arguments by hand, to show what a hub
 * gets when its arguments name no delegate.
 */
#include "HarnessTest.h"
#include "TestRegistry.h"

#include "scaffold/OpenerMarkers.h"
#include "columns/ScreenMakers.h"
#include "letters/JBXXViewController.h"
#include "letters/QWLMViewController.h"
#include "shell/ConsultationScreens.h"
#include "shell/MenuRouter.h"
#include "shell/ShellScreenArgs.h"

#include <QTest>

#include <memory>

// The makers the shell hands in for the home menu's consultation and violation-report hubs:
// the menu items of interaction types "101" and "102" make them with their title, the
// side-menu marker and, when the route says so, the opener's calls.
class ConsultationScreensTest : public HarnessTest
{
    Q_OBJECT

private slots:
    void init()
    {
        // This init() hides the inherited one, so it has to call it; the harness used below comes
        // from there.
        HarnessTest::init();
        ConsultationScreens::handTo(m_makers);
    }

    void menuItemsMakeTheHubs_data()
    {
        QTest::addColumn<QString>("hudongtype");
        QTest::addColumn<QString>("name");
        QTest::newRow("咨询建议") << "101" << "咨询建议";
        QTest::newRow("违法举报") << "102" << "违法举报";
    }

    void menuItemsMakeTheHubs()
    {
        QFETCH(QString, hudongtype);
        QFETCH(QString, name);
        Product1Entity item;
        item.type = QStringLiteral("1");
        item.coltype = QStringLiteral("3");
        item.hudongtype = hudongtype;
        item.name = name;
        const std::optional<MenuRoute> route = MenuRouter::route(item, m_harness->portalUrl(), MenuRouter::Interactions::All);
        QVERIFY(route);
        int back = 0;
        int right = 0;
        const MenuNavigationDelegate opener{[&back] { ++back; }, [&right] { ++right; }, {}, {}};
        // make() gives back a bare pointer. Owning it here deletes the screen even when a check
        // below leaves the function early.
        std::unique_ptr<platform::ViewController> made(m_makers.make(*route, opener));
        auto *hub = qobject_cast<MinistryPageViewController *>(made.get());
        QVERIFY(hub);
        // The two casts exclude each other: "101" must pass the first and fail the second, "102"
        // the reverse.
        QCOMPARE(qobject_cast<QWLMViewController *>(hub) != nullptr, hudongtype == QLatin1String("101"));
        QCOMPARE(qobject_cast<JBXXViewController *>(hub) != nullptr, hudongtype == QLatin1String("102"));
        QCOMPARE(hub->resourcename(), name);
        QCOMPARE(hub->isFrom(), OpenerMarkers::sideMenu);
        hub->actionBack();
        hub->extraButton();
        QCOMPARE(back, 1);
        QCOMPARE(right, 1);
    }

    void hubsWithoutOpenerAnswerNothing()
    {
        // The callbacks handed in would fail the test if they ran, yet ScreenDelegate::None has to
        // keep them from reaching the hub at all.
        std::unique_ptr<platform::ViewController> made(
            m_makers.make(QWLMViewControllerArgs{.resourcename = QStringLiteral("咨询建议"), .delegate = ScreenDelegate::None, .isFrom = {}},
                          MenuNavigationDelegate{[] { QFAIL("asked"); }, [] { QFAIL("asked"); }, {}, {}}));
        auto *hub = qobject_cast<QWLMViewController *>(made.get());
        QVERIFY(hub);
        QVERIFY(!hub->delegate().backToViewController);
        QVERIFY(!hub->delegate().backToRightViewController);
        QVERIFY(!hub->shouldDisplayLeftMenu());
    }

private:
    ScreenMakers m_makers;
};

PORTAL_TEST(ConsultationScreensTest)
#include "ConsultationScreensTest.moc"
