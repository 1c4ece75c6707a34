#include "HarnessTest.h"
#include "TestRegistry.h"

#include "platform/core/Device.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Values.h"
#include "util/ArrayUtil.h"
#include "util/CommonUtil.h"
#include "util/FileUtil.h"
#include "util/JsonUtil.h"
#include "util/MessageManager.h"
#include "util/StringUtil.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

using platform::Values;

// A record type for the JSON-to-object helpers.
class SampleRecord : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QVariant count MEMBER count)
public:
    Q_INVOKABLE SampleRecord() = default;
    QString name;
    QVariant count;
};

// The base library's helpers: text, arrays, files, colours, JSON and the observer registry.
class BaseLibraryTest : public HarnessTest
{
    Q_OBJECT

private slots:
    void emptyTestCoversEveryKindOfEmpty_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("needTrim");
        QTest::addColumn<bool>("empty");
        QTest::newRow("nil") << QVariant() << false << true;
        QTest::newRow("null marker") << Values::nullMarker() << false << true;
        QTest::newRow("empty text") << QVariant(QString()) << false << true;
        QTest::newRow("blank, trimmed") << QVariant(QStringLiteral(" \t\n")) << true << true;
        QTest::newRow("blank, untrimmed") << QVariant(QStringLiteral(" \t\n")) << false << false;
        QTest::newRow("ideographic space, trimmed") << QVariant(QStringLiteral("\u3000")) << true << true;
        QTest::newRow("text") << QVariant(QStringLiteral(" a ")) << true << false;
        QTest::newRow("number") << QVariant(0) << true << false;
    }

    void emptyTestCoversEveryKindOfEmpty()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, needTrim);
        QFETCH(bool, empty);
        QCOMPARE(StringUtil::isEmpty(value, needTrim), empty);
    }

    void colourFromHexText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        const QColor grey(46, 48, 49);
        const QColor transparent(0, 0, 0, 0);
        QTest::newRow("hash") << "#2e3031" << grey;
        QTest::newRow("blanks around") << "  2E3031 \n" << grey;
        QTest::newRow("0x") << "0x2e3031" << grey;
        QTest::newRow("0X and hash") << "0X#2E3031" << grey;
        QTest::newRow("letter stops the pair") << "12345G" << QColor(0x12, 0x34, 0x5);
        QTest::newRow("unreadable pair") << "GG0000" << QColor(0, 0, 0);
        QTest::newRow("three digits") << "FFF" << transparent;
        QTest::newRow("eight digits") << "#12345678" << transparent;
        QTest::newRow("empty") << "" << transparent;
    }

    void colourFromHexText()
    {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QCOMPARE(CommonUtil::colorWithHexString(text).rgba(), colour.rgba());
    }

    void textSearchesAndEdits()
    {
        QCOMPARE(StringUtil::indexOf(QStringLiteral("abcabc"), QStringLiteral("c")), 2);
        QCOMPARE(StringUtil::lastIndexOf(QStringLiteral("abcabc"), QStringLiteral("c")), 5);
        QCOMPARE(StringUtil::indexOf(QStringLiteral("abc"), QStringLiteral("x")), -1);
        QCOMPARE(StringUtil::indexOf(QString(), QStringLiteral("a")), -1);
        QVERIFY(StringUtil::isContain(QStringLiteral("新闻中心"), QStringLiteral("中心")));
        QVERIFY(!StringUtil::isContain(QStringLiteral("abc"), QString()));
        QVERIFY(StringUtil::startWith(QStringLiteral("http://x"), QStringLiteral("http")));
        QVERIFY(!StringUtil::startWith(QStringLiteral("xhttp"), QStringLiteral("http")));
        QVERIFY(StringUtil::endWith(QStringLiteral("a.jpg"), QStringLiteral(".jpg")));
        QVERIFY(StringUtil::trim(QString()).isNull());
        QCOMPARE(StringUtil::trim(QStringLiteral(" \n标题\t")), QStringLiteral("标题"));
        QVERIFY(StringUtil::replace(QString(), QStringLiteral("a"), QStringLiteral("b")).isNull());
        QCOMPARE(StringUtil::replace(QStringLiteral("source/a/source"), QStringLiteral("source"), QStringLiteral("mini")),
                 QStringLiteral("mini/a/mini"));
        QCOMPARE(StringUtil::escapeSql(QStringLiteral("O'Brien")), QStringLiteral("O''Brien"));
        QCOMPARE(StringUtil::encodeURI(QStringLiteral("a b/中?")), QStringLiteral("a%20b%2F%E4%B8%AD%3F"));
        QCOMPARE(StringUtil::uuidString().size(), 32);
        QCOMPARE(StringUtil::base64ToString(StringUtil::stringToBase64(QStringLiteral("门户"))), std::optional<QString>(QStringLiteral("门户")));
        QVERIFY(!StringUtil::base64ToString(QStringLiteral("/w==")).has_value());
    }

    void arrays()
    {
        QCOMPARE(ArrayUtil::splitString(QStringLiteral("a;b;"), QStringLiteral(";")),
                 std::optional<QStringList>(QStringList{QStringLiteral("a"), QStringLiteral("b"), QString()}));
        QCOMPARE(ArrayUtil::splitString(QStringLiteral("ab"), QStringLiteral(";")), std::optional<QStringList>(QStringList{QStringLiteral("ab")}));
        QVERIFY(!ArrayUtil::splitString(QString(), QStringLiteral(";")).has_value());
        QCOMPARE(ArrayUtil::sort({3, 1, 3, 2}), (QVariantList{1, 2, 3}));
        QCOMPARE(ArrayUtil::reverse({1, 2, 3}), (QVariantList{3, 2, 1}));
        QCOMPARE(ArrayUtil::indexOf({1, 2, 1}, 1), 0);
        QCOMPARE(ArrayUtil::lastIndexOf({1, 2, 1}, 1), 2);
        QCOMPARE(ArrayUtil::indexOf({1, 2}, 5), -1);
        QVERIFY(!ArrayUtil::lastObject({}).isValid());
    }

    void filesAndFolders()
    {
        const QString caches = StringUtil::getCachePath();
        const QString file = caches + QStringLiteral("/x/y/file.html");
        QVERIFY(FileUtil::createFile(file, "<p>一</p>"));
        QVERIFY(QFileInfo(caches + QStringLiteral("/x/y")).isDir());
        QCOMPARE(FileUtil::readFileToString(file), std::optional<QString>(QStringLiteral("<p>一</p>")));

        const QString target = caches + QStringLiteral("/copy/file.html");
        QVERIFY(FileUtil::createFile(target, "kept"));
        QVERIFY(!FileUtil::copy(file, target));
        QCOMPARE(FileUtil::readFileToData(target), std::optional<QByteArray>("kept"));

        QVERIFY(FileUtil::writeFile(caches + QStringLiteral("/bin/data.bin"), QByteArray("\xff\xfe", 2)));
        QVERIFY(!FileUtil::readFileToString(caches + QStringLiteral("/bin/data.bin")).has_value());
        QVERIFY(!FileUtil::readFileToString(caches + QStringLiteral("/missing.txt")).has_value());

        // Without an extension the last component becomes a folder of its own.
        QVERIFY(!FileUtil::createFile(caches + QStringLiteral("/noext"), "x"));
        QVERIFY(QFileInfo(caches + QStringLiteral("/noext")).isDir());
        QCOMPARE(FileUtil::listFilesFromPath(caches + QStringLiteral("/x"))->size(), 2);
        QVERIFY(FileUtil::removeFile(caches + QStringLiteral("/x")));
        QVERIFY(!FileUtil::removeFile(caches + QStringLiteral("/x")));
        QVERIFY(!FileUtil::isExsit(QString(), false));
        QCOMPARE(FileUtil::getFileAttribute(target).value(QStringLiteral("size")).toLongLong(), 4);
    }

    void jsonText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("array of numbers") << "[1, 2]" << true << QVariant(QVariantList{1.0, 2.0});
        QTest::newRow("bare letters") << "abc" << false << QVariant();
        QTest::newRow("quoted letters") << "\"abc\"" << true << QVariant(QStringLiteral("abc"));
        QTest::newRow("null") << "null" << true << Values::nullMarker();
        QTest::newRow("null text") << QString() << false << QVariant();
    }

    void jsonText()
    {
        QFETCH(QString, text);
        QFETCH(bool, parses);
        QFETCH(QVariant, value);
        const std::optional<QVariant> parsed = JsonUtil::jsonStringToObject(text);
        QCOMPARE(parsed.has_value(), parses);
        if (parses)
            QCOMPARE(*parsed, value);
    }

    void jsonToObjectsAndBack()
    {
        const std::optional<QVariant> objects =
            JsonUtil::jsonStringToObject(QStringLiteral("[{\"name\":\"甲\",\"count\":2},{\"name\":\"乙\"}]"), SampleRecord::staticMetaObject);
        QVERIFY(objects);
        const QVariantList list = objects->toList();
        QCOMPARE(list.size(), 2);
        std::unique_ptr<QObject> first(list.at(0).value<QObject *>());
        std::unique_ptr<QObject> second(list.at(1).value<QObject *>());
        QCOMPARE(static_cast<SampleRecord *>(first.get())->name, QStringLiteral("甲"));
        QCOMPARE(static_cast<SampleRecord *>(first.get())->count.toInt(), 2);
        const std::optional<QString> json = JsonUtil::objectToJsonString(first.get(), {QStringLiteral("name")});
        QVERIFY(json);
        QCOMPARE(JsonUtil::jsonStringToObject(*json), std::optional<QVariant>(QVariantMap{{QStringLiteral("name"), QStringLiteral("甲")}}));
        QVERIFY(!JsonUtil::objectToJsonString(first.get(), {QStringLiteral("missing")}));
        QVERIFY(!JsonUtil::jsonStringToObject(QStringLiteral("3"), SampleRecord::staticMetaObject));
    }

    void oneObserverPerName()
    {
        int firstCalls = 0;
        int secondCalls = 0;
        const QString name = QStringLiteral("utilTestMessage");
        // The registry is the process's: a case that stops early must not leave it a call into
        // its frame.
        const auto deregister = qScopeGuard([&name] { MessageManager::deRegistMessage(name); });
        MessageManager::registMessage(name, std::make_shared<QObject>(), [&](const platform::Notification &) { ++firstCalls; });
        MessageManager::registMessage(name, std::make_shared<QObject>(), [&](const platform::Notification &) { ++secondCalls; });
        MessageManager::registMessage(QStringLiteral(" "), std::make_shared<QObject>(), [&](const platform::Notification &) { ++firstCalls; });
        platform::NotificationCenter::defaultCenter().postNotificationName(name);
        QCOMPARE(firstCalls, 0);
        QCOMPARE(secondCalls, 1);
        QVERIFY(!MessageManager::registMessages().contains(QStringLiteral(" ")));
        MessageManager::deRegistMessage(name);
        platform::NotificationCenter::defaultCenter().postNotificationName(name);
        QCOMPARE(secondCalls, 1);
        QVERIFY(MessageManager::registMessages().isEmpty());
    }

    void localMessagesAreScheduledAndCancelled()
    {
        platform::Device::currentDevice().reset();
        const QDateTime fire = QDateTime::currentDateTime().addSecs(3600);
        MessageManager::createLocalMessage(QStringLiteral("提醒"), fire, 3, 2, {{QStringLiteral("id"), QStringLiteral("9")}});
        const QList<platform::LocalNotification> scheduled = platform::Device::currentDevice().scheduledLocalNotifications();
        QCOMPARE(scheduled.size(), 1);
        QCOMPARE(scheduled.first().repeatInterval, platform::LocalNotification::RepeatInterval::Day);
        QCOMPARE(scheduled.first().applicationIconBadgeNumber, 2);
        QVERIFY(!scheduled.first().hasAction);
        MessageManager::removeAllLocalMessages();
        QVERIFY(platform::Device::currentDevice().scheduledLocalNotifications().isEmpty());
    }
};

PORTAL_TEST(BaseLibraryTest)
#include "BaseLibraryTest.moc"
