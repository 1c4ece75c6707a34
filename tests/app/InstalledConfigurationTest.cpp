#include "TestHarness.h"
#include "TestRegistry.h"

#include "platform/core/Bundle.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Settings.h"
#include "util/ServerAddresses.h"

#include <QTest>

using platform::Settings;

// What the client installs and how it finds its servers.
class InstalledConfigurationTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_harness = std::make_unique<TestHarness>(); }
    void cleanup() { m_harness.reset(); }

    void serverAddressesComeFromSettings()
    {
        Settings::instance().setCommandLineValue(QStringLiteral("portal-url"), QStringLiteral("http://127.0.0.1:9/"));
        Settings::instance().setCommandLineValue(QStringLiteral("lookup-url"), QString());
        QCOMPARE(ServerAddresses::portalInterface(QStringLiteral("first.do")),
                 QStringLiteral("http://127.0.0.1:9/app/interfaces/first.do"));
        QCOMPARE(ServerAddresses::lookup(), QStringLiteral("http://127.0.0.1:9"));
    }

    void bundleFindsResourcesByNameAndType()
    {
        const QString path = platform::Bundle::pathForResource(QStringLiteral("dbconfig"), QStringLiteral("plist"));
        QVERIFY(!path.isEmpty());
        QCOMPARE(platform::PropertyList::read(path)->toMap().value(QStringLiteral("dbname")).toString(), QStringLiteral("portal"));
        QVERIFY(platform::Bundle::pathForResource(QStringLiteral("dbconfig"), QStringLiteral("txt")).isEmpty());
        QVERIFY(platform::Bundle::contentsOfResource(QStringLiteral("missing"), QStringLiteral("plist")).isEmpty());
    }

private:
    std::unique_ptr<TestHarness> m_harness;
};

PORTAL_TEST(InstalledConfigurationTest)
#include "InstalledConfigurationTest.moc"
