#include "TestHarness.h"
#include "TestRegistry.h"

#include "platform/core/AppHome.h"
#include "platform/core/Settings.h"

#include <QDir>
#include <QFile>
#include <QTest>

using platform::Settings;

class SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_harness = std::make_unique<TestHarness>(); }
    void cleanup()
    {
        qunsetenv("PORTAL_SYSTEM_VERSION");
        m_harness.reset();
    }

    void commandLineBeatsEnvironmentBeatsFileBeatsDefault()
    {
        Settings &settings = Settings::instance();
        const QString path = platform::AppHome::root() + QStringLiteral("/settings.ini");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("system-version=7.1\nscreen=375x667\n");
        file.close();
        settings.loadFile(path);

        QCOMPARE(settings.value(QStringLiteral("screen"), QStringLiteral("320x568")), QStringLiteral("375x667"));
        QCOMPARE(settings.value(QStringLiteral("system-version"), QStringLiteral("8.0")), QStringLiteral("7.1"));
        qputenv("PORTAL_SYSTEM_VERSION", "7.0");
        QCOMPARE(settings.value(QStringLiteral("system-version")), QStringLiteral("7.0"));
        settings.setCommandLineValue(QStringLiteral("system-version"), QStringLiteral("9.0"));
        QCOMPARE(settings.value(QStringLiteral("system-version")), QStringLiteral("9.0"));
        QCOMPARE(settings.value(QStringLiteral("absent"), QStringLiteral("fallback")), QStringLiteral("fallback"));
        QCOMPARE(Settings::environmentName(QStringLiteral("portal-url")), QStringLiteral("PORTAL_PORTAL_URL"));
    }

    void appHomeHasTheDeviceFolders()
    {
        for (const QString &folder : {platform::AppHome::documentsPath(), platform::AppHome::cachesPath(), platform::AppHome::tmpPath()})
            QVERIFY2(QDir(folder).exists(), qPrintable(folder));
        QVERIFY(platform::AppHome::documentsPath().startsWith(m_harness->homePath()));
    }

private:
    std::unique_ptr<TestHarness> m_harness;
};

PORTAL_TEST(SettingsTest)
#include "SettingsTest.moc"
