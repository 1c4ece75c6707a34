#include "HarnessTest.h"
#include "TestRegistry.h"

#include "platform/core/AppHome.h"
#include "platform/core/Device.h"
#include "platform/core/Settings.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using platform::Device;
using platform::LocalNotification;

class DeviceTest : public HarnessTest
{
    Q_OBJECT

private slots:
    void init()
    {
        HarnessTest::init();
        Device::currentDevice().reset();
    }
    void cleanup()
    {
        Device::currentDevice().reset();
        HarnessTest::cleanup();
    }

    void vendorIdentifierIsKeptPerAppHome()
    {
        Device &device = Device::currentDevice();
        const QString identifier = device.identifierForVendor();
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$")).match(identifier).hasMatch(),
                 qPrintable(identifier));
        QCOMPARE(device.identifierForVendor(), identifier);

        device.reset();
        QCOMPARE(device.identifierForVendor(), identifier);

        TestHarness otherInstallation;
        const QString other = device.identifierForVendor();
        QVERIFY(other != identifier);
        QCOMPARE(other.size(), 36);
    }

    void systemVersionComesFromSettings_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::addColumn<int>("major");
        QTest::newRow("not set") << QString() << "8.0" << 8.0 << 8;
        QTest::newRow("seven point one") << "7.1" << "7.1" << 7.1 << 7;
        QTest::newRow("three parts") << "9.0.2" << "9.0.2" << 9.0 << 9;
        QTest::newRow("ten") << "10.3" << "10.3" << 10.3 << 10;
    }

    void systemVersionComesFromSettings()
    {
        QFETCH(QString, setting);
        QFETCH(QString, text);
        QFETCH(double, number);
        QFETCH(int, major);
        if (!setting.isNull())
            platform::Settings::instance().setCommandLineValue(QStringLiteral("system-version"), setting);
        const Device &device = Device::currentDevice();
        QCOMPARE(device.systemVersion(), text);
        QCOMPARE(device.systemVersionNumber(), number);
        QCOMPARE(device.systemMajorVersion(), major);
        QCOMPARE(device.model() + device.systemVersion(), QStringLiteral("iPhone") + text);
    }

    void brightnessStaysWithinRange_data()
    {
        QTest::addColumn<double>("requested");
        QTest::addColumn<double>("expected");
        QTest::newRow("inside") << 0.3 << 0.3;
        QTest::newRow("below") << -0.5 << 0.0;
        QTest::newRow("above") << 1.7 << 1.0;
    }

    void brightnessStaysWithinRange()
    {
        QFETCH(double, requested);
        QFETCH(double, expected);
        Device &device = Device::currentDevice();
        QSignalSpy changes(&device, &Device::brightnessChanged);
        device.setBrightness(requested);
        QCOMPARE(device.brightness(), expected);
        QCOMPARE(changes.size(), 1);
        device.setBrightness(requested);
        QCOMPARE(changes.size(), 1);
    }

    void statusBarStyleAndBadgeAreAnnounced()
    {
        Device &device = Device::currentDevice();
        QCOMPARE(device.statusBarStyle(), Device::StatusBarStyle::Default);
        QSignalSpy styles(&device, &Device::statusBarStyleChanged);
        device.setStatusBarStyle(Device::StatusBarStyle::LightContent);
        device.setStatusBarStyle(Device::StatusBarStyle::LightContent);
        QCOMPARE(styles.size(), 1);
        QCOMPARE(styles.first().first().value<Device::StatusBarStyle>(), Device::StatusBarStyle::LightContent);

        // A push sets the badge to 1 and straight back to 0; both changes must be seen.
        QSignalSpy badges(&device, &Device::applicationIconBadgeNumberChanged);
        device.setApplicationIconBadgeNumber(1);
        device.setApplicationIconBadgeNumber(0);
        QCOMPARE(badges.size(), 2);
        QCOMPARE(badges.at(0).first().toLongLong(), 1);
        QCOMPARE(device.applicationIconBadgeNumber(), 0);

        QVERIFY(!device.isIdleTimerDisabled());
        device.setIdleTimerDisabled(true);
        QVERIFY(device.isIdleTimerDisabled());
    }

    void localNotificationsAreKeptUntilCancelled()
    {
        Device &device = Device::currentDevice();
        LocalNotification daily;
        daily.alertBody = QStringLiteral("每日提醒");
        daily.fireDate = QDateTime(QDate(2015, 3, 1), QTime(9, 0));
        daily.timeZone = QTimeZone::systemTimeZone();
        daily.repeatInterval = LocalNotification::RepeatInterval::Day;
        daily.applicationIconBadgeNumber = 3;
        daily.userInfo = {{QStringLiteral("id"), 42}};
        daily.hasAction = false;
        LocalNotification once = daily;
        once.alertBody = QStringLiteral("一次");
        once.repeatInterval = LocalNotification::RepeatInterval::None;

        device.scheduleLocalNotification(daily);
        device.scheduleLocalNotification(once);
        QCOMPARE(device.scheduledLocalNotifications(), (QList<LocalNotification>{daily, once}));

        device.cancelLocalNotification(daily);
        QCOMPARE(device.scheduledLocalNotifications(), QList<LocalNotification>{once});
        device.scheduleLocalNotification(daily);
        device.cancelAllLocalNotifications();
        QVERIFY(device.scheduledLocalNotifications().isEmpty());
    }
};

PORTAL_TEST(DeviceTest)
#include "DeviceTest.moc"
