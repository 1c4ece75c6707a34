/*
 * Feeds literal reply texts to the three reply readers and checks what each makes of them. A
 * reader returns a variant of its reply type or a Failure, and interActiveReason() flattens that
 * to one integer, so a data row can state either outcome in the same column. Each table test
 * compares this reason first and looks into the reply only when the text was read. No server or
 * window takes part.
 */
#include "TestRegistry.h"

#include "letters/DepartmentReply.h"
#include "letters/InterActiveReply.h"
#include "letters/ThingListReply.h"

#include <QTest>

#include <optional>
#include <variant>

// Qt Test keeps column values in its meta-type system, so this type has to be declared before
// aPageOfMatters can use it for a column. The macro must stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The reason of a reading that failed, -1 for one that read.
template<typename Reply>
int interActiveReason(const std::variant<Reply, Failure> &read)
{
    // get_if gives a null pointer when the variant holds the reply, so no exception is involved in
    // telling the two outcomes apart.
    const Failure *failure = std::get_if<Failure>(&read);
    return failure ? int(failure->reason) : -1;
}

// These are the values of the reason column. The expected value for a text that reads must differ
// from every real reason, or a failure could pass as a success.
const int interActiveRead = -1;
const int interActiveRefused = int(Failure::Reason::ErrorCode);
const int interActiveUnreadable = int(Failure::Reason::Unparseable);

} // namespace

// The interaction server's replies read once, each over the quirks real replies have.
class InterActiveRepliesTest : public QObject
{
    Q_OBJECT

private slots:
    void theResultReply_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("transactno");
        QTest::newRow("accepted") << R"({"result":"success","transactno":"201506120009","querycode":"735102"})" << interActiveRead << "success"
                                  << "" << "201506120009";
        // 201506120009 does not fit in 32 bits, and it must come out as the same twelve digits,
        // neither cut short nor in exponent form. The number 1 likewise becomes the text "1".
        QTest::newRow("numbers sent as numbers") << R"({"result":1,"transactno":201506120009})" << interActiveRead << "1" << ""
                                                 << "201506120009";
        QTest::newRow("null message") << R"({"result":"verifyfail","message":null})" << interActiveRead << "verifyfail" << "" << "";
        QTest::newRow("no result") << R"({"message":"忙"})" << interActiveRead << "" << "忙" << "";
        // An errorCode decides the outcome even though the same object says "success".
        QTest::newRow("an errorCode reply") << R"({"errorCode":"1001","result":"success"})" << interActiveRefused << "" << "" << "";
        QTest::newRow("not JSON") << "<html>busy</html>" << interActiveUnreadable << "" << "" << "";
        // The text is valid JSON, but its top level is a list. A reply must be an object, so this
        // counts as unreadable, just as text that is no JSON does.
        QTest::newRow("an array") << R"([{"result":"success"}])" << interActiveUnreadable << "" << "" << "";
        QTest::newRow("an empty body") << "" << interActiveUnreadable << "" << "" << "";
    }

    void theResultReply()
    {
        QFETCH(QString, text);
        QFETCH(int, reason);
        QFETCH(QString, result);
        QFETCH(QString, message);
        QFETCH(QString, transactno);
        const std::variant<InterActiveReply, Failure> read = InterActiveReply::read(text);
        QCOMPARE(interActiveReason(read), reason);
        // For a failed reading the remaining columns are only fillers. std::get on a variant that
        // holds the Failure would throw.
        if (reason != interActiveRead)
            return;
        const InterActiveReply &reply = std::get<InterActiveReply>(read);
        QCOMPARE(reply.result, result);
        QCOMPARE(reply.message, message);
        QCOMPARE(reply.text(QStringLiteral("transactno")), transactno);
    }

    // The login file keeps the object as it came, nulls included.
    void theResultReplyKeepsItsObject()
    {
        const auto read = InterActiveReply::read(R"({"result":"true","logid":"sample","email":null})");
        const InterActiveReply &reply = std::get<InterActiveReply>(read);
        // The null email counts as the third member, so null values are not dropped on reading.
        // text() still turns that null into an empty string.
        QCOMPARE(reply.object.size(), 3);
        QVERIFY(reply.object.contains(QStringLiteral("email")));
        QCOMPARE(reply.text(QStringLiteral("email")), QString());
    }

    void theDepartments_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("reason");
        QTest::addColumn<int>("departments");
        QTest::newRow("two") << R"({"group":[{"groupname":"办公室","groupid":101},{"groupname":"法规处","groupid":"102"}]})" << interActiveRead << 2;
        QTest::newRow("none") << R"({"group":[]})" << interActiveRead << 0;
        // A missing group, a null one and one of the wrong type are read as no departments. They
        // are not failures, so the caller gets an empty list.
        QTest::newRow("no group") << "{}" << interActiveRead << 0;
        QTest::newRow("a null group") << R"({"group":null})" << interActiveRead << 0;
        QTest::newRow("a group that is no list") << R"({"group":"办公室"})" << interActiveRead << 0;
        // The group holds one item here, yet the errorCode takes precedence and the reading is
        // refused.
        QTest::newRow("an errorCode reply") << R"({"errorCode":"500","group":[{}]})" << interActiveRefused << 0;
        QTest::newRow("not JSON") << "<html/>" << interActiveUnreadable << 0;
        QTest::newRow("an empty body") << "" << interActiveUnreadable << 0;
    }

    void theDepartments()
    {
        QFETCH(QString, text);
        QFETCH(int, reason);
        QFETCH(int, departments);
        const std::variant<DepartmentReply, Failure> read = DepartmentReply::read(text);
        QCOMPARE(interActiveReason(read), reason);
        // The count is compared only for a reading that succeeded. The zeros in the failing rows
        // are never looked at.
        if (reason == interActiveRead)
            QCOMPARE(std::get<DepartmentReply>(read).group.size(), departments);
    }

    void aPageOfMatters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("result");
        // An optional keeps "not said" apart from the answer "0": a missing or null hasmore is
        // expected as an empty optional, a numeric 0 as the text "0".
        QTest::addColumn<std::optional<QString>>("hasmore");
        QTest::addColumn<QList<QVariantMap>>("rows");
        // The row expected from the first text. The item there also has a "content" member, which
        // must not appear in the row.
        const QVariantMap whole{{"id", "5000"}, {"title", "关于耕地保护的咨询"}, {"submitdate", "2015-06-12"}, {"state", "已办结"}};
        QTest::newRow("a page") << R"({"result":"1","hasmore":"1","transactlist":[{"id":"5000","title":"关于耕地保护的咨询",)"
                                   R"("submitdate":"2015-06-12","state":"已办结","content":"不取"}]})"
                                << interActiveRead << "1" << std::optional<QString>(QStringLiteral("1")) << QList<QVariantMap>{whole};
        QTest::newRow("numbers sent as numbers") << R"({"result":1,"hasmore":0,"transactlist":[{"id":5000}]})" << interActiveRead << "1"
                                                 << std::optional<QString>(QStringLiteral("0")) << QList<QVariantMap>{{{"id", "5000"}}};
        // A member that is missing stays out of the row, while one that is null is kept as an
        // empty string: there is no "id" key here, but "state" is present and empty.
        QTest::newRow("an item without an id") << R"({"result":"1","transactlist":[{"title":"题","state":null}]})" << interActiveRead << "1"
                                               << std::optional<QString>() << QList<QVariantMap>{{{"title", "题"}, {"state", ""}}};
        QTest::newRow("a null hasmore, no list") << R"({"result":"0","message":"暂无相关办件","hasmore":null})" << interActiveRead << "0"
                                                 << std::optional<QString>() << QList<QVariantMap>{};
        QTest::newRow("an errorCode reply") << R"({"errorCode":"1"})" << interActiveRefused << "" << std::optional<QString>()
                                            << QList<QVariantMap>{};
        // The text breaks off after the first key, so it cannot be parsed at all.
        QTest::newRow("not JSON") << "{\"transactlist\"" << interActiveUnreadable << "" << std::optional<QString>() << QList<QVariantMap>{};
        QTest::newRow("an empty body") << "" << interActiveUnreadable << "" << std::optional<QString>() << QList<QVariantMap>{};
    }

    void aPageOfMatters()
    {
        QFETCH(QString, text);
        QFETCH(int, reason);
        QFETCH(QString, result);
        QFETCH(std::optional<QString>, hasmore);
        QFETCH(QList<QVariantMap>, rows);
        const std::variant<ThingListReply, Failure> read = ThingListReply::read(text);
        QCOMPARE(interActiveReason(read), reason);
        if (reason != interActiveRead)
            return;
        const ThingListReply &page = std::get<ThingListReply>(read);
        QCOMPARE(page.result, result);
        QCOMPARE(page.hasmore, hasmore);
        // Maps are equal only if their keys match too, so a member too many in a row fails this as
        // surely as a wrong value.
        QCOMPARE(page.rows, rows);
    }
};

PORTAL_TEST(InterActiveRepliesTest)
#include "InterActiveRepliesTest.moc"
