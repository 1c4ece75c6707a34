#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "columns/ColumnRouter.h"
#include "columns/ScreenMakers.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/SideMenuController.h"
#include "reports/OnlineTableViewController.h"
#include "reports/SurveyViewController.h"
#include "shell/SurveyScreens.h"
#include "util/JdbcDataSource.h"

#include <QTest>

using namespace platform;

// The solicitation and questionnaire lists' makers as the shell hands them in: a column pushes
// a list without a delegate; the home menu's list keeps the opener's toggle.
class SurveyScreensTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        JdbcDataSource::resetForTests();
    }

    void aColumnPushesTheListWithoutDelegate_data()
    {
        QTest::addColumn<QString>("hudongtype");
        QTest::addColumn<QString>("screen");
        QTest::newRow("solicitations") << "2" << "SurveyViewController";
        QTest::newRow("questionnaires") << "3" << "OnlineTableViewController";
    }

    void aColumnPushesTheListWithoutDelegate()
    {
        QFETCH(QString, hudongtype);
        QFETCH(QString, screen);
        TestHarness harness;
        QVERIFY(harness.isReady());
        JdbcDataSource::resetForTests();
        DeviceWindow window;
        auto *root = new SideMenuController(new ViewController);
        window.setRootViewController(root);
        window.show();
        SurveyScreens::handTo(m_makers);

        MultiColumnEntity column;
        column.resourceType = QStringLiteral("3");
        column.hudongtype = hudongtype;
        const std::optional<ColumnRoute> route = ColumnRouter::route(column, [](const QString &) { return false; });
        QVERIFY(route);
        ViewController *list = ColumnRouter::open(*route, m_makers);
        QVERIFY(list);
        QCOMPARE(QString::fromLatin1(list->metaObject()->className()), screen);
        QVERIFY(!static_cast<SurveyListScreen *>(list)->delegate().backToViewController);
        QTRY_COMPARE(root->topViewController(), list);
    }

    void theHomeMenuGivesItsToggle()
    {
        SurveyScreens::handTo(m_makers);
        int toggled = 0;
        MenuNavigationDelegate opener;
        opener.backToViewController = [&] { ++toggled; };
        std::unique_ptr<ViewController> survey(m_makers.make(SurveyViewControllerArgs{.delegate = ScreenDelegate::Opener}, opener));
        std::unique_ptr<ViewController> online(m_makers.make(OnlineTableViewControllerArgs{.delegate = ScreenDelegate::Opener}, opener));
        for (ViewController *screen : {survey.get(), online.get()}) {
            auto *list = qobject_cast<SurveyListScreen *>(screen);
            QVERIFY(list);
            QVERIFY(list->delegate().backToViewController);
            list->delegate().backToViewController();
        }
        QCOMPARE(toggled, 2);
    }

private:
    ScreenMakers m_makers;
};

PORTAL_TEST(SurveyScreensTest)
#include "SurveyScreensTest.moc"
