/*
 * Checks the shared helpers: relative times, the millisecond clock, phone and e-mail checks, the
 * parameters added to a request, the device dictionary, MD5, label heights and position. Time is
 * held still by replacing the clock's source, so ages can be tested to the millisecond. The clock
 * and location sources are static and outlive a test object, so cleanup() puts them back before
 * the base class clears up. The posting test sends a real request to the harness's portal and
 * reads back what arrived.
 */
#include "HarnessTest.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "platform/core/Device.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/Font.h"
#include "util/Clock.h"
#include "util/PentharUtil.h"

#include <QDateTime>
#include <QTest>

namespace {
// A fixed "now": 2014-12-15 08:00:00 UTC.
constexpr qint64 nowMs = Q_INT64_C(1418630400000);
} // namespace

// The common request parameters and the shared helpers.
class PentharUtilTest : public HarnessTest
{
    Q_OBJECT

private slots:
    // The base class sets up first, then the clock is fixed. The source returns seconds as a
    // double, so the constant is divided by 1000.0 and becomes 1418630400.0.
    void init()
    {
        HarnessTest::init();
        Clock::setSource([] { return static_cast<double>(nowMs) / 1000.0; });
    }

    void cleanup()
    {
        Clock::resetSource();
        // Two empty functions remove the sources that the position test installs. Without this,
        // its opening checks for no position could fail on a second run.
        PentharUtil::setLocationSource({}, {});
        HarnessTest::cleanup();
    }

    // The rows sit on both sides of each change of wording. Units are cut off, not rounded: 2 min
    // 59 s is 179 s, and 179 / 60 gives 2. Less than a minute still counts as 1, and a time in the
    // future gets a slightly different wording of its own.
    void relativeTimeAtItsBoundaries_data()
    {
        QTest::addColumn<qint64>("ageMs");
        QTest::addColumn<QString>("text");
        const qint64 second = 1000;
        const qint64 minute = 60 * second;
        const qint64 hour = 60 * minute;
        QTest::newRow("10 s in the future") << -10 * second << "1分钟之前";
        // The cast matters: a plain 0 is an int, and Qt Test insists that a value has exactly the
        // type of its column.
        QTest::newRow("just now") << qint64(0) << "1分钟前";
        QTest::newRow("30 s") << 30 * second << "1分钟前";
        QTest::newRow("2 min 59 s") << 2 * minute + 59 * second << "2分钟前";
        QTest::newRow("59 min 59 s") << 59 * minute + 59 * second << "59分钟前";
        QTest::newRow("exactly 1 h") << hour << "1小时前";
        QTest::newRow("23 h 59 min") << 23 * hour + 59 * minute << "23小时前";
        QTest::newRow("exactly 24 h") << 24 * hour << "昨天";
        // Days are counted as spans of 24 hours, not by the calendar. 47 hours before the fixed
        // time is 13 December 09:00 UTC, two calendar days back, and still reads as yesterday.
        QTest::newRow("47 h") << 47 * hour << "昨天";
        QTest::newRow("exactly 48 h") << 48 * hour << "前天";
        QTest::newRow("71 h 59 min") << 71 * hour + 59 * minute << "前天";
    }

    void relativeTimeAtItsBoundaries()
    {
        QFETCH(qint64, ageMs);
        QFETCH(QString, text);
        QCOMPARE(PentharUtil::stringFromIntervalSinceNow(nowMs - ageMs), text);
    }

    // From 72 hours on, the text is a date. The expected value is worked out in the machine's
    // local zone, as the helper is expected to do, so the test does not depend on where it runs.
    void olderItemsShowTheirLocalDate()
    {
        // The loop variable is 64 bits wide because the last age, 9600 hours, is 34560000000 ms
        // and would overflow a 32-bit int.
        for (const qint64 hours : {72, 80, 24 * 400}) {
            // The extra 999 ms make the stamp end in 001, so dividing by 1000 drops a fraction.
            // For 72 hours, 1418371199001 becomes second 1418371199, one second earlier than the
            // full 72 hours.
            const qint64 stamp = nowMs - hours * 3600 * 1000 - 999;
            const QString expected = QDateTime::fromSecsSinceEpoch(stamp / 1000).toString(QStringLiteral("yyyy-MM-dd"));
            QCOMPARE(PentharUtil::stringFromIntervalSinceNow(stamp), expected);
        }
    }

    void timeNowIsWholeMilliseconds()
    {
        QCOMPARE(PentharUtil::getTimeNow(), QStringLiteral("1418630400000"));
        // The time is rounded, not cut off: 1418630400.0006 s is 1418630400000.6 ms, which must
        // give a last digit of 1.
        Clock::setSource([] { return 1418630400.0006; });
        QCOMPARE(PentharUtil::getTimeNow(), QStringLiteral("1418630400001"));
        // Back on the real clock only the length can be checked: present-day times in milliseconds
        // have 13 digits.
        Clock::resetSource();
        QCOMPARE(PentharUtil::getTimeNow().size(), 13);
    }

    // Length alone does not decide. The 147 and 12 rows have eleven digits and are refused for
    // their prefix, and the rows with a blank or hyphen are eleven characters long but not all
    // digits.
    void mobileNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("138") << "13812345678" << true;
        QTest::newRow("189") << "18912345678" << true;
        QTest::newRow("134 then 9 is only in no pattern") << "13491234567" << true;
        QTest::newRow("12") << "12812345678" << false;
        QTest::newRow("147") << "14712345678" << false;
        QTest::newRow("ten digits") << "1381234567" << false;
        QTest::newRow("twelve digits") << "138123456789" << false;
        QTest::newRow("blank inside") << "138 2345678" << false;
        QTest::newRow("hyphen inside") << "138-2345678" << false;
        QTest::newRow("null text") << QString() << false;
    }

    void mobileNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(PentharUtil::isMobileNumber(text), valid);
    }

    // These rows fix what the check takes, which is narrower than the mail standards in places: a
    // capital letter or a domain without a dot is refused. An address literal in brackets is
    // taken, with each number at most 255.
    void emailAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("dotted name") << "zhang.san@mail.example.cn" << true;
        QTest::newRow("one capital letter") << "Zhang.san@mail.example.cn" << false;
        QTest::newRow("address literal") << "user@[192.168.1.25]" << true;
        QTest::newRow("octet over 255") << "user@[192.168.1.256]" << false;
        // After C++ unescaping, the quoted part holds two backslashes, that is, one escaped
        // backslash as a quoted local part requires.
        QTest::newRow("quoted local part") << "\"zhang\\\\san\"@example.cn" << true;
        QTest::newRow("blank in quoted local part") << "\"zhang san\"@example.cn" << false;
        QTest::newRow("no dot in domain") << "user@localhost" << false;
        QTest::newRow("label ending in hyphen") << "user@exa-.cn" << false;
        QTest::newRow("two at signs") << "a@b@c.cn" << false;
        QTest::newRow("null text") << QString() << false;
    }

    void emailAddresses()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(PentharUtil::isAvailableEmail(text), valid);
    }

    void commonParametersArePosted_data()
    {
        QTest::addColumn<QVariantMap>("para");
        QTest::addColumn<QString>("siteid");
        QTest::newRow("the callers' dictionary")
            << QVariantMap{{QStringLiteral("siteid"), QStringLiteral("1")}, {QStringLiteral("clienttype"), QStringLiteral("2")},
                           {QStringLiteral("version"), QStringLiteral("1.0")}}
            << "1";
        // Keys are matched with their case. siteId does not supply siteid, and the field is then
        // sent with an empty value instead of being left out, so the list of field names is the
        // same for both rows.
        QTest::newRow("a key spelt otherwise goes out empty")
            << QVariantMap{{QStringLiteral("siteId"), QStringLiteral("1")}, {QStringLiteral("clienttype"), QStringLiteral("2")},
                           {QStringLiteral("version"), QStringLiteral("1.0")}}
            << "";
    }

    void commonParametersArePosted()
    {
        QFETCH(QVariantMap, para);
        QFETCH(QString, siteid);
        const QString path = QStringLiteral("/app/interfaces/version.do");
        bool done = false;
        // The owner is declared after done and so is destroyed first, before the flag that both
        // callbacks write to.
        QObject owner;
        auto *request = new platform::HttpRequest(QUrl(m_harness->portalUrl() + path), &owner);
        // This older value shows that setBaseHttpPara() replaces a field already set. Appending
        // instead would make siteid appear twice in the list of names below.
        request->setPostValue(QStringLiteral("siteid"), QStringLiteral("stale"));
        PentharUtil::setBaseHttpPara(*request, para);
        request->setPostValue(QStringLiteral("flag"), QStringLiteral("f1"));
        // Either result ends the wait. What counts is the post the portal recorded, not how it was
        // answered.
        request->setCompletionBlock([&](const platform::HttpRequest &) { done = true; });
        request->setFailedBlock([&](const platform::HttpRequest &) { done = true; });
        request->startAsynchronous();
        QVERIFY(Touch::waitFor([&] { return done; }, 10000));

        const QList<PostedRequest> posted = m_harness->portal().posted(path);
        QCOMPARE(posted.size(), 1);
        const PostedRequest &sent = posted.first();
        // The order is checked too: the common fields come first and flag, set afterwards, comes
        // last. The uuid is not in the caller's dictionary; it is taken from the device.
        QCOMPARE(sent.fieldNames(), (QStringList{QStringLiteral("siteid"), QStringLiteral("uuid"), QStringLiteral("clienttype"),
                                                 QStringLiteral("version"), QStringLiteral("flag")}));
        QCOMPARE(sent.field(QStringLiteral("siteid")), siteid);
        QCOMPARE(sent.field(QStringLiteral("clienttype")), QStringLiteral("2"));
        QCOMPARE(sent.field(QStringLiteral("version")), QStringLiteral("1.0"));
        const QString uuid = sent.field(QStringLiteral("uuid"));
        QCOMPARE(uuid, platform::Device::currentDevice().identifierForVendor());
        // A UUID in text form has 32 hex digits and 4 hyphens, hence 36 characters.
        QCOMPARE(uuid.size(), 36);
        QCOMPARE(uuid, uuid.toUpper());
    }

    void deviceDictionary()
    {
        const QVariantMap device = PentharUtil::setDecive();
        QCOMPARE(device.value(QStringLiteral("phoneVersion")).toString(),
                 platform::Device::currentDevice().model() + platform::Device::currentDevice().systemVersion());
        QCOMPARE(device.value(QStringLiteral("ip")), QVariant(QString()));
        QCOMPARE(device.value(QStringLiteral("uuid")).toString(), platform::Device::currentDevice().identifierForVendor());
    }

    void digestAndLabelHeights()
    {
        QCOMPARE(PentharUtil::md5(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
        // A character outside ASCII pins down which encoding is hashed; the row with plain letters
        // would pass with several.
        QCOMPARE(PentharUtil::md5(QStringLiteral("中")), QStringLiteral("aed1dfbc31703955e64806b799b67645"));
        QCOMPARE(PentharUtil::calculateHeightOfLabelWithLableText(QString()), 0.0f);
        const QString title = QStringLiteral("山河资源部召开新闻发布会介绍不动产登记工作进展情况");
        const float wide = PentharUtil::calculateHeightOfLabelWithLableText(title);
        // The same title and font size in a width of 100 must wrap onto more lines and so come out
        // taller than with the default width.
        const float narrow = PentharUtil::calculateHeightOfLabelWithLableText(title, platform::Font::systemFontOfSize(16), QSizeF(100, 500));
        QVERIFY(wide > 0);
        QVERIFY(narrow > wide);
        // The height of the given size is an upper limit: text that needs more room is still
        // reported as 30 at most.
        QVERIFY(PentharUtil::calculateHeightOfLabelWithLableText(title, platform::Font::systemFontOfSize(16), QSizeF(100, 30)) <= 30);
    }

    void positionAndCityComeFromTheApplication()
    {
        // With no source installed, the latitude is 0.0 and the city has no value. The same
        // getters must then follow the installed functions.
        QCOMPARE(PentharUtil::getTheLatitudeAndLongitude().latitude, 0.0);
        QVERIFY(!PentharUtil::getLocationCity().has_value());
        PentharUtil::setLocationSource([] { return PentharUtil::Position{39.9, 116.4}; }, [] { return std::optional<QString>(QStringLiteral("北京市")); });
        QCOMPARE(PentharUtil::getTheLatitudeAndLongitude().longitude, 116.4);
        QCOMPARE(PentharUtil::getLocationCity(), std::optional<QString>(QStringLiteral("北京市")));
    }
};

PORTAL_TEST(PentharUtilTest)
#include "PentharUtilTest.moc"
