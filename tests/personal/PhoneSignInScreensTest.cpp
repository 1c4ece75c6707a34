/*
 * Drives the phone login, code request and registration screens by touch on a PersonalStage, and
 * checks what they show, what they post to the sample portal and what LoginDao holds afterwards.
 * Cases that need an existing account seed the portal through registerAccount before the stage is
 * built. A case then pushes its screen, fills the fields, taps a button found by its title and
 * waits for a message or a new top screen, because the replies arrive later. The countdown case
 * replaces the Clock source shared by the program, so cleanup puts it back.
 */
#include "AccountFixtures.h"
#include "DatabaseTest.h"
#include "PersonalStage.h"
#include "ShownMessages.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "personal/CodeCountdown.h"
#include "personal/LoginDao.h"
#include "personal/PhoneCodeViewController.h"
#include "personal/PhoneLoginViewController.h"
#include "personal/PhoneRegisteredViewController.h"
#include "platform/core/RepeatingTimer.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "util/Clock.h"
#include "util/PentharUtil.h"

#include <QPointer>
#include <QTest>

#include <memory>

using namespace AccountFixtures;

namespace {

// The form accepts this eleven-digit number; the "ten digits" row below is the same number without
// its last digit.
const QString phone = QStringLiteral("13900001111");

// The cast gives null when the view found by its text is not a button, such as a label with the
// same words, so the title has to belong to a button.
platform::Button *buttonTitled(QWidget *view, const QString &title)
{
    return qobject_cast<platform::Button *>(ViewQuery::byText(view, title));
}

// The portal already holds the phone account with the password.
void registerAccount(SamplePortal &portal, const QString &password)
{
    // The code has to be requested first, because the registration below carries the code that
    // sentCode reads back from the portal. Both requests are handed to the portal object itself,
    // so the app's own network code takes no part in the seeding.
    PostedRequest code;
    code.path = sendCodePath;
    code.fields = {{QStringLiteral("phone"), phone}};
    portal.replyFor(code);
    PostedRequest registration;
    registration.path = registPath;
    // The password goes in as plain text, just as the registration screen posts it; the login
    // screen posts its MD5 instead.
    registration.fields = {{QStringLiteral("loginid"), phone},
                           {QStringLiteral("password"), password},
                           {QStringLiteral("type"), QStringLiteral("1")},
                           {QStringLiteral("phonecode"), sentCode(portal, phone)}};
    // The reply is not looked at, so a seeding that went wrong shows only later, as a login that
    // is refused.
    portal.replyFor(registration);
}

} // namespace

// The phone login, code and registration screens against the portal's accounts.
class PhoneSignInScreensTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot after each case and each data row, also after a failed one. It takes
    // the place of the base class's slot, so it has to call that one itself.
    void cleanup()
    {
        // The source set by the countdown case stands still between its steps; left in place, it
        // would give the following cases a frozen clock.
        Clock::resetSource();
        DatabaseTest::cleanup();
    }

    // A form that does not validate says why, focuses the field and sends nothing.
    void theLoginFormIsCheckedFirst_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        // True expects the focus in the phone field, false in the password field.
        QTest::addColumn<bool>("phoneFocused");
        QTest::newRow("no phone") << "" << "secret12" << "请输入手机号" << true;
        // Blanks do not count as input: three spaces bring the message for a missing number, not
        // the one for a wrong number.
        QTest::newRow("blank phone") << "   " << "secret12" << "请输入手机号" << true;
        // One digit short, so the number is present but malformed and gets the other message.
        QTest::newRow("ten digits") << "1390000111" << "secret12" << "请输入正确的手机号" << true;
        // With a valid number the check gets as far as the password, where two spaces count as
        // nothing typed.
        QTest::newRow("blank password") << phone << "  " << "请输入密码" << false;
    }

    void theLoginFormIsCheckedFirst()
    {
        QFETCH(QString, number);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(bool, phoneFocused);
        PersonalStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *screen = new PhoneLoginViewController;
        QVERIFY(stage.push(screen));
        screen->userIdTF()->setText(number);
        screen->passwordTF()->setText(password);
        Touch::tap(buttonTitled(screen->view(), QStringLiteral("登 录")));
        QVERIFY(ShownMessages::waitFor(screen->view(), message, ShownMessages::Phase::Laid, 8000));
        QTRY_VERIFY((phoneFocused ? screen->userIdTF() : screen->passwordTF())->isFirstResponder());
        // Gives a request sent by mistake the time to reach the portal; without the wait the next
        // check could pass too early.
        QTest::qWait(50);
        QVERIFY(m_harness->portal().posted(loginPath).isEmpty());
    }

    // The login sends the password's MD5 and stores the account the reply carries.
    void aLoginStoresTheAccountOfTheReply()
    {
        // The portal has to know the account before the login is tapped, or it would refuse the
        // password.
        registerAccount(m_harness->portal(), QStringLiteral("secret12"));
        PersonalStage stage(*m_harness);
        QVERIFY(stage.ready());
        int told = 0;
        auto *screen = new PhoneLoginViewController;
        screen->setDelegate({[&told] { ++told; }});
        QVERIFY(stage.push(screen));
        screen->userIdTF()->setText(phone);
        screen->passwordTF()->setText(QStringLiteral("secret12"));
        Touch::tap(buttonTitled(screen->view(), QStringLiteral("登 录")));
        QVERIFY(ShownMessages::waitFor(screen->view(), QStringLiteral("登录成功"), ShownMessages::Phase::Laid, 8000));
        // value(0) gives a default request when nothing was posted, so a missing login fails in
        // the comparisons below instead of reading past the end of the list.
        const PostedRequest posted = m_harness->portal().posted(loginPath).value(0);
        QCOMPARE(posted.field("password"), PentharUtil::md5(QStringLiteral("secret12")));
        QCOMPARE(posted.field("type"), QStringLiteral("1"));
        // No wait is needed here: by the time the success message is laid out, the delegate has
        // been told.
        QCOMPARE(told, 1);
        const QList<LoginEntity> records = LoginDao().findOfUserInfo();
        QCOMPARE(records.size(), 1);
        // The marker keeps a missing value apart from an empty one, which value_or(QString())
        // would make look the same.
        QCOMPARE(records.first().loginid.value_or(QStringLiteral("<nil>")), phone);
        QCOMPARE(records.first().phone.value_or(QStringLiteral("<nil>")), phone);
        QCOMPARE(records.first().name.value_or(QStringLiteral("<nil>")), QStringLiteral("用户1111"));
        QCOMPARE(records.first().type.value_or(QStringLiteral("<nil>")), QStringLiteral("1"));
        QCOMPARE(records.first().password.value_or(QStringLiteral("<nil>")), QStringLiteral(""));
        // The screen leaves the stack by itself, but only some time after the message was shown,
        // hence the long wait.
        QTRY_VERIFY_WITH_TIMEOUT(stage.top() != screen, 6000);
    }

    void aRefusedLoginStoresNothing_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("behaviour");
        // The account is registered with "secret12", so this row is refused for its password. The
        // other two rows send the right password and fail because no usable answer comes back.
        QTest::newRow("wrong password") << "wrong" << "";
        QTest::newRow("dropped") << "secret12" << "drop";
        QTest::newRow("empty answer") << "secret12" << "empty";
    }

    void aRefusedLoginStoresNothing()
    {
        QFETCH(QString, password);
        QFETCH(QString, behaviour);
        registerAccount(m_harness->portal(), QStringLiteral("secret12"));
        // The behaviour is bound to the login path, so the seeding requests above are not touched
        // by it.
        m_harness->portal().setBehaviour(loginPath, RouteBehaviour::fromName(behaviour));
        PersonalStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *screen = new PhoneLoginViewController;
        QVERIFY(stage.push(screen));
        screen->userIdTF()->setText(phone);
        screen->passwordTF()->setText(password);
        Touch::tap(buttonTitled(screen->view(), QStringLiteral("登 录")));
        QVERIFY(ShownMessages::waitFor(screen->view(), QStringLiteral("登录失败"), ShownMessages::Phase::Laid, 8000));
        QCOMPARE(LoginDao().getLoginID(), QString());
        // Unlike after a successful login, the form stays on top and the user can try again.
        QCOMPARE(stage.top(), screen);
    }

    // The code button counts down by the clock, "30" to "01", and is usable again after 30 s.
    void theCodeButtonCountsDown()
    {
        // The clock outlives the case until cleanup: it reads a time of its own.
        const auto now = std::make_shared<double>(1797000000.0);
        // The pointer is captured by copy, so the time lives as long as the source does. A
        // reference to a local variable would dangle as soon as a failed check left the case
        // early.
        Clock::setSource([now] { return *now; });
        PersonalStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *screen = new PhoneCodeViewController;
        QVERIFY(stage.push(screen));
        screen->userIdTF()->setText(phone);
        Touch::tap(screen->codeButton());
        // The registration screen is pushed after the send request has succeeded; a refused code
        // keeps the code screen on top, as a later case checks.
        QTRY_VERIFY(qobject_cast<PhoneRegisteredViewController *>(stage.top()));
        auto *registration = qobject_cast<PhoneRegisteredViewController *>(stage.top());
        QTRY_VERIFY(registration->isOnScreen());

        // Sets the clock to the start plus the given seconds, counted from the start and not from
        // the previous step, and fires the timer by hand so that the title is worked out anew
        // without real waiting. The countdown passed in is the one refreshed.
        const auto at = [&now](CodeCountdown *countdown, double seconds) {
            *now = 1797000000.0 + seconds;
            countdown->timer()->fire();
        };
        // Both countdowns run from the same frozen time, but the two screens word their titles
        // differently.
        QCOMPARE(screen->codeButton()->currentTitle(), QStringLiteral("30秒后重新发送"));
        QVERIFY(!screen->codeButton()->isEnabled());
        QCOMPARE(registration->codeBT()->currentTitle(), QStringLiteral("30秒后发送"));
        at(screen->countdown(), 1);
        QCOMPARE(screen->codeButton()->currentTitle(), QStringLiteral("29秒后重新发送"));
        // 30 - 21.5 leaves 8.5 s, which is rounded up to 9 and padded to two digits.
        at(screen->countdown(), 21.5);
        QCOMPARE(screen->codeButton()->currentTitle(), QStringLiteral("09秒后重新发送"));
        at(screen->countdown(), 29);
        QCOMPARE(screen->codeButton()->currentTitle(), QStringLiteral("01秒后重新发送"));
        // The 0.1 s left still counts as "01", so the button does not look free before the 30 s
        // are over.
        at(registration->countdown(), 29.9);
        QCOMPARE(registration->codeBT()->currentTitle(), QStringLiteral("01秒后发送"));
        at(screen->countdown(), 30);
        QCOMPARE(screen->codeButton()->currentTitle(), QStringLiteral("获取验证码"));
        QVERIFY(screen->codeButton()->isEnabled());
        QVERIFY(!screen->countdown()->isRunning());
        // A timer can fire late, so a time past the end, here 31 s, has to give the same result as
        // the end itself.
        at(registration->countdown(), 31);
        QCOMPARE(registration->codeBT()->currentTitle(), QStringLiteral("获取验证码"));
        QVERIFY(registration->codeBT()->isEnabled());

        // A new code asked for on the registration screen restarts the code screen's countdown
        // at once, and its own once the code was sent.
        Touch::tap(registration->codeBT());
        QCOMPARE(screen->codeButton()->currentTitle(), QStringLiteral("30秒后重新发送"));
        QTRY_COMPARE(registration->codeBT()->currentTitle(), QStringLiteral("30秒后发送"));
        // One request came from the code screen and one from the registration screen.
        QCOMPARE(m_harness->portal().posted(sendCodePath).size(), 2);
    }

    void aRefusedCodeKeepsTheCodeScreen()
    {
        m_harness->portal().setBehaviour(sendCodePath, RouteBehaviour::fromName(QStringLiteral("errorCode")));
        PersonalStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *screen = new PhoneCodeViewController;
        QVERIFY(stage.push(screen));
        screen->userIdTF()->setText(phone);
        Touch::tap(screen->codeButton());
        QVERIFY(ShownMessages::waitFor(screen->view(), QStringLiteral("获取验证码失败"), ShownMessages::Phase::Laid, 8000));
        QCOMPARE(stage.top(), screen);
        // No code was sent, so no countdown may hold the button back from another try.
        QVERIFY(screen->codeButton()->isEnabled());
    }

    // Registered, the account travels back to the login screen on the stack, which logs in.
    void registrationReturnsToTheLoginAndLogsIn()
    {
        PersonalStage stage(*m_harness);
        QVERIFY(stage.ready());
        // Puts one more screen under the login, so the return from the registration has to stop at
        // the login and not at the bottom of the stack.
        QVERIFY(stage.push(new platform::ViewController));
        int told = 0;
        auto *login = new PhoneLoginViewController;
        login->setDelegate({[&told] { ++told; }});
        QVERIFY(stage.push(login));
        Touch::tap(buttonTitled(login->view(), QStringLiteral("我要注册")));
        // top() can already name the new screen while it is still moving in, so the case also
        // waits until it is on screen before touching it.
        QTRY_VERIFY(qobject_cast<PhoneCodeViewController *>(stage.top()) && stage.top()->isOnScreen());
        auto *code = qobject_cast<PhoneCodeViewController *>(stage.top());
        code->userIdTF()->setText(phone);
        Touch::tap(code->codeButton());
        QTRY_VERIFY(qobject_cast<PhoneRegisteredViewController *>(stage.top()) && stage.top()->isOnScreen());
        auto *registration = qobject_cast<PhoneRegisteredViewController *>(stage.top());
        // The phone number reaches this screen through loginid, because its userIdTF is the field
        // for the code.
        QCOMPARE(registration->loginid(), phone);

        // A wrong code is needed for certain: "000000" is taken unless the portal happened to send
        // just that one, in which case "111111" is.
        registration->userIdTF()->setText(QStringLiteral("000000") == sentCode(m_harness->portal(), phone) ? QStringLiteral("111111")
                                                                                                         : QStringLiteral("000000"));
        registration->passwordTF()->setText(QStringLiteral("secret12"));
        Touch::tap(buttonTitled(registration->view(), QStringLiteral("注 册")));
        QVERIFY(ShownMessages::waitFor(registration->view(), QStringLiteral("验证码错误"), ShownMessages::Phase::Laid, 8000));
        QCOMPARE(stage.top(), registration);

        // The second try is made on the same screen, and the password typed before is still in its
        // field.
        registration->userIdTF()->setText(sentCode(m_harness->portal(), phone));
        Touch::tap(buttonTitled(registration->view(), QStringLiteral("注 册")));
        QVERIFY(ShownMessages::waitFor(registration->view(), QStringLiteral("注册成功"), ShownMessages::Phase::Laid, 8000));
        // The accepted request is the last one, as a refused try went before it.
        const PostedRequest posted = m_harness->portal().posted(registPath).last();
        // mid(4, 4) passes over the first four fields and takes the next four, so their order is
        // checked along with their names.
        QCOMPARE(posted.fieldNames().mid(4, 4), (QStringList{"loginid", "password", "type", "phonecode"}));
        QCOMPARE(posted.field("password"), QStringLiteral("secret12"));

        QTRY_VERIFY_WITH_TIMEOUT(stage.top() == login, 6000);
        // The test typed nothing into the login screen and does not tap its button: both fields
        // were filled by the registration, and the login that follows starts by itself.
        QCOMPARE(login->userIdTF()->text(), phone);
        QCOMPARE(login->passwordTF()->text(), QStringLiteral("secret12"));
        QTRY_COMPARE(LoginDao().getLoginID(), phone);
        QCOMPARE(told, 1);
    }
};

PORTAL_TEST(PhoneSignInScreensTest)
#include "PhoneSignInScreensTest.moc"
