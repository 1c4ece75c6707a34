/*
 * Registers the phone number in m_loginid with a texted code and a new password, then hands the
 * account to the delegate and returns to the login screen. viewDidLoad builds the form and starts
 * the countdown, which rules m_codeBT from then on: locked while it counts, tappable once it ends.
 * loginAtion checks the fields and sends them; an accepted reply leads, after returnDelaySeconds,
 * to popToLoginViewController. The number must be set through setLoginid before a request goes
 * out, since both requests read it at that moment.
 */
#include "personal/PhoneRegisteredViewController.h"

#include "personal/CodeCountdown.h"
#include "personal/LoginService.h"
#include "personal/PhoneForm.h"
#include "personal/PhoneLoginViewController.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextField.h"
#include "util/StringUtil.h"
#include "widgets/Palette.h"
#include "widgets/QVAlertView.h"
#include "widgets/TopView.h"

#include <QPointer>

using namespace platform;

// The countdown exists from construction, whereas the form's controls, the HUD and the top bar
// stay null until viewDidLoad has run.
PhoneRegisteredViewController::PhoneRegisteredViewController(QObject *parent)
    : ViewController(parent)
    , m_countdown(new CodeCountdown(this))
{
}

void PhoneRegisteredViewController::viewDidLoad()
{
    m_loginType = QStringLiteral("1");
    const double w = Screen::width();
    m_navigationBar = PhoneForm::addTopBar(*this, QStringLiteral("设置密码"));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &PhoneRegisteredViewController::leftButtonAction);

    // This row stops 100 points short of the right edge, the width of the code button beside it:
    // on a screen 375 wide the row takes 275.
    m_userIdTF = PhoneForm::addInputRow(view(), QRectF(0, 64, w - 100, PhoneForm::rowHeight), QStringLiteral("验证码"), 80,
                                        QStringLiteral(" 请输入验证码"), false);
    m_userIdTF->setKeyboardType(TextField::KeyboardType::NumberPad);
    m_codeBT = new Button(QRectF(w - 100, 64, 100, PhoneForm::rowHeight), view());
    m_codeBT->layer()->setBorderWidth(0.5);
    m_codeBT->setTitleFont(Font::systemFontOfSize(14));
    connect(m_codeBT, &Button::touchUpInside, this, &PhoneRegisteredViewController::codeBTAtion);

    m_passwordTF = PhoneForm::addInputRow(view(), QRectF(0, 64 + PhoneForm::rowHeight, w, PhoneForm::rowHeight),
                                          QStringLiteral("密码"), 80, QStringLiteral(" 请设置密码"), true);
    m_passwordTF->setSecureTextEntry(true);
    Button *signUp = PhoneForm::addWideButton(view(), QRectF(0, 64 + 2 * PhoneForm::rowHeight + 30, w, PhoneForm::rowHeight),
                                              QStringLiteral("注 册"), 22);
    connect(signUp, &Button::touchUpInside, this, &PhoneRegisteredViewController::loginAtion);

    m_HUD = new ProgressHud(view());
    view()->addSubview(m_HUD);
    // The code screen has just sent a code.
    startTime();
}

// Stops at the first missing field, so with both empty only the code is asked for. Each of the two
// reply callbacks hides the HUD before anything else; a new exit path must do so too, or the HUD
// stays up over the form.
void PhoneRegisteredViewController::loginAtion()
{
    if (StringUtil::isEmpty(m_userIdTF->text(), true))
        return PhoneForm::refuse(*this, m_userIdTF, QStringLiteral("请输入验证码"));
    if (StringUtil::isEmpty(m_passwordTF->text(), true))
        return PhoneForm::refuse(*this, m_passwordTF, QStringLiteral("请设置密码"));
    m_HUD->show(true);
    LoginService(this).requestRegistered(
        {{QStringLiteral("loginid"), m_loginid},
         {QStringLiteral("phonecode"), m_userIdTF->text()},
         {QStringLiteral("password"), m_passwordTF->text()},
         {QStringLiteral("type"), m_loginType}},
        [this](const AccountReply &reply) {
            m_HUD->hide(true);
            // A refused registration is still an answered one: the portal's own message is shown
            // and the form stays, so the user can correct it and send again.
            if (!reply.result.accepted) {
                QVAlertView().showInView(view(), reply.result.message);
                return;
            }
            QVAlertView().showInView(view(), QStringLiteral("注册成功"));
            Dispatch::afterDelay(returnDelaySeconds, this, [this] { popToLoginViewController(); });
        },
        [this](const Failure &failure) {
            m_HUD->hide(true);
            // A refusal or a reply that does not parse carries no message of its own.
            QVAlertView().showInView(view(), failure.isUnusableReply() ? QString() : QStringLiteral("网络原因注册失败"));
        });
}

// The delegate hears of the tap before the request is made. The slot is tested because calling an
// empty std::function throws.
void PhoneRegisteredViewController::codeBTAtion()
{
    if (m_delegate.changeCodeButton)
        m_delegate.changeCodeButton();
    codeAtion();
}

// The countdown restarts only when the request succeeds. After a failure the button keeps its
// state, so the user can ask again at once.
void PhoneRegisteredViewController::codeAtion()
{
    LoginService(this).requestCode(
        {{QStringLiteral("phone"), m_loginid}}, [this] { startTime(); },
        [this](const Failure &) { QVAlertView().showInView(view(), QStringLiteral("获取验证码失败")); });
}

// The first callback runs on each count, the second at the end. Whatever the first one changes,
// the second must set back: title, enabled state, background, title colour and border colour. A
// count of "59" gives the title "59秒后发送".
void PhoneRegisteredViewController::startTime()
{
    const QPointer<Button> button(m_codeBT);
    m_countdown->start(
        [button](const QString &count) {
            button->setTitle(QStringLiteral("%1秒后发送").arg(count));
            button->setEnabled(false);
            button->setBackgroundColor(QColor(200, 200, 200));
            button->setTitleColor(Qt::white);
            button->layer()->setBorderColor(Qt::transparent);
        },
        [button] {
            button->setTitle(QStringLiteral("获取验证码"));
            button->setEnabled(true);
            button->setBackgroundColor(Qt::transparent);
            button->setTitleColor(Palette::brandBlue());
            button->layer()->setBorderColor(Palette::brandBlue());
        });
}

// The delegate gets the number and password before any navigation, and also when no login screen
// is found.
void PhoneRegisteredViewController::popToLoginViewController()
{
    if (m_delegate.getLogin)
        m_delegate.getLogin(m_loginid, m_passwordTF->text());
    NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    // The nearest login screen below; the stack's depth depends on who opened the chain.
    const QList<ViewController *> stack = navigation->viewControllers();
    // Searches downwards from the screen just below this one: in a stack of four with this screen
    // at 3, it looks at 2, 1 and 0. If this screen is not in the stack, indexOf gives -1, the loop
    // starts at -2 and does not run.
    for (qsizetype index = stack.indexOf(this) - 1; index >= 0; --index) {
        if (qobject_cast<PhoneLoginViewController *>(stack.at(index))) {
            navigation->popToViewController(stack.at(index), true);
            return;
        }
    }
    // Without a login screen below, goes back a single step.
    leftButtonAction();
}

// Pops only while this screen is on top; otherwise a late call, such as the delayed one after a
// registration, would remove some other screen.
void PhoneRegisteredViewController::leftButtonAction()
{
    NavigationController *navigation = navigationController();
    if (navigation && navigation->topViewController() == this)
        navigation->popViewController(true);
}
