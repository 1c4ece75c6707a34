#include "HarnessTest.h"
#include "TestRegistry.h"

#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/PropertyList.h"
#include "platform/core/UserDefaults.h"
#include "platform/core/Values.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

using platform::UserDefaults;

class UserDefaultsTest : public HarnessTest
{
    Q_OBJECT

private slots:
    void valuesSurviveARestart()
    {
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        defaults.setObject(QStringLiteral("8675"), QStringLiteral("code"));
        defaults.setFloat(0.35f, QStringLiteral("brightnessValue"));
        defaults.setInteger(-12, QStringLiteral("count"));
        defaults.setBool(true, QStringLiteral("guided"));
        defaults.setDouble(116.404, QStringLiteral("longitude"));
        defaults.setObject(QVariantMap{{QStringLiteral("webid"), QStringLiteral("3")}, {QStringLiteral("webname"), QStringLiteral("国土")}},
                           QStringLiteral("webInfo"));

        // A new process reads the same file afresh.
        const UserDefaults restarted(UserDefaults::standardPath());
        QCOMPARE(restarted.stringForKey(QStringLiteral("code")), std::optional<QString>(QStringLiteral("8675")));
        QCOMPARE(restarted.floatForKey(QStringLiteral("brightnessValue")), 0.35f);
        QCOMPARE(restarted.integerForKey(QStringLiteral("count")), -12);
        QVERIFY(restarted.boolForKey(QStringLiteral("guided")));
        QCOMPARE(restarted.doubleForKey(QStringLiteral("longitude")), 116.404);
        QCOMPARE(restarted.objectForKey(QStringLiteral("webInfo")).toMap().value(QStringLiteral("webname")).toString(),
                 QStringLiteral("国土"));

        UserDefaults::resetStandardUserDefaults();
        QCOMPARE(UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("code")),
                 std::optional<QString>(QStringLiteral("8675")));
    }

    // The application names its bundle at launch; until then the program's name stands for it.
    void fileIsAnXmlPropertyListNamedAfterTheBundle_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("named by the application") << "cn.example.test" << "cn.example.test.plist";
        QTest::newRow("not named") << "" << QCoreApplication::applicationName() + QStringLiteral(".plist");
    }
    void fileIsAnXmlPropertyListNamedAfterTheBundle()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, fileName);
        platform::Bundle::setBundleIdentifier(identifier);
        const QString path = platform::AppHome::libraryPath() + QStringLiteral("/Preferences/") + fileName;
        const QString standardPath = UserDefaults::standardPath();
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("1"), QStringLiteral("cityid"));
        platform::Bundle::setBundleIdentifier({});
        QCOMPARE(standardPath, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray xml = file.readAll();
        QVERIFY(xml.startsWith("<?xml"));
        QVERIFY(xml.contains("<key>cityid</key>"));
    }

    void typedReadsConvert_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<qint64>("integer");
        QTest::addColumn<double>("real");
        QTest::addColumn<bool>("flag");
        QTest::newRow("missing") << QVariant() << std::optional<QString>() << qint64(0) << 0.0 << false;
        QTest::newRow("empty text") << QVariant(QString()) << std::optional<QString>(QString()) << qint64(0) << 0.0 << false;
        QTest::newRow("numeric text") << QVariant(QStringLiteral(" 12.5kb")) << std::optional<QString>(QStringLiteral(" 12.5kb"))
                                      << qint64(12) << 12.5 << true;
        QTest::newRow("yes text") << QVariant(QStringLiteral("YES")) << std::optional<QString>(QStringLiteral("YES")) << qint64(0)
                                  << 0.0 << true;
        QTest::newRow("zero text") << QVariant(QStringLiteral("-00")) << std::optional<QString>(QStringLiteral("-00")) << qint64(0)
                                   << 0.0 << false;
        QTest::newRow("integer") << QVariant(7) << std::optional<QString>(QStringLiteral("7")) << qint64(7) << 7.0 << true;
        QTest::newRow("fraction") << QVariant(0.75) << std::optional<QString>(QStringLiteral("0.75")) << qint64(0) << 0.75 << true;
        QTest::newRow("flag") << QVariant(true) << std::optional<QString>(QStringLiteral("1")) << qint64(1) << 1.0 << true;
        QTest::newRow("array") << QVariant(QVariantList{1}) << std::optional<QString>() << qint64(0) << 0.0 << false;
    }

    void typedReadsConvert()
    {
        QFETCH(QVariant, stored);
        QFETCH(std::optional<QString>, text);
        QFETCH(qint64, integer);
        QFETCH(double, real);
        QFETCH(bool, flag);
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        QVERIFY(defaults.setObject(stored, QStringLiteral("value")));
        const UserDefaults reread(defaults.path());
        QCOMPARE(reread.stringForKey(QStringLiteral("value")), text);
        QCOMPARE(reread.integerForKey(QStringLiteral("value")), integer);
        QCOMPARE(reread.doubleForKey(QStringLiteral("value")), real);
        QCOMPARE(reread.boolForKey(QStringLiteral("value")), flag);
    }

    void removingAndRefusingLeaveTheFileRight()
    {
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        defaults.setObject(QStringLiteral("a"), QStringLiteral("keep"));
        defaults.setObject(QStringLiteral("b"), QStringLiteral("drop"));
        defaults.removeObjectForKey(QStringLiteral("drop"));
        QTest::ignoreMessage(QtWarningMsg, "UserDefaults: refused a value of type std::nullptr_t");
        QVERIFY(!defaults.setObject(platform::Values::nullMarker(), QStringLiteral("keep")));
        defaults.setObject(QVariant(), QStringLiteral("absent"));
        QVERIFY(defaults.synchronize());
        const QVariantMap stored = platform::PropertyList::read(defaults.path())->toMap();
        QCOMPARE(stored, (QVariantMap{{QStringLiteral("keep"), QStringLiteral("a")}}));
    }

    void corruptFileReadsAsEmpty_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("garbage") << QByteArray("\x01\x02 not a plist");
        QTest::newRow("cut xml") << QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>code</key>");
        QTest::newRow("array at top") << platform::PropertyList::toXml(QVariantList{QStringLiteral("x")});
    }

    void corruptFileReadsAsEmpty()
    {
        QFETCH(QByteArray, contents);
        const QString path = platform::AppHome::libraryPath() + QStringLiteral("/Preferences/broken.plist");
        QVERIFY(QDir().mkpath(platform::AppHome::libraryPath() + QStringLiteral("/Preferences")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();

        UserDefaults defaults(path);
        QVERIFY(defaults.dictionaryRepresentation().isEmpty());
        defaults.setInteger(2, QStringLiteral("fontSize"));
        QCOMPARE(UserDefaults(path).integerForKey(QStringLiteral("fontSize")), 2);
    }
};

PORTAL_TEST(UserDefaultsTest)
#include "UserDefaultsTest.moc"
