#include "TestHarness.h"
#include "TestRegistry.h"

#include "platform/core/AppHome.h"
#include "platform/core/PropertyList.h"

#include <QDateTime>
#include <QFile>
#include <QTest>
#include <QTimeZone>
#include <QtEndian>

#include <algorithm>

using platform::PropertyList;

namespace {

// A binary property list built byte by byte, its text written as the device writes it: ASCII
// when it is, otherwise UTF-16, where a NUL inside keeps its place. Small lists only: one-byte
// offsets and references.
class BinaryList
{
public:
    int text(const QString &value)
    {
        if (std::all_of(value.cbegin(), value.cend(), [](QChar c) { return c.unicode() > 0 && c.unicode() < 0x80; }))
            return add(marker(0x50, value.size()) + value.toLatin1());
        QByteArray units(value.size() * 2, Qt::Uninitialized);
        qToBigEndian<char16_t>(value.utf16(), value.size(), units.data());
        return add(marker(0x60, value.size()) + units);
    }
    int data(const QByteArray &value) { return add(marker(0x40, value.size()) + value); }
    int array(const QList<int> &items)
    {
        QByteArray object = marker(0xa0, items.size());
        for (int item : items)
            object += char(item);
        return add(object);
    }
    int dictionary(const QList<std::pair<int, int>> &entries)
    {
        QByteArray object = marker(0xd0, entries.size());
        for (const auto &entry : entries)
            object += char(entry.first);
        for (const auto &entry : entries)
            object += char(entry.second);
        return add(object);
    }
    QByteArray bytes(int top) const
    {
        QByteArray out("bplist00");
        QByteArray offsets;
        for (const QByteArray &object : m_objects) {
            offsets += char(out.size());
            out += object;
        }
        const qsizetype offsetTable = out.size();
        out += offsets;
        out += QByteArray(6, '\0');
        out += char(1); // offset size
        out += char(1); // reference size
        for (quint64 value : {quint64(m_objects.size()), quint64(top), quint64(offsetTable)}) {
            QByteArray field(8, '\0');
            qToBigEndian(value, field.data());
            out += field;
        }
        return out;
    }

private:
    static QByteArray marker(int kind, qsizetype count)
    {
        if (count < 15)
            return QByteArray(1, char(kind | count));
        return QByteArray(1, char(kind | 0x0f)) + char(0x10) + char(count);
    }
    int add(const QByteArray &object)
    {
        m_objects.append(object);
        return int(m_objects.size() - 1);
    }

    QList<QByteArray> m_objects;
};

QString withNul(const QString &before, const QString &after)
{
    return before + QChar(u'\0') + after;
}

} // namespace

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

    void nulInsideTextIsRead_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QVariantMap>("expected");
        {
            BinaryList list;
            const int key = list.text(QStringLiteral("名称"));
            const int value = list.text(withNul(QStringLiteral("前"), QStringLiteral("后")));
            QTest::newRow("in a string") << list.bytes(list.dictionary({{key, value}}))
                                         << QVariantMap{{QStringLiteral("名称"), withNul(QStringLiteral("前"), QStringLiteral("后"))}};
        }
        {
            BinaryList list;
            const int key = list.text(withNul(QStringLiteral("键"), QStringLiteral("尾")));
            const int value = list.text(QStringLiteral("值"));
            QTest::newRow("in a key") << list.bytes(list.dictionary({{key, value}}))
                                      << QVariantMap{{withNul(QStringLiteral("键"), QStringLiteral("尾")), QStringLiteral("值")}};
        }
        {
            BinaryList list;
            const int key = list.text(QStringLiteral("城市"));
            const int first = list.text(withNul(QStringLiteral("北"), QStringLiteral("京")));
            const int second = list.text(QStringLiteral("上海"));
            QTest::newRow("in an array's string")
                << list.bytes(list.dictionary({{key, list.array({first, second})}}))
                << QVariantMap{{QStringLiteral("城市"), QVariantList{withNul(QStringLiteral("北"), QStringLiteral("京")), QStringLiteral("上海")}}};
        }
        {
            BinaryList list;
            const int nulKey = list.text(withNul(QStringLiteral("空"), QString()));
            const int emptyText = list.text(QString());
            const int dataKey = list.text(QStringLiteral("无"));
            const int emptyData = list.data(QByteArray());
            QTest::newRow("beside values without content")
                << list.bytes(list.dictionary({{nulKey, emptyText}, {dataKey, emptyData}}))
                << QVariantMap{{withNul(QStringLiteral("空"), QString()), QString()}, {QStringLiteral("无"), QByteArray()}};
        }
    }

    void nulInsideTextIsRead()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QVariantMap, expected);
        const QString path = platform::AppHome::documentsPath() + QStringLiteral("/nul.plist");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
        const std::optional<QVariant> read = PropertyList::read(path);
        QVERIFY(read.has_value());
        QCOMPARE(read->toMap(), expected);
    }

    // XML cannot carry a NUL and libplist would cut the text there: a value holding one in a
    // key or a text, however deep, is refused whole and the file keeps what it held.
    void aNulIsRefusedWhole_data()
    {
        QTest::addColumn<QVariant>("value");
        const QString cut = withNul(QStringLiteral("前"), QStringLiteral("后"));
        QTest::newRow("in a string") << QVariant(QVariantMap{{QStringLiteral("名称"), cut}});
        QTest::newRow("in a key") << QVariant(QVariantMap{{cut, QStringLiteral("值")}});
        QTest::newRow("at the end of a key") << QVariant(QVariantMap{{withNul(QStringLiteral("空"), QString()), 1}});
        QTest::newRow("in an array's string") << QVariant(QVariantList{QStringLiteral("上海"), cut});
        QTest::newRow("in a string list") << QVariant(QStringList{QStringLiteral("上海"), cut});
        QTest::newRow("deep in a dictionary")
            << QVariant(QVariantMap{{QStringLiteral("城市"), QVariantList{QVariantMap{{QStringLiteral("名"), cut}}}}});
    }

    void aNulIsRefusedWhole()
    {
        QFETCH(QVariant, value);
        const QString path = platform::AppHome::documentsPath() + QStringLiteral("/kept.plist");
        const QVariantMap kept{{QStringLiteral("fontSize"), QStringLiteral("16")}};
        QVERIFY(PropertyList::write(path, kept));
        QVERIFY(PropertyList::toXml(value).isEmpty());
        QVERIFY(!PropertyList::write(path, value));
        QCOMPARE(PropertyList::read(path), std::optional<QVariant>(kept));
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
