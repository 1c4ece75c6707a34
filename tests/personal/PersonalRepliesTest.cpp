/*
 * Feeds raw reply bodies to the readers of the personal replies and compares what they make of
 * them with one line of text. For four of the readers the result is a variant of reply or Failure,
 * which described() flattens to either the reply's fields joined by "|" or the name of the
 * failure's reason, so good and bad replies share one expected column. The message list's reader
 * gives no failure to describe, and its test joins the listed messages directly. Together the rows
 * set down which oddities a reader repairs, which it skips and which make it refuse the whole
 * reply.
 */
#include "TestRegistry.h"

#include "personal/AccountReply.h"
#include "personal/FeedListReply.h"
#include "personal/MessageListReply.h"
#include "personal/VersionReply.h"
#include "personal/VersionUpdateReply.h"

#include <QTest>

#include <variant>

namespace {

// A reply as one line: its fields joined by "|", "<nil>" for an absent one, or the failure's
// reason when the text is no reply.
QString field(const std::optional<QString> &value)
{
    // Keeps an absent value apart from an empty one, which prints as nothing between two bars.
    return value.value_or(QStringLiteral("<nil>"));
}

// Callers name Reply explicitly, since it cannot be deduced from a lambda passed as the
// std::function. The order in which that lambda lists the fields is the order of the expected
// text.
template<typename Reply>
QString described(const std::variant<Reply, Failure> &reply, const std::function<QStringList(const Reply &)> &fields)
{
    if (const Failure *failure = std::get_if<Failure>(&reply))
        return Failure::name(failure->reason);
    return fields(std::get<Reply>(reply)).join(QLatin1Char('|'));
}

// Taken from Failure::name(), as described() does, so the expected text follows the reasons' names
// if these change.
const QString errorCode = Failure::name(Failure::Reason::ErrorCode);
const QString unparseable = Failure::name(Failure::Reason::Unparseable);

} // namespace

// Each personal reply read over the quirks the portal's replies have.
class PersonalRepliesTest : public QObject
{
    Q_OBJECT

private slots:
    // accepted|message|loginid|name|phone
    void anAccountReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("read");
        // Read in order: accepted, an empty message, then loginid, name and phone. The absent
        // message is what leaves the two bars after "true" side by side.
        QTest::newRow("a login") << QByteArray(R"({"result":"true","loginid":"13900001111","name":"用户1111","phone":"13900001111"})")
                                 << "true||13900001111|用户1111|13900001111";
        // The account's fields come out empty here, not "<nil>": a reply without them still gives
        // them a value.
        QTest::newRow("a refusal with its message") << QByteArray(R"({"result":"false","message":"验证码错误"})") << "false|验证码错误|||";
        // The account becomes the signed-in user's record: one whose fields are not text (a number
        // is its decimal text) is refused.
        QTest::newRow("result JSON true") << QByteArray(R"({"result":true,"loginid":"a"})") << unparseable;
        // The number is beyond 32 bits, so it has to come through with every digit, not shortened
        // or in exponent form. The missing name stays empty.
        QTest::newRow("numbers sent as numbers") << QByteArray(R"({"result":"true","loginid":13900001111,"phone":13900001111})")
                                                 << "true||13900001111||13900001111";
        // One field of the wrong kind refuses the whole reply, even though the login id is good.
        QTest::newRow("a name sent as a list") << QByteArray(R"({"result":"true","loginid":"a","name":["用户"]})") << unparseable;
        // The JSON escape turns into a control character once parsed, and a name holding one
        // refuses the account.
        QTest::newRow("an escape in a name") << QByteArray("{\"result\":\"true\",\"loginid\":\"a\",\"name\":\"\\u001b[31m用户\"}") << unparseable;
        // A null is read like a field that is not there, in contrast to the list above, which is
        // refused.
        QTest::newRow("a null marker") << QByteArray(R"({"result":"true","loginid":"a","name":null,"message":null})") << "true||a||";
        // The errorCode wins over a result that says "true".
        QTest::newRow("an errorCode reply") << QByteArray(R"({"errorCode":"1","result":"true"})") << errorCode;
        // Valid JSON, but the top level has to be an object.
        QTest::newRow("an array") << QByteArray(R"(["true"])") << unparseable;
        QTest::newRow("broken JSON") << QByteArray("{\"result\": ") << unparseable;
        QTest::newRow("an empty body") << QByteArray() << unparseable;
    }

    void anAccountReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, read);
        QCOMPARE(described<AccountReply>(AccountReply::read(QString::fromUtf8(reply)),
                                         [](const AccountReply &account) {
                                             return QStringList{account.result.accepted ? "true" : "false", account.result.message,
                                                                field(account.account.loginid), field(account.account.name),
                                                                field(account.account.phone)};
                                         }),
                 read);
    }

    // The opinions' contents in order.
    void aFeedbackPage_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("read");
        // The second opinion's numeric createtime does no harm to it; the printed line holds
        // contents alone.
        QTest::newRow("two opinions") << QByteArray(R"({"infolist":[{"content":"一"},{"content":"二","createtime":1765520000123}]})") << "一|二";
        // A missing infolist, or one that is no array, is an empty page and not a failure, so the
        // expected text is empty instead of a reason.
        QTest::newRow("no infolist") << QByteArray(R"({"result":"ok"})") << "";
        QTest::newRow("infolist not an array") << QByteArray(R"({"infolist":"none"})") << "";
        // Unlike the account's reader, this one drops the element it cannot use and keeps the
        // rest.
        QTest::newRow("an opinion that is no object") << QByteArray(R"({"infolist":[7,{"content":"二"}]})") << "二";
        QTest::newRow("an opinion with a NUL") << QByteArray(R"({"infolist":[{"content":"一\u0000"},{"content":"二\n三"}]})") << "二\n三";
        QTest::newRow("an errorCode reply") << QByteArray(R"({"errorCode":"1","infolist":[{"content":"一"}]})") << errorCode;
        QTest::newRow("an array") << QByteArray(R"([{"content":"一"}])") << unparseable;
        QTest::newRow("an empty body") << QByteArray() << unparseable;
    }

    void aFeedbackPage()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, read);
        QCOMPARE(described<FeedListReply>(FeedListReply::read(QString::fromUtf8(reply)),
                                          [](const FeedListReply &page) {
                                              QStringList contents;
                                              for (const QVariantMap &opinion : page.infolist)
                                                  contents.append(opinion.value(QStringLiteral("content")).toString());
                                              return contents;
                                          }),
                 read);
    }

    // hasnew|newversion|downloadurl
    void aVersionReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("read");
        // The version comes from inside updatemsg, the download address from the top level of the
        // reply.
        QTest::newRow("an update") << QByteArray(R"({"hasnew":"1","updatemsg":{"newversion":"V2.0"},"downloadurl":"d.apk"})")
                                   << "1|V2.0|d.apk";
        // The number 1 is read as the text "1". Without updatemsg the version prints as empty.
        QTest::newRow("hasnew a number") << QByteArray(R"({"hasnew":1,"downloadurl":"d.apk"})") << "1||d.apk";
        // A number passes as text but a boolean does not, and it refuses the reply.
        QTest::newRow("hasnew false") << QByteArray(R"({"hasnew":false,"downloadurl":"d.apk"})") << unparseable;
        // Here null leaves hasnew absent, whereas the missing download address is an empty string;
        // hence "<nil>" in one place and nothing in the other.
        QTest::newRow("hasnew a null marker") << QByteArray(R"({"hasnew":null})") << "<nil>||";
        // A plain text in place of the updatemsg object refuses the whole reply; leaving updatemsg
        // out, as above, does not.
        QTest::newRow("updatemsg not an object") << QByteArray(R"({"hasnew":"2","updatemsg":"V2.0"})") << unparseable;
        QTest::newRow("a download address sent as a number") << QByteArray(R"({"hasnew":"0","downloadurl":12})") << "0||12";
        QTest::newRow("a download address sent as an object") << QByteArray(R"({"hasnew":"0","downloadurl":{"u":"d.apk"}})") << unparseable;
        QTest::newRow("an errorCode reply") << QByteArray(R"({"errorCode":"1","hasnew":"2"})") << errorCode;
        QTest::newRow("not JSON") << QByteArray("<html>升级维护中</html>") << unparseable;
        QTest::newRow("an empty body") << QByteArray() << unparseable;
    }

    void aVersionReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, read);
        QCOMPARE(described<VersionReply>(VersionReply::read(QString::fromUtf8(reply)),
                                         [](const VersionReply &version) {
                                             return QStringList{field(version.hasnew),
                                                                version.updatemsg.value(QStringLiteral("newversion")).toString(),
                                                                version.downloadurl};
                                         }),
                 read);
    }

    // hasnew|downloadurl|prompt: text that is no JSON object brings no news.
    void anOlderVersionReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("read");
        // In this older form the download address sits inside updatemsg, beside the prompt, and
        // hasnew is the text "true" or "false".
        QTest::newRow("news") << QByteArray(R"({"hasnew":"true","updatemsg":{"prompt":"请升级。","downloadurl":"d.apk"}})")
                              << "true|d.apk|请升级。";
        QTest::newRow("no news") << QByteArray(R"({"hasnew":"false","updatemsg":{"downloadurl":"d.apk"}})") << "false|d.apk|";
        // The boolean true does not count as the text "true", so it reads as no news and not as a
        // failure.
        QTest::newRow("hasnew JSON true") << QByteArray(R"({"hasnew":true})") << "false|<nil>|";
        // An empty address is treated like a null or missing one, so whoever uses the reply has a
        // single case to test for.
        QTest::newRow("an empty download address") << QByteArray(R"({"hasnew":"true","updatemsg":{"downloadurl":""}})") << "true|<nil>|";
        QTest::newRow("a null download address") << QByteArray(R"({"hasnew":"true","updatemsg":{"downloadurl":null}})") << "true|<nil>|";
        // Of the replies in this table only this one becomes a failure; the unreadable ones below
        // give an ordinary reply without news.
        QTest::newRow("an errorCode reply") << QByteArray(R"({"errorCode":"1","hasnew":"true"})") << errorCode;
        QTest::newRow("not JSON") << QByteArray("<html>升级维护中</html>") << "false|<nil>|";
        QTest::newRow("an array") << QByteArray(R"(["true"])") << "false|<nil>|";
    }

    void anOlderVersionReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, read);
        QCOMPARE(described<VersionUpdateReply>(VersionUpdateReply::read(QString::fromUtf8(reply)),
                                               [](const VersionUpdateReply &update) {
                                                   return QStringList{update.hasnew ? "true" : "false", field(update.downloadurl), update.prompt};
                                               }),
                 read);
    }

    // Each listed message as id/time/title.
    void aMessageListReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("read");
        // The second message has neither time nor title and is still listed, with both absent.
        QTest::newRow("objects of an array") << QByteArray(R"([{"titleId":"a","time":"T1","titleText":"甲"},{"titleId":"b"}])")
                                             << "a/T1/甲|b/<nil>/<nil>";
        // Numbers become their decimal text, the long time with all its digits.
        QTest::newRow("numbers sent as numbers") << QByteArray(R"([{"titleId":7,"time":1797040800000}])") << "7/1797040800000/<nil>";
        // An id is not required for a message to be listed.
        QTest::newRow("an item without an id") << QByteArray(R"([{"titleText":"无编号"}])") << "<nil>/<nil>/无编号";
        QTest::newRow("a null marker") << QByteArray(R"([{"titleId":"a","titleText":null}])") << "a/<nil>/<nil>";
        QTest::newRow("elements that are no object") << QByteArray(R"([7,"a",{"titleId":"c"}])") << "c/<nil>/<nil>";
        // A title that is no text, or one with a control character, drops its whole message, so c
        // alone is left of three.
        QTest::newRow("a title that is a list, one with U+0001") << QByteArray(R"([{"titleId":"a","titleText":["甲"]},{"titleId":"b","titleText":"乙\u0001"},{"titleId":"c"}])")
                                                                  << "c/<nil>/<nil>";
        // The reader lists messages from a top-level array; grouped ones inside an object give an
        // empty list.
        QTest::newRow("the portal's groups") << QByteArray(R"({"resource":[{"flag":"f","resourcetitle":[{"titleid":"1"}]}]})") << "";
        // No failure is reported here, in contrast to the other readers: an errorCode, broken JSON
        // and an empty body all end as an empty list.
        QTest::newRow("an errorCode reply") << QByteArray(R"({"errorCode":"1"})") << "";
        QTest::newRow("broken JSON") << QByteArray("[{\"titleId\": ") << "";
        QTest::newRow("an empty body") << QByteArray() << "";
    }

    void aMessageListReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, read);
        QStringList messages;
        // The reply is used without going through described(), as there is no variant to unpack;
        // the messages keep the order of the array.
        for (const TitleEntity &message : MessageListReply::read(QString::fromUtf8(reply)).listed)
            messages.append(QStringList{field(message.strInfoId), field(message.strInfoTime), field(message.strInfoTitle)}.join('/'));
        QCOMPARE(messages.join(QLatin1Char('|')), read);
    }
};

PORTAL_TEST(PersonalRepliesTest)
#include "PersonalRepliesTest.moc"
