/*
 * Asks the registered screen makers for the report list in two ways, once through
 * ColumnRouter::open with a side menu in a window and once directly with an opener's callbacks,
 * and checks what the resulting controller was given. Both cases fill the shared m_makers through
 * ReportScreens::handTo before they ask it for a screen.
 */
#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "columns/ColumnRouter.h"
#include "scaffold/OpenerMarkers.h"
#include "columns/ScreenMakers.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/SideMenuController.h"
#include "reports/SubmitViewController.h"
#include "shell/ReportScreens.h"
#include "util/JdbcDataSource.h"

#include <QTest>

using namespace platform;

// The report list's maker as the shell hands it in: a report column pushes the list with the
// column's id and name and no delegate; the home menu gives it both menu buttons.
class ReportScreensTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Qt Test runs this after each case, also one that a failed check ended early, so the data
        // source's shared state doesn't reach the next case.
        JdbcDataSource::resetForTests();
    }

    void aColumnPushesTheListWithoutDelegate()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        JdbcDataSource::resetForTests();
        DeviceWindow window;
        auto *root = new SideMenuController(new ViewController);
        window.setRootViewController(root);
        window.show();
        ReportScreens::handTo(m_makers);

        auto *list = qobject_cast<SubmitViewController *>(
            ColumnRouter::open(SubmitViewControllerArgs{.resourceid = QStringLiteral("261"), .resourcename = QStringLiteral("群众随手拍")}, m_makers));
        QVERIFY(list);
        QCOMPARE(list->resourceid(), QStringLiteral("261"));
        QCOMPARE(list->resourcename(), QStringLiteral("群众随手拍"));
        QVERIFY(!list->delegate().backToViewController);
        QVERIFY(!list->shouldDisplayLeftMenu());
        // Polled, so the list may become the top screen some time after open() has returned.
        QTRY_COMPARE(root->topViewController(), list);
    }

    void theHomeMenuGivesItsMenus()
    {
        ReportScreens::handTo(m_makers);
        int home = 0;
        int user = 0;
        MenuNavigationDelegate opener;
        // The callbacks count into locals declared before the screen, so the counters outlive it:
        // locals are destroyed in reverse order.
        opener.backToViewController = [&] { ++home; };
        opener.backToRightViewController = [&] { ++user; };
        // No window or parent takes this screen, so the unique_ptr owns what make() returns.
        std::unique_ptr<ViewController> screen(m_makers.make(
            SubmitViewControllerArgs{.resourceid = "36", .resourcename = "随手拍", .delegate = ScreenDelegate::Opener, .isFrom = OpenerMarkers::sideMenu},
            opener));
        auto *list = qobject_cast<SubmitViewController *>(screen.get());
        QVERIFY(list);
        QCOMPARE(list->isFrom(), OpenerMarkers::sideMenu);
        QVERIFY(list->shouldDisplayRightMenu());
        list->delegate().backToViewController();
        list->delegate().backToRightViewController();
        QCOMPARE(home + user, 2);
    }

private:
    ScreenMakers m_makers;
};

PORTAL_TEST(ReportScreensTest)
#include "ReportScreensTest.moc"
