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

struct AccountOutcome
{
    int successes = 0;
    int failures = 0;
    QString reply;
    bool ended() const { return successes + failures > 0; }
};

using Request = void (LoginService::*)(const QVariantMap &, LoginService::Success, LoginService::Failed);

std::shared_ptr<AccountOutcome> post(Request request, const QVariantMap &params)
{
    auto outcome = std::make_shared<AccountOutcome>();
    (LoginService().*request)(
        params, [outcome](const QString &text) { ++outcome->successes, outcome->reply = text; },
        [outcome](const Failure &) { ++outcome->failures; });
    (void)Touch::waitFor([outcome] { return outcome->ended(); }, 10000);
    QTest::qWait(20);
    return outcome;
}

std::shared_ptr<AccountOutcome> requestCode(const QString &phone)
{
    auto outcome = std::make_shared<AccountOutcome>();
    LoginService().requestCode({{QStringLiteral("phone"), phone}}, [outcome] { ++outcome->successes; },
                               [outcome](const Failure &) { ++outcome->failures; });
    (void)Touch::waitFor([outcome] { return outcome->ended(); }, 10000);
    QTest::qWait(20);
    return outcome;
}

QVariantMap replyObject(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).toVariant().toMap();
}

} // namespace

// The account requests against the sample portal's accounts.
class LoginServiceTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void eachRequestPostsItsFieldsInOrder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("fields");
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
        const PostedRequest posted = m_harness->portal().posted(path).value(0);
        QCOMPARE(posted.fieldNames(), QStringList({"uuid", "siteid", "clienttype", "version"}) + fields);
        QCOMPARE(posted.field("siteid") + posted.field("clienttype") + posted.field("version"), QStringLiteral("121.0"));
        if (fields.contains("password"))
            QCOMPARE(posted.field("password"), QString());
    }

    // Only the text "true" sends a code; the code reaches neither the caller nor the log.
    void theCodeIsSentOnlyForTheTextTrue_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<bool>("sent");
        QTest::newRow("the portal's own answer") << QByteArray() << "" << true;
        QTest::newRow("\"true\" without a code") << QByteArray(R"({"result":"true"})") << "" << true;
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
        ConsoleCapture console;
        const auto outcome = requestCode(QStringLiteral("13900001111"));
        QCOMPARE(outcome->successes, sent ? 1 : 0);
        QCOMPARE(outcome->failures, sent ? 0 : 1);
        const QString code = body.isEmpty() ? sentCode(m_harness->portal(), QStringLiteral("13900001111")) : QStringLiteral("482913");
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
        const QVariantMap params{{"loginid", "13900001111"}, {"password", "x"}, {"type", "1"}, {"phonecode", "000000"}};
        const auto outcome = post(login ? &LoginService::requestLogin : &LoginService::requestRegistered, params);
        QCOMPARE(outcome->successes, 1);
        QCOMPARE(outcome->failures, 0);
        const QVariantMap reply = replyObject(outcome->reply);
        QCOMPARE(reply.value("result").toString(), QStringLiteral("false"));
        QVERIFY(!LoginService::isAccepted(reply));
        QVERIFY(!reply.value("message").toString().isEmpty());
    }

    void failuresReachTheFailureBlockOnce_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::newRow("dropped") << "drop";
        QTest::newRow("HTTP 500") << "http500";
    }

    void failuresReachTheFailureBlockOnce()
    {
        QFETCH(QString, behaviour);
        m_harness->portal().setBehaviour(registPath, RouteBehaviour::fromName(behaviour));
        const auto outcome = post(&LoginService::requestRegistered, {{"loginid", "2763194051"}, {"type", "3"}});
        QCOMPARE(outcome->failures, 1);
        QCOMPARE(outcome->successes, 0);
    }

    // Registered with the sent code and the typed password, the phone logs in with its MD5 and
    // gets the account's fields at the top level of the reply.
    void aRegisteredPhoneLogsInWithTheMd5()
    {
        const QString phone = QStringLiteral("13900001111");
        QCOMPARE(requestCode(phone)->successes, 1);
        const QVariantMap registration{{"loginid", phone}, {"phonecode", sentCode(m_harness->portal(), phone)}, {"password", "secret12"}, {"type", "1"}};
        QVERIFY(LoginService::isAccepted(replyObject(post(&LoginService::requestRegistered, registration)->reply)));
        QCOMPARE(m_harness->portal().posted(registPath).value(0).field("password"), QStringLiteral("secret12"));

        const QVariantMap taken = replyObject(post(&LoginService::requestRegistered, registration)->reply);
        QCOMPARE(taken.value("result").toString(), QStringLiteral("false"));
        QCOMPARE(taken.value("message").toString(), QStringLiteral("该手机号已注册"));

        const QVariantMap typed{{"loginid", phone}, {"password", "secret12"}, {"type", "1"}};
        QVERIFY(!LoginService::isAccepted(replyObject(post(&LoginService::requestLogin, typed)->reply)));
        QVariantMap hashed = typed;
        hashed.insert("password", PentharUtil::md5(QStringLiteral("secret12")));
        const QVariantMap account = replyObject(post(&LoginService::requestLogin, hashed)->reply);
        QCOMPARE(account.value("result").toString(), QStringLiteral("true"));
        QCOMPARE(account.value("loginid").toString(), phone);
        QCOMPARE(account.value("phone").toString(), phone);
        QCOMPARE(account.value("name").toString(), QStringLiteral("用户1111"));
        QVERIFY(account.contains("headurl"));
        QVERIFY(account.contains("email"));
    }
};

PORTAL_TEST(LoginServiceTest)
#include "LoginServiceTest.moc"
