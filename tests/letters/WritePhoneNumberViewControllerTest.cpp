/*
 * Drives the phone verification from the number to the released letter. Tapping next on a number
 * asks the portal for a code, which is kept in the user defaults under InterActiveService::codeKey
 * and opens the code screen. There the entry is compared with the kept code, and a match posts the
 * "validateOK" notification and leads back to the letter form. The tests read or preset that
 * stored code, since it is the state that joins the two screens.
 */
#include "LettersScreenTest.h"
#include "ShownMessages.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "letters/InterActiveService.h"
#include "letters/VerificationCodeViewController.h"
#include "letters/WritePhoneNumberViewController.h"
#include "letters/WriteViewController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "widgets/MyToast.h"

#include <QTest>

using namespace platform;

namespace {

const QString phoneVerifyPath = LdxxStage::path(QStringLiteral("/verifycodephone.jsp"));

// The optional keeps "no code stored" apart from an empty stored code; the tests rely on that
// difference.
std::optional<QString> phoneStoredCode()
{
    return UserDefaults::standardUserDefaults().stringForKey(InterActiveService::codeKey);
}

} // namespace

// The two phone-verification screens: the number, the SMS code the server returns and keeps on
// the device, and the exact comparison that releases the letter.
class WritePhoneNumberViewControllerTest : public LettersScreenTest
{
    Q_OBJECT

private slots:
    // A row with a toast is refused on the device, so the portal must have seen no request. A row
    // with a message expects the text on the number screen instead. For example "1390000111" has
    // ten digits and gets the toast.
    void theNumberDecides_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("codeScreen");
        QTest::newRow("blank") << "   " << "" << "请输入手机号码" << "" << false;
        QTest::newRow("not a mobile number") << "1390000111" << "" << "手机号码不正确" << "" << false;
        QTest::newRow("outside the province") << "13800001111" << "" << "" << "短信验证仅支持省内手机用户" << false;
        QTest::newRow("dropped") << "13900001111" << "drop" << "" << "验证码发送失败" << false;
        QTest::newRow("sent") << "13900001111" << "" << "" << "" << true;
    }

    void theNumberDecides()
    {
        QFETCH(QString, number);
        QFETCH(QString, behaviour);
        QFETCH(QString, toast);
        QFETCH(QString, message);
        QFETCH(bool, codeScreen);
        m_harness->portal().setBehaviour(phoneVerifyPath, RouteBehaviour::fromName(behaviour));
        auto *phone = new WritePhoneNumberViewController;
        QVERIFY(m_stage->push(phone));
        phone->phoneFeild()->setText(number);
        Touch::tap(LdxxStage::button(phone->view(), QStringLiteral("下一步")));
        if (!toast.isEmpty()) {
            // The toast view is waited for before its label is read, as it appears in answer to
            // the tap.
            QTRY_VERIFY(phone->aView());
            QCOMPARE(phone->aView()->label()->text(), toast);
            QVERIFY(m_harness->portal().posted(phoneVerifyPath).isEmpty());
        }
        if (!message.isEmpty())
            QVERIFY(ShownMessages::waitFor(phone->view(), message, ShownMessages::Phase::Showing, 8000));
        if (codeScreen) {
            auto *code = m_stage->waitForTop<VerificationCodeViewController>();
            QVERIFY(code);
            QCOMPARE(code->phoneNumber(), number);
            QCOMPARE(code->noteView()->text(), QStringLiteral("我们已经给你的手机号码13900001111发送了一条验证短信"));
            // The code kept on the device must be the very one the portal sent to this number, not
            // just any six characters.
            QCOMPARE(phoneStoredCode().value_or(QString()), m_stage->sentCode(number));
            QCOMPARE(m_stage->sentCode(number).size(), 6);
        } else {
            // Whatever stopped the number, the screen stays and no code is left behind that a
            // later entry could match.
            QCOMPARE(m_stage->top(), phone);
            QVERIFY(!phoneStoredCode());
        }
    }

    // The entry must equal the kept code exactly; a match is told to the form before the
    // verification screens leave the stack.
    void theCodeIsComparedExactly_data()
    {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("same") << std::optional<QString>(QStringLiteral("482913")) << "482913" << true;
        QTest::newRow("trailing blank") << std::optional<QString>(QStringLiteral("482913")) << "482913 " << false;
        QTest::newRow("another") << std::optional<QString>(QStringLiteral("482913")) << "482914" << false;
        // With nothing kept, an empty entry must still be refused. If a missing code were read as
        // an empty string, the two would be equal and the letter would go out unverified.
        QTest::newRow("none kept") << std::optional<QString>() << "" << false;
    }

    void theCodeIsComparedExactly()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(QString, entry);
        QFETCH(bool, accepted);
        if (stored)
            LdxxStage::storeCode(*stored);
        // The stack is built as in real use: form, number, code. A match must remove the upper
        // two, which is why the form is expected on top afterwards.
        auto *form = new WriteViewController;
        QVERIFY(m_stage->push(form));
        auto *phone = new WritePhoneNumberViewController;
        QVERIFY(m_stage->push(phone));
        auto *code = new VerificationCodeViewController;
        code->setPhoneNumber(QStringLiteral("13900001111"));
        QVERIFY(m_stage->push(code));
        QObject observer;
        QList<ViewController *> topWhenTold;
        // Noting the top screen at the moment of the notification fixes the order: it has to be
        // the code screen still, so the form is told before the screens are popped.
        NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("validateOK"), nullptr,
                                                         [&](const Notification &) { topWhenTold.append(m_stage->top()); });
        code->phoneFeild()->setText(entry);
        Touch::tap(LdxxStage::button(code->view(), QStringLiteral("完  成")));
        if (accepted) {
            // Compared at once, without waiting: the notification must arrive during the tap, and
            // exactly once. The return to the form and the single post of the letter may take
            // longer and are waited for.
            QCOMPARE(topWhenTold, QList<ViewController *>{code});
            QTRY_COMPARE(m_stage->top(), form);
            QTRY_COMPARE(m_harness->portal().posted(LdxxStage::path(QStringLiteral("/mailwrite.jsp"))).size(), 1);
        } else {
            // A wrong entry shows the error, sends no notification and leaves the code screen open
            // for another try.
            QVERIFY(ShownMessages::waitFor(code->view(), QStringLiteral("验证码错误"), ShownMessages::Phase::Showing, 8000));
            QVERIFY(topWhenTold.isEmpty());
            QCOMPARE(m_stage->top(), code);
        }
    }

    // A resend shows the server's message whatever it says; only a sent code replaces the kept one.
    void aResendKeepsTheCodeUnlessSent_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("kept");
        QTest::newRow("dropped") << QByteArray() << "drop" << "验证码发送失败" << "111111";
        // The refusal carries a code of its own, so the row shows that result decides: 222222 is
        // ignored and 111111 stays, while the sent row replaces it with 333333.
        QTest::newRow("refused") << QByteArray(R"({"result":"false","code":"222222","message":"发送过于频繁"})") << "" << "发送过于频繁"
                                 << "111111";
        QTest::newRow("sent") << QByteArray(R"({"result":"true","code":"333333","message":"验证码已发送"})") << "" << "验证码已发送"
                              << "333333";
    }

    void aResendKeepsTheCodeUnlessSent()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, behaviour);
        QFETCH(QString, message);
        QFETCH(QString, kept);
        LdxxStage::storeCode(QStringLiteral("111111"));
        // The dropped row has no body, so no answer is prepared and the route's behaviour alone
        // decides.
        if (!body.isEmpty())
            m_stage->answerWith(QStringLiteral("/verifycodephone.jsp"), body);
        m_harness->portal().setBehaviour(phoneVerifyPath, RouteBehaviour::fromName(behaviour));
        auto *code = new VerificationCodeViewController;
        code->setPhoneNumber(QStringLiteral("13900001111"));
        QVERIFY(m_stage->push(code));
        Touch::tap(LdxxStage::button(code->view(), QStringLiteral("重新发送")));
        QVERIFY(ShownMessages::waitFor(code->view(), message, ShownMessages::Phase::Showing, 8000));
        // The stored code is read after the message appears, when the answer has been handled.
        QCOMPARE(phoneStoredCode().value_or(QString()), kept);
        // value(0) yields a default request when none was posted, instead of reading past the end
        // of the list.
        QCOMPARE(m_harness->portal().posted(phoneVerifyPath).value(0).field("phone"), QStringLiteral("13900001111"));
    }
};

// The class declares Q_OBJECT in a source file, so the output of moc has to be included after it.
PORTAL_TEST(WritePhoneNumberViewControllerTest)
#include "WritePhoneNumberViewControllerTest.moc"
