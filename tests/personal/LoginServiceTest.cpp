/*
 * Sends registration, login and code requests through LoginService to the test portal, then checks
 * both what was posted and which callback ran. The helpers post() and requestCode() start a
 * request, run the event loop until a callback arrives and return a record of the calls. The tests
 * compare that record with the portal's list of posted requests. A refusal by the portal counts as
 * a success with accepted set to false, while a reply that can't be used goes to the failure
 * callback.
 */
#include "AccountFixtures.h"
#include "ConsoleCapture.h"
#include "DatabaseTest.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "personal/LoginService.h"
#include "util/PentharUtil.h"

#include <QTest>

#include <memory>

using namespace AccountFixtures;

namespace {

// Counts the calls instead of keeping flags, so a callback that runs twice, or a success followed
// by a failure, shows up in the comparisons.
struct AccountOutcome
{
    int successes = 0;
    int failures = 0;
    AccountReply reply;
    Failure failure;
    bool ended() const { return successes + failures > 0; }
};

using Request = void (LoginService::*)(const QVariantMap &, LoginService::Success, LoginService::Failed);

// Runs one request to its end. The LoginService is a temporary that is gone once the call returns,
// while owner lives through both waits, so the reply has to arrive without the service object. The
// outcome is shared because the callbacks hold it as well as the caller. If no callback comes in
// time, both counts stay 0 and the caller's comparison fails.
std::shared_ptr<AccountOutcome> post(Request request, const QVariantMap &params)
{
    auto outcome = std::make_shared<AccountOutcome>();
    QObject owner;
    (LoginService(&owner).*request)(
        params, [outcome](const AccountReply &reply) { ++outcome->successes, outcome->reply = reply; },
        [outcome](const Failure &failure) { ++outcome->failures, outcome->failure = failure; });
    (void)Touch::waitFor([outcome] { return outcome->ended(); }, 10000);
    // Keeps the event loop running a little longer with owner still alive, so that a second
    // callback would be counted.
    QTest::qWait(20);
    return outcome;
}

// Separate from post() because the success callback of this request takes no argument. Only the
// counts are filled; reply and failure keep their defaults.
std::shared_ptr<AccountOutcome> requestCode(const QString &phone)
{
    auto outcome = std::make_shared<AccountOutcome>();
    QObject owner;
    LoginService(&owner).requestCode({{QStringLiteral("phone"), phone}}, [outcome] { ++outcome->successes; },
                               [outcome](const Failure &) { ++outcome->failures; });
    (void)Touch::waitFor([outcome] { return outcome->ended(); }, 10000);
    QTest::qWait(20);
    return outcome;
}

} // namespace

// Lets Failure::Reason be used as a test data column; it has to stand at global scope, ahead of
// the first use.
Q_DECLARE_METATYPE(Failure::Reason)

// The account requests against the sample portal's accounts.
class LoginServiceTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void eachRequestPostsItsFieldsInOrder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("fields");
        // Only the fields special to each request are listed; the four common ones are put in
        // front when comparing.
        QTest::newRow("regist.do") << registPath
                                   << QStringList{"loginid", "password", "type", "phonecode", "name", "phone", "headurl", "extraattrs"};
        QTest::newRow("login.do") << loginPath << QStringList{"loginid", "password", "type"};
        QTest::newRow("sendcode.do") << sendCodePath << QStringList{"phone"};
    }

    void eachRequestPostsItsFieldsInOrder()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, fields);
        // Keys the request does not list stay out; listed ones it lacks go empty.
        const QVariantMap params{{"loginid", "13900001111"}, {"type", "1"}, {"phone", "13900001111"}, {"other", "x"}};
        if (path == registPath)
            post(&LoginService::requestRegistered, params);
        else if (path == loginPath)
            post(&LoginService::requestLogin, params);
        else
            requestCode(QStringLiteral("13900001111"));
        // With nothing posted, value(0) gives a default PostedRequest, so the comparison below
        // fails instead of reading past the end of the list.
        const PostedRequest posted = m_harness->portal().posted(path).value(0);
        // The lists are compared as a whole, so a missing, extra or misplaced field fails. The key
        // "other" in params would show up here if it were passed on.
        QCOMPARE(posted.fieldNames(), QStringList({"uuid", "siteid", "clienttype", "version"}) + fields);
        QCOMPARE(posted.field("siteid") + posted.field("clienttype") + posted.field("version"), QStringLiteral("121.0"));
        // params has no password, so a request that lists the field must post it empty. The code
        // request doesn't list it and is left out.
        if (fields.contains("password"))
            QCOMPARE(posted.field("password"), QString());
    }

    // Only the text "true" sends a code; the code reaches neither the caller nor the log.
    void theCodeIsSentOnlyForTheTextTrue_data()
    {
        // An empty body leaves the portal's own answer in place, which the behaviour may then
        // spoil; a body given here replaces that answer.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<bool>("sent");
        QTest::newRow("the portal's own answer") << QByteArray() << "" << true;
        QTest::newRow("\"true\" without a code") << QByteArray(R"({"result":"true"})") << "" << true;
        // A JSON boolean is not the text "true", so this counts as a failure even though a code
        // comes with it.
        QTest::newRow("JSON true") << QByteArray(R"({"result":true,"code":"482913"})") << "" << false;
        QTest::newRow("\"false\"") << QByteArray(R"({"result":"false","code":"482913"})") << "" << false;
        QTest::newRow("no result") << QByteArray(R"({"code":"482913"})") << "" << false;
        QTest::newRow("an array") << QByteArray(R"(["true"])") << "" << false;
        QTest::newRow("broken JSON") << QByteArray() << "brokenJson" << false;
        QTest::newRow("errorCode") << QByteArray() << "errorCode" << false;
        QTest::newRow("dropped") << QByteArray() << "drop" << false;
    }

    void theCodeIsSentOnlyForTheTextTrue()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, behaviour);
        QFETCH(bool, sent);
        if (!body.isEmpty())
            answerWith(m_harness->portal(), sendCodePath, body);
        m_harness->portal().setBehaviour(sendCodePath, RouteBehaviour::fromName(behaviour));
        // Has to exist before the request starts, so that what is logged on the way is captured.
        ConsoleCapture console;
        const auto outcome = requestCode(QStringLiteral("13900001111"));
        QCOMPARE(outcome->successes, sent ? 1 : 0);
        QCOMPARE(outcome->failures, sent ? 0 : 1);
        // The portal makes up its own code when it answers by itself, so that code is asked from
        // the portal; the fixed bodies use 482913.
        const QString code = body.isEmpty() ? sentCode(m_harness->portal(), QStringLiteral("13900001111")) : QStringLiteral("482913");
        // Every string contains the empty string, so without this check a missing code would look
        // like a leak in the next comparison.
        QVERIFY(!code.isEmpty());
        QVERIFY2(!console.text().contains(code), qPrintable(console.text()));
    }

    // A refused registration or login is handed over like an accepted one.
    void refusalsReachTheSuccessBlock_data()
    {
        QTest::addColumn<bool>("login");
        QTest::newRow("regist.do, wrong code") << false;
        QTest::newRow("login.do, unknown phone") << true;
    }

    void refusalsReachTheSuccessBlock()
    {
        QFETCH(bool, login);
        // One set of values serves both requests: login doesn't list phonecode, so it isn't posted
        // there.
        const QVariantMap params{{"loginid", "13900001111"}, {"password", "x"}, {"type", "1"}, {"phonecode", "000000"}};
        const auto outcome = post(login ? &LoginService::requestLogin : &LoginService::requestRegistered, params);
        QCOMPARE(outcome->successes, 1);
        QCOMPARE(outcome->failures, 0);
        // The success callback only means that the reply could be read; callers have to look at
        // accepted, and the message gives the reason.
        QVERIFY(!outcome->reply.result.accepted);
        QVERIFY(!outcome->reply.result.message.isEmpty());
    }

    // What is no account reply fails once, with its reason.
    void failuresReachTheFailureBlockOnce_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<Failure::Reason>("reason");
        // Both a malformed and an empty body count as Unparseable, while a well-formed errorCode
        // reply has a reason of its own.
        QTest::newRow("dropped") << "drop" << Failure::Reason::Transport;
        QTest::newRow("HTTP 500") << "http500" << Failure::Reason::ServerError;
        QTest::newRow("an errorCode reply") << "errorCode" << Failure::Reason::ErrorCode;
        QTest::newRow("broken JSON") << "brokenJson" << Failure::Reason::Unparseable;
        QTest::newRow("an empty body") << "empty" << Failure::Reason::Unparseable;
    }

    void failuresReachTheFailureBlockOnce()
    {
        QFETCH(QString, behaviour);
        QFETCH(Failure::Reason, reason);
        m_harness->portal().setBehaviour(registPath, RouteBehaviour::fromName(behaviour));
        const auto outcome = post(&LoginService::requestRegistered, {{"loginid", "2763194051"}, {"type", "3"}});
        // The counts come first because the reason means something only once the failure callback
        // has run.
        QCOMPARE(outcome->failures, 1);
        QCOMPARE(outcome->successes, 0);
        QCOMPARE(outcome->failure.reason, reason);
    }

    // Registered with the sent code and the typed password, the phone logs in with its MD5 and
    // gets the account's fields at the top level of the reply.
    void aRegisteredPhoneLogsInWithTheMd5()
    {
        const QString phone = QStringLiteral("13900001111");
        QCOMPARE(requestCode(phone)->successes, 1);
        // requestCode() doesn't hand over the code, so it is read from the portal. This works only
        // after the code request above has ended.
        const QVariantMap registration{{"loginid", phone}, {"phonecode", sentCode(m_harness->portal(), phone)}, {"password", "secret12"}, {"type", "1"}};
        QVERIFY(post(&LoginService::requestRegistered, registration)->reply.result.accepted);
        QCOMPARE(m_harness->portal().posted(registPath).value(0).field("password"), QStringLiteral("secret12"));

        // Posts the very same registration again. The message shows that it is refused for the
        // taken phone and not for the reused code.
        const ResultReply taken = post(&LoginService::requestRegistered, registration)->reply.result;
        QVERIFY(!taken.accepted);
        QCOMPARE(taken.message, QStringLiteral("该手机号已注册"));

        const QVariantMap typed{{"loginid", phone}, {"password", "secret12"}, {"type", "1"}};
        // Registration posts the password as typed, but login has to post its MD5, so the typed
        // text is refused here.
        QVERIFY(!post(&LoginService::requestLogin, typed)->reply.result.accepted);
        QVariantMap hashed = typed;
        hashed.insert("password", PentharUtil::md5(QStringLiteral("secret12")));
        const AccountReply account = post(&LoginService::requestLogin, hashed)->reply;
        QVERIFY(account.result.accepted);
        QCOMPARE(account.account.loginid, phone);
        QCOMPARE(account.account.phone, phone);
        // The registration gave no name; the expected one ends in the last four digits of the
        // phone, 1111.
        QCOMPARE(account.account.name, QStringLiteral("用户1111"));
        // Only presence is checked for these two optionals, so an empty text would do.
        QVERIFY(account.account.headurl);
        QVERIFY(account.account.email);
    }
};

PORTAL_TEST(LoginServiceTest)
#include "LoginServiceTest.moc"
