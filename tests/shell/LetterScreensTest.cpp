/*
 * Follows the letters hub from an entity to a finished screen along two paths. In the first, a
 * column goes through ColumnRouter::route() and open(), with a shown window whose root is a side
 * menu controller, and the hub has to end up on top of that root. In the second, a menu item goes
 * through MenuRouter::route() and make() without a window, and the opener's callbacks record what
 * the hub asks for. Both tests call LetterScreens::handTo() before they use the makers.
 */
#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "columns/ColumnRouter.h"
#include "columns/ScreenMakers.h"
#include "letters/InterActiveViewController.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/SideMenuController.h"
#include "shell/LetterScreens.h"
#include "shell/MenuRouter.h"
#include "util/JdbcDataSource.h"
#include "widgets/TopView.h"

#include <QTest>

using namespace platform;

// The letters hub's maker as the shell hands it in: a column group pushes it with the column's
// interaction address as its system id and its name as the title; the home menu sets neither,
// but makes the hub go back to the menus like the other screens it opens.
class LetterScreensTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // The data source state is shared between tests, and cleanup() also runs after a failed
        // check, so one test's state does not reach the next.
        JdbcDataSource::resetForTests();
    }

    void aColumnPushesTheHubWithItsValues()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        JdbcDataSource::resetForTests();
        DeviceWindow window;
        auto *root = new SideMenuController(new ViewController);
        window.setRootViewController(root);
        window.show();
        LetterScreens::handTo(m_makers);

        MultiColumnEntity column;
        column.resourceId = QStringLiteral("241");
        column.resourceName = QStringLiteral("信访举报");
        column.resourceType = QStringLiteral("3");
        column.hudongtype = QStringLiteral("1");
        column.hudongurl = QStringLiteral("121");
        // The predicate says no to whatever it is asked; this column must get its route all the
        // same.
        const std::optional<ColumnRoute> route = ColumnRouter::route(column, [](const QString &) { return false; });
        QVERIFY(route);
        auto *hub = qobject_cast<InterActiveViewController *>(ColumnRouter::open(*route, m_makers));
        QVERIFY(hub);
        QCOMPARE(hub->sysid(), QStringLiteral("121"));
        QCOMPARE(hub->nvName(), QStringLiteral("信访举报"));
        // The hub may reach the top only after the event loop has run, so the comparison is
        // repeated until it holds or the time is up.
        QTRY_COMPARE(root->topViewController(), hub);
    }

    void theHomeMenuHubGoesBackToTheMenus()
    {
        LetterScreens::handTo(m_makers);
        Product1Entity item;
        item.type = QStringLiteral("1");
        item.coltype = QStringLiteral("3");
        item.hudongtype = QStringLiteral("1");
        const std::optional<MenuRoute> route = MenuRouter::route(item, QStringLiteral("http://127.0.0.1"));
        QVERIFY(route);
        QStringList asked;
        MenuNavigationDelegate opener;
        opener.backToViewController = [&asked] { asked.append(QStringLiteral("home menu")); };
        opener.backToRightViewController = [&asked] { asked.append(QStringLiteral("user menu")); };
        std::unique_ptr<ViewController> screen(m_makers.make(*route, opener));
        auto *hub = qobject_cast<InterActiveViewController *>(screen.get());
        QVERIFY(hub);
        // A null string is asked for, which is stricter than an empty one: a system id set to ""
        // would pass isEmpty() but fail here.
        QVERIFY(hub->sysid().isNull());
        QVERIFY(hub->nvName().isEmpty());
        QVERIFY(hub->shouldDisplayLeftMenu());
        QVERIFY(hub->shouldDisplayRightMenu());
        // Called for its side effect. No window shows this screen, so the view is asked for by
        // hand before the navigation bar is examined.
        hub->view();
        QVERIFY(hub->navigationBar()->extraButton());
        hub->actionback();
        hub->extraButton();
        // One list for both callbacks checks number and order together: actionback() adds the
        // first entry, extraButton() the second.
        QCOMPARE(asked, QStringList({QStringLiteral("home menu"), QStringLiteral("user menu")}));
    }

private:
    ScreenMakers m_makers;
};

PORTAL_TEST(LetterScreensTest)
#include "LetterScreensTest.moc"
