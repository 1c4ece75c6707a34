#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "columns/ColumnRouter.h"
#include "columns/ScreenMakers.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/SideMenuController.h"
#include "shell/WeatherScreens.h"
#include "util/JdbcDataSource.h"
#include "weather/WeaterViewController.h"

#include <QTest>

using namespace platform;

// The weather column's maker as the shell hands it in: a column list pushes the module with
// the column's id and no delegate; the home menu gives it the application delegate's toggle.
class WeatherScreensTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        JdbcDataSource::resetForTests();
    }

    void aColumnPushesTheModuleWithoutDelegate()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        JdbcDataSource::resetForTests();
        DeviceWindow window;
        auto *root = new SideMenuController(new ViewController);
        window.setRootViewController(root);
        window.show();
        WeatherScreens::handTo(m_makers);

        auto *weather = qobject_cast<WeaterViewController *>(ColumnRouter::open(WeaterViewControllerArgs{.resourceId = QStringLiteral("211")}, m_makers));
        QVERIFY(weather);
        QCOMPARE(weather->resourceId(), QStringLiteral("211"));
        QVERIFY(!weather->delegate().backToViewController);
        QTRY_COMPARE(root->topViewController(), weather);
    }

    void theHomeMenuGivesItsToggle()
    {
        WeatherScreens::handTo(m_makers);
        int toggled = 0;
        MenuNavigationDelegate opener;
        opener.backToViewController = [&] { ++toggled; };
        std::unique_ptr<ViewController> screen(
            m_makers.make(WeaterViewControllerArgs{.resourceId = QStringLiteral("35"), .delegate = ScreenDelegate::Opener}, opener));
        auto *weather = qobject_cast<WeaterViewController *>(screen.get());
        QVERIFY(weather);
        QCOMPARE(weather->resourceId(), QStringLiteral("35"));
        QVERIFY(weather->delegate().backToViewController);
        weather->delegate().backToViewController();
        QCOMPARE(toggled, 1);
    }

private:
    ScreenMakers m_makers;
};

PORTAL_TEST(WeatherScreensTest)
#include "WeatherScreensTest.moc"
