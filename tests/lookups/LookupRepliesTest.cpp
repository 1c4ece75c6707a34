/*
 * Feeds literal reply texts to the three readers of the lookup server's replies and checks what
 * comes out, with no network or screen involved. A reader returns either its reply or a Failure,
 * and lookupReason folds that into one number, so a data row can state the expected outcome as a
 * plain int. The test functions compare this number first and look at the parsed reply only when
 * the row expects a successful reading. Rows that expect a failure still fill the other columns,
 * but those values go unchecked.
 */
#include "TestRegistry.h"

#include "lookups/HotlineReply.h"
#include "lookups/LookupAccountReply.h"
#include "lookups/LookupPageReply.h"

#include <QTest>

#include <optional>
#include <variant>

// Qt Test keeps column values by their meta type, so the optional types have to be declared before
// addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<QStringList>)

namespace {

// The reason of a reading that failed, -1 for one that read.
template<typename Reply>
int lookupReason(const std::variant<Reply, Failure> &read)
{
    // get_if gives null when the variant holds the reply. The -1 for that case must stay outside
    // the values of Failure::Reason, or a success would look like a failure.
    const Failure *failure = std::get_if<Failure>(&read);
    return failure ? int(failure->reason) : -1;
}

// Has to equal the -1 that lookupReason returns for a reply that read; the two change together.
const int lookupRead = -1;
const int lookupRefused = int(Failure::Reason::ErrorCode);
const int lookupUnreadable = int(Failure::Reason::Unparseable);

} // namespace

// The lookup server's replies read once, each over the quirks real replies have.
class LookupRepliesTest : public QObject
{
    Q_OBJECT

private slots:
    void aLoginReply_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("reason");
        QTest::addColumn<std::optional<QString>>("errorMsg");
        QTest::addColumn<QString>("name");
        QTest::newRow("an account") << R"({"name":"林晓岚","balance":25638.4})" << lookupRead << std::optional<QString>() << "林晓岚";
        // A refusal worded in "errorMsg" still counts as read: the reader passes the text on and
        // leaves the judgement to its caller.
        QTest::newRow("a refusal") << R"({"errorMsg":"账号或密码错误"})" << lookupRead << std::optional<QString>(QStringLiteral("账号或密码错误"))
                                   << "";
        // A null "errorMsg" is not the same as a missing one: the optional is set and holds a null
        // string, and the name beside it does not reach the account. QString compares null and
        // empty as equal, so the row would accept an empty message too.
        QTest::newRow("a null refusal") << R"({"errorMsg":null,"name":"林晓岚"})" << lookupRead << std::optional<QString>(QString()) << "";
        // "errorCode" turns the reply into a failure even though account data comes with it.
        QTest::newRow("an errorCode reply") << R"({"errorCode":"E1","name":"林晓岚"})" << lookupRefused << std::optional<QString>() << "";
        QTest::newRow("an array") << R"([{"name":"林晓岚"}])" << lookupUnreadable << std::optional<QString>() << "";
        QTest::newRow("not JSON") << "<html/>" << lookupUnreadable << std::optional<QString>() << "";
        QTest::newRow("an empty body") << "" << lookupUnreadable << std::optional<QString>() << "";
    }

    void aLoginReply()
    {
        QFETCH(QString, text);
        QFETCH(int, reason);
        QFETCH(std::optional<QString>, errorMsg);
        QFETCH(QString, name);
        const std::variant<LookupAccountReply, Failure> read = LookupAccountReply::read(text);
        QCOMPARE(lookupReason(read), reason);
        // A failed reading holds no reply, and std::get would throw on it, so the expected
        // failures end here.
        if (reason != lookupRead)
            return;
        const LookupAccountReply &reply = std::get<LookupAccountReply>(read);
        QCOMPARE(reply.errorMsg, errorMsg);
        QCOMPARE(reply.account.value(QStringLiteral("name")).toString(), name);
    }

    void aListPage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rowsKey");
        QTest::addColumn<int>("reason");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("from");
        // An id sent as a string and one sent as a number both count as rows.
        QTest::newRow("rows under the key") << R"({"from":"示例","accountinfo":[{"accumulationid":"R1"},{"accumulationid":2}]})"
                                            << "accountinfo" << lookupRead << 2 << "示例";
        // Missing rows and, in the next case, null rows read as an empty page, not as a failure;
        // the other fields are still kept.
        QTest::newRow("an object without the rows") << R"({"from":"示例"})" << "accountinfo" << lookupRead << 0 << "示例";
        QTest::newRow("null rows") << R"({"from":"示例","accountinfo":null})" << "accountinfo" << lookupRead << 0 << "示例";
        // Of the four items only the object becomes a row; the string, the null and the number are
        // dropped, so the count is 1.
        QTest::newRow("items that are no objects") << R"({"accountinfo":[{"a":1},"x",null,3]})" << "accountinfo" << lookupRead << 1 << "";
        // An empty rowsKey asks for a reply that is itself the array of rows.
        QTest::newRow("a bare array") << R"([{"telephoneid":"T001"},{"telephoneid":"T002"}])" << "" << lookupRead << 2 << "";
        QTest::newRow("an empty array") << "[]" << "" << lookupRead << 0 << "";
        QTest::newRow("an object where an array is asked for") << R"({"telephoneid":"T001"})" << "" << lookupUnreadable << 0 << "";
        QTest::newRow("an array where an object is asked for") << R"([{"accumulationid":"R1"}])" << "accountinfo" << lookupUnreadable << 0
                                                               << "";
        // The refusal is found before the shape is judged: another object in place of an array, as
        // two rows above, is unreadable, but this one is refused.
        QTest::newRow("an errorCode reply to a list") << R"({"errorCode":"E1"})" << "" << lookupRefused << 0 << "";
        QTest::newRow("an errorCode reply to a history") << R"({"errorCode":"E1","accountinfo":[{}]})" << "accountinfo" << lookupRefused << 0
                                                         << "";
        QTest::newRow("not JSON") << "{\"accountinfo\"" << "accountinfo" << lookupUnreadable << 0 << "";
        QTest::newRow("an empty body") << "" << "" << lookupUnreadable << 0 << "";
    }

    void aListPage()
    {
        QFETCH(QString, text);
        QFETCH(QString, rowsKey);
        QFETCH(int, reason);
        QFETCH(int, rows);
        QFETCH(QString, from);
        const std::variant<LookupPageReply, Failure> read = LookupPageReply::read(text, rowsKey);
        QCOMPARE(lookupReason(read), reason);
        if (reason != lookupRead)
            return;
        const LookupPageReply &page = std::get<LookupPageReply>(read);
        QCOMPARE(page.rows.size(), rows);
        QCOMPARE(page.fields.value(QStringLiteral("from")).toString(), from);
    }

    void anOrganisation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("reason");
        QTest::addColumn<std::optional<QStringList>>("numbers");
        QTest::addColumn<bool>("empty");
        // The one string is parted at its comma into two numbers.
        QTest::newRow("two numbers") << R"({"telephonename":"热线","telephonenumber":"000-6001-1001,000-6001-1002"})" << lookupRead
                                     << std::optional<QStringList>(QStringList{"000-6001-1001", "000-6001-1002"}) << false;
        QTest::newRow("a number sent as a number") << R"({"telephonenumber":1001})" << lookupRead
                                                   << std::optional<QStringList>(QStringList{"1001"}) << false;
        // An empty string gives a list holding one empty string, while a null or missing number
        // gives no list at all. The rows keep these two cases apart.
        QTest::newRow("an empty number") << R"({"telephonenumber":""})" << lookupRead << std::optional<QStringList>(QStringList{""})
                                         << false;
        QTest::newRow("a null number") << R"({"telephonename":"热线","telephonenumber":null})" << lookupRead << std::optional<QStringList>()
                                       << false;
        QTest::newRow("no number") << R"({"telephonename":"热线"})" << lookupRead << std::optional<QStringList>() << false;
        // An object without members still reads, but is marked empty; a name without a number, as
        // in the row above, is not.
        QTest::newRow("an empty object") << "{}" << lookupRead << std::optional<QStringList>() << true;
        QTest::newRow("an errorCode reply") << R"({"errorCode":"E1"})" << lookupRefused << std::optional<QStringList>() << false;
        QTest::newRow("not JSON") << "<html/>" << lookupUnreadable << std::optional<QStringList>() << false;
        QTest::newRow("an empty body") << "" << lookupUnreadable << std::optional<QStringList>() << false;
    }

    void anOrganisation()
    {
        QFETCH(QString, text);
        QFETCH(int, reason);
        QFETCH(std::optional<QStringList>, numbers);
        QFETCH(bool, empty);
        const std::variant<HotlineReply, Failure> read = HotlineReply::read(text);
        QCOMPARE(lookupReason(read), reason);
        if (reason != lookupRead)
            return;
        const HotlineReply &organisation = std::get<HotlineReply>(read);
        QCOMPARE(organisation.numbers, numbers);
        QCOMPARE(organisation.isEmpty, empty);
    }
};

PORTAL_TEST(LookupRepliesTest)
#include "LookupRepliesTest.moc"
