#include "DatabaseTest.h"
#include "TestRegistry.h"

#include "platform/core/Application.h"
#include "platform/core/Device.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/MenuContentController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SideMenuController.h"
#include "reading/BaseInfoPageViewController.h"
#include "shell/CatalogueAppDelegate.h"

#include <QTest>

using namespace platform;

// The status bar over the catalogue's samples: white text over the catalogue's dark bar, dark
// text over the white reader and the light topic bar.
class ScreenStatusBarTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void lightScreensGetDarkText_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("topic list") << QStringLiteral("专题列表");
        QTest::newRow("paged reader") << QStringLiteral("经典文章");
    }

    void lightScreensGetDarkText()
    {
        QFETCH(QString, item);
        CatalogueAppDelegate delegate;
        Application &application = Application::sharedApplication();
        application.setDelegate(&delegate);
        QVERIFY(application.launch());
        QVERIFY(QTest::qWaitForWindowExposed(delegate.window()));
        Device &device = Device::currentDevice();
        QCOMPARE(device.statusBarStyle(), Device::StatusBarStyle::LightContent);

        QVERIFY(delegate.openItem(item));
        auto *navigation = qobject_cast<NavigationController *>(delegate.container()->contentViewController());
        QVERIFY(navigation);
        ViewController *sample = navigation->topViewController();
        QTRY_VERIFY(sample->isOnScreen());
        QTRY_COMPARE(device.statusBarStyle(), Device::StatusBarStyle::Default);
        // The reader's back gives the light text back to the screen below.
        if (auto *reader = qobject_cast<BaseInfoPageViewController *>(sample)) {
            reader->actionBack();
            QCOMPARE(device.statusBarStyle(), Device::StatusBarStyle::LightContent);
        }
    }
};

PORTAL_TEST(ScreenStatusBarTest)
#include "ScreenStatusBarTest.moc"
