#include "TestHarness.h"
#include "TestRegistry.h"

#include "platform/core/AppHome.h"
#include "platform/core/PropertyList.h"

#include <QDateTime>
#include <QFile>
#include <QTest>
#include <QTimeZone>

using platform::PropertyList;

class PropertyListTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_harness = std::make_unique<TestHarness>(); }
    void cleanup() { m_harness.reset(); }

    void everyTypeRoundTrips()
    {
        const QDateTime when(QDate(2014, 12, 15), QTime(8, 30, 5), QTimeZone::utc());
        const QVariantMap value{
            {QStringLiteral("name"), QStringLiteral("字号 <大>&")},
            {QStringLiteral("count"), 42},
            {QStringLiteral("negative"), -3},
            {QStringLiteral("ratio"), 0.75},
            {QStringLiteral("on"), true},
            {QStringLiteral("off"), false},
            {QStringLiteral("bytes"), QByteArray("\x00\x01\xff", 3)},
            {QStringLiteral("when"), when},
            {QStringLiteral("cities"), QVariantList{QStringLiteral("北京"), QVariantMap{{QStringLiteral("id"), 1}}}},
            {QStringLiteral("empty"), QVariantMap()},
        };
        const QString path = platform::AppHome::documentsPath() + QStringLiteral("/all.plist");
        QVERIFY(PropertyList::write(path, value));
        const QVariantMap read = PropertyList::read(path)->toMap();
        QCOMPARE(read.value(QStringLiteral("name")).toString(), QStringLiteral("字号 <大>&"));
        QCOMPARE(read.value(QStringLiteral("count")).toLongLong(), 42);
        QCOMPARE(read.value(QStringLiteral("negative")).toLongLong(), -3);
        QCOMPARE(read.value(QStringLiteral("ratio")).toDouble(), 0.75);
        QCOMPARE(read.value(QStringLiteral("on")).metaType().id(), QMetaType::Bool);
        QCOMPARE(read.value(QStringLiteral("on")).toBool(), true);
        QCOMPARE(read.value(QStringLiteral("off")).toBool(), false);
        QCOMPARE(read.value(QStringLiteral("bytes")).toByteArray(), QByteArray("\x00\x01\xff", 3));
        QCOMPARE(read.value(QStringLiteral("when")).toDateTime(), when);
        const QVariantList cities = read.value(QStringLiteral("cities")).toList();
        QCOMPARE(cities.first().toString(), QStringLiteral("北京"));
        QCOMPARE(cities.last().toMap().value(QStringLiteral("id")).toLongLong(), 1);
        QCOMPARE(read.value(QStringLiteral("empty")).toMap(), QVariantMap());
    }

    void writeIsXml()
    {
        const QByteArray xml = PropertyList::toXml(QVariantMap{{QStringLiteral("fontSize"), QStringLiteral("16")}});
        QVERIFY(xml.startsWith("<?xml"));
        QVERIFY(xml.contains("<key>fontSize</key>"));
        QVERIFY(xml.contains("<string>16</string>"));
    }

    void unreadableFilesGiveNothing_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("not a plist") << QByteArray("hello, world");
        QTest::newRow("cut xml") << QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key>");
    }

    void unreadableFilesGiveNothing()
    {
        QFETCH(QByteArray, contents);
        const QString path = platform::AppHome::documentsPath() + QStringLiteral("/broken.plist");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
        QVERIFY(!PropertyList::read(path).has_value());
    }

    void missingFileGivesNothing()
    {
        QVERIFY(!PropertyList::read(platform::AppHome::documentsPath() + QStringLiteral("/none.plist")).has_value());
    }

    void writeReplacesTheWholeFile()
    {
        const QString path = platform::AppHome::documentsPath() + QStringLiteral("/replace.plist");
        QVERIFY(PropertyList::write(path, QVariantMap{{QStringLiteral("a"), QStringLiteral("long value long value")}}));
        QVERIFY(PropertyList::write(path, QVariantList{1}));
        QCOMPARE(PropertyList::read(path)->toList().size(), 1);
    }

private:
    std::unique_ptr<TestHarness> m_harness;
};

PORTAL_TEST(PropertyListTest)
#include "PropertyListTest.moc"
