/*
 * Signs in through the module's login screen against the test portal and checks what ends up in
 * the login file. A test presents the screen, fills in the two fields, sends or resets them, then
 * reads the file back as a map. An accepted reply replaces the file as a whole, while a refused,
 * unreadable or lost one leaves the earlier content. The from value given before presenting
 * decides whether success closes the screen or shows a message on it.
 */
#include "LettersScreenTest.h"
#include "ShownMessages.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "letters/LdxxLocalStorage.h"
#include "letters/LoginViewController.h"
#include "platform/core/PropertyList.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "util/PentharUtil.h"

#include <QDir>
#include <QPointer>
#include <QTest>

using namespace platform;

namespace {

// A file that is missing or cannot be read as a property list gives an empty map, so callers can
// compare without checking for it first.
QVariantMap loginFile()
{
    return PropertyList::read(LdxxLocalStorage().userHavaLoginPath()).value_or(QVariant()).toMap();
}

} // namespace

// The module login and the file it leaves: the reply's keys and the password's digest, never
// the password as typed.
class LoginViewControllerTest : public LettersScreenTest
{
    Q_OBJECT

    LoginViewController *present(const QString &from)
    {
        auto *login = new LoginViewController;
        // Set before presenting, so the screen knows where it was opened from by the time it is
        // used.
        login->setLogInFrom(from);
        m_stage->root->presentViewController(login, false);
        return Touch::waitFor([login] { return login->isOnScreen(); }) ? login : nullptr;
    }

private slots:
    void anAcceptedLoginIsKept_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("closes");
        QTest::newRow("from the hub") << "fromLoginView" << true;
        QTest::newRow("from elsewhere") << "" << false;
    }

    void anAcceptedLoginIsKept()
    {
        QFETCH(QString, from);
        QFETCH(bool, closes);
        // The earlier file has a key that the reply lacks. Its absence later shows that the login
        // is written anew and not merged into the old one.
        QVERIFY(LdxxStage::writeLogin({{"logid", "earlier"}, {"extra", "gone"}}));
        // With "fromLoginView" the screen closes itself and may be deleted, so it is held by a
        // pointer that turns null with it.
        QPointer<LoginViewController> login = present(from);
        QVERIFY(login);
        login->acceptId()->setText(QStringLiteral("sample"));
        login->selectId()->setText(QStringLiteral("123456"));
        Touch::tap(LdxxStage::button(login->view(), QStringLiteral("登录")));
        // Waits on the id, not on the file's existence, because the earlier login already put a
        // file there.
        QTRY_COMPARE(loginFile().value("logid").toString(), QStringLiteral("sample"));
        const QVariantMap stored = loginFile();
        QCOMPARE(stored.value("pwd").toString(), PentharUtil::md5(QStringLiteral("123456")));
        QCOMPARE(stored.value("name").toString(), QStringLiteral("样例用户"));
        // This is the four-letter text from the reply, kept as it came, and not a JSON null.
        QCOMPARE(stored.value("email").toString(), QStringLiteral("null"));
        QCOMPARE(stored.value("result").toString(), QStringLiteral("true"));
        QVERIFY(!stored.contains("extra"));
        if (closes) {
            QTRY_VERIFY(!m_stage->root->presentedViewController());
        } else {
            QVERIFY(ShownMessages::waitFor(login->view(), QStringLiteral("登录成功"), ShownMessages::Phase::Showing, 8000));
            QCOMPARE(m_stage->root->presentedViewController(), login.data());
        }
    }

    void whatIsNotKept_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<bool>("unwritable");
        QTest::addColumn<QString>("message");
        // An empty body leaves the portal's own answer in place, so the wrong password is refused
        // by the portal itself. A dropped connection has its own message; the other failures share
        // one.
        QTest::newRow("wrong password") << "654321" << QByteArray() << "" << false << "登录失败";
        QTest::newRow("not JSON") << "123456" << QByteArray("<html/>") << "" << false << "登录失败";
        QTest::newRow("dropped") << "123456" << QByteArray() << "drop" << false << "请求超时";
        QTest::newRow("file cannot be written") << "123456" << QByteArray() << "" << true << "登录失败";
    }

    void whatIsNotKept()
    {
        QFETCH(QString, password);
        QFETCH(QByteArray, body);
        QFETCH(QString, behaviour);
        QFETCH(bool, unwritable);
        QFETCH(QString, message);
        const QVariantMap earlier{{"logid", "earlier"}, {"pwd", ""}};
        // A directory at the file's path makes the write fail although the portal accepts the
        // login, so the failure arises on the client's side alone.
        if (unwritable)
            QVERIFY(QDir().mkpath(LdxxLocalStorage().userHavaLoginPath()));
        else
            QVERIFY(LdxxStage::writeLogin(earlier));
        if (!body.isEmpty())
            m_stage->answerWith(QStringLiteral("/landed.jsp"), body);
        m_harness->portal().setBehaviour(LdxxStage::path(QStringLiteral("/landed.jsp")), RouteBehaviour::fromName(behaviour));
        LoginViewController *login = present(QStringLiteral("fromLoginView"));
        QVERIFY(login);
        login->acceptId()->setText(QStringLiteral("sample"));
        login->selectId()->setText(password);
        login->loginAciont();
        QVERIFY(ShownMessages::waitFor(login->view(), message, ShownMessages::Phase::Showing, 8000));
        // The screen was opened with the value that closes it on success, so its staying open
        // shows that the failure was noticed.
        QCOMPARE(m_stage->root->presentedViewController(), login);
        // The directory cannot be read as a login, so loginFile gives an empty map there; in the
        // other rows the earlier login must be unchanged.
        QCOMPARE(loginFile(), unwritable ? QVariantMap() : earlier);
    }

    // A JSON null cannot stand in a property list: it is kept as empty text, nested ones too.
    void nullsAreKeptAsEmptyText()
    {
        // Nulls stand at the top level, inside a list and inside a map, so the replacement has to
        // go down into both containers. The phone's quoted "null" is ordinary text and must
        // survive.
        m_stage->answerWith(QStringLiteral("/landed.jsp"),
                            R"({"result":"true","logid":"sample","name":null,"phone":"null","roles":[null,"a"],"unit":{"id":null}})");
        // With a from value other than "fromLoginView" the screen stays, so the success message
        // can be seen on it.
        LoginViewController *login = present(QStringLiteral("other"));
        QVERIFY(login);
        login->acceptId()->setText(QStringLiteral("sample"));
        login->loginAciont();
        QVERIFY(ShownMessages::waitFor(login->view(), QStringLiteral("登录成功"), ShownMessages::Phase::Showing, 8000));
        const QVariantMap stored = loginFile();
        QCOMPARE(stored.value("name"), QVariant(QString()));
        QCOMPARE(stored.value("phone").toString(), QStringLiteral("null"));
        QCOMPARE(stored.value("roles").toList(), (QVariantList{QString(), QStringLiteral("a")}));
        QCOMPARE(stored.value("unit").toMap().value("id"), QVariant(QString()));
        // An empty password has no digest.
        QCOMPARE(stored.value("pwd"), QVariant(QString()));
        // The password field was left untouched, and the request carries it as empty text as well.
        QCOMPARE(m_harness->portal().posted(LdxxStage::path(QStringLiteral("/landed.jsp"))).first().field("pwd"), QString());
    }

    void theFieldsAreReset()
    {
        LoginViewController *login = present(QStringLiteral("fromLoginView"));
        QVERIFY(login);
        login->acceptId()->setText(QStringLiteral("sample"));
        login->selectId()->setText(QStringLiteral("123456"));
        QVERIFY(login->selectId()->isSecureTextEntry());
        Touch::tap(LdxxStage::button(login->view(), QStringLiteral("重置")));
        QVERIFY(login->acceptId()->text().isEmpty());
        QVERIFY(login->selectId()->text().isEmpty());
        // Resetting empties both fields without sending anything: the portal has received no login
        // request.
        QVERIFY(m_harness->portal().posted(LdxxStage::path(QStringLiteral("/landed.jsp"))).isEmpty());
    }
};

PORTAL_TEST(LoginViewControllerTest)
#include "LoginViewControllerTest.moc"
