/*
 * Asks for the code sent by text message and, when it matches, lets the letter form go on. The
 * code is shared through UserDefaults under InterActiveService::codeKey: sendPhoneAgain() stores a
 * new one and finishAction() compares the typed text with it. A match is announced with the
 * "validateOK" notification, after which the stack is popped back to the form. The phone number
 * has to be set before the view loads, since the note shows it then, and a later resend uses the
 * same member.
 */
#include "letters/VerificationCodeViewController.h"

#include "letters/InterActiveService.h"
#include "letters/LdxxLook.h"
#include "letters/WriteViewController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Screen.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "util/CommonUtil.h"
#include "util/PortalReply.h"
#include "widgets/Palette.h"
#include "widgets/QVAlertView.h"
#include "widgets/TopView.h"

using namespace platform;

namespace {

// Gives the field and the resend button the same thin grey outline; the alpha is qRound(76.5),
// which is 77.
void border(Layer *layer)
{
    layer->setBorderWidth(0.5);
    layer->setBorderColor(QColor(138, 138, 138, qRound(0.3 * 255)));
}

} // namespace

VerificationCodeViewController::VerificationCodeViewController(QObject *parent)
    : ViewController(parent)
{
}

void VerificationCodeViewController::viewDidLoad()
{
    LdxxLook::addBackground(*this);
    m_navigationBar = LdxxLook::addTopBar(*this, QStringLiteral("填写验证码"));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &VerificationCodeViewController::actionback);

    m_noteView = new TextView(QRectF(20, 80, 280, 180), view());
    m_noteView->setEditable(false);
    m_noteView->setBackgroundColor(Qt::transparent);
    m_noteView->setTextColor(Palette::letterFormText());
    m_noteView->setFont(Font::systemFontOfSize(12));
    // The three texts go in with a single arg() call, which replaces all places in one pass, so a
    // percent sign inside the number is not taken for another place.
    m_noteView->setText(QStringLiteral("%1%2%3").arg(QStringLiteral("我们已经给你的手机号码"), m_phoneNumber, QStringLiteral("发送了一条验证短信")));

    // The note reaches from 80 to 260, so the field at 150 lies over its lower part and has to be
    // created after it.
    m_phoneFeild = new TextField(QRectF(0, 150, 230, 45), view());
    border(m_phoneFeild->layer());
    m_phoneFeild->setClearButtonMode(TextField::ViewMode::WhileEditing);
    m_phoneFeild->setBackgroundColor(Qt::white);
    m_phoneFeild->setTextColor(Palette::letterFormText());
    m_phoneFeild->setFont(Font::systemFontOfSize(15));
    m_phoneFeild->setPlaceholder(QStringLiteral("     请输入短信验证码"));
    // An empty label serves as the field's left view and keeps the typed text 10 away from the
    // edge.
    auto *inset = new Label(QRectF(0, 0, 10, 25));
    inset->setTextColor(Qt::darkGray);
    m_phoneFeild->setLeftView(inset);
    m_phoneFeild->setLeftViewMode(TextField::ViewMode::Always);

    // The button starts at 229, one unit inside the field's right edge at 230, so the two outlines
    // overlap instead of leaving a gap; it ends at 320.
    auto *again = new Button(QRectF(229, 150, 91, 45), view());
    border(again->layer());
    again->setBackgroundColor(Qt::white);
    again->setTitle(QStringLiteral("重新发送"));
    again->setTitleColor(CommonUtil::colorWithHexString(red));
    again->setTitleColor(Palette::letterFormText(), Button::State::Highlighted);
    again->setTitleFont(Font::systemFontOfSize(14));
    connect(again, &Button::touchUpInside, this, &VerificationCodeViewController::sendPhoneAgain);

    // The field ends at 195, which puts this button at 215; on a screen 320 wide it is 280 wide.
    auto *finish = new Button(QRectF(20, m_phoneFeild->frame().bottom() + 20, Screen::width() - 40, 45), view());
    finish->setBackgroundColor(CommonUtil::colorWithHexString(red));
    finish->setTitle(QStringLiteral("完  成"));
    finish->setTitleColor(Qt::white);
    finish->setTitleFont(Font::systemFontOfSize(20));
    finish->layer()->setCornerRadius(1);
    finish->setShowsTouchWhenHighlighted(true);
    connect(finish, &Button::touchUpInside, this, &VerificationCodeViewController::finishAction);

    // sendPhoneAgain() uses the hud without a null check, so it is made here, before a tap can
    // arrive.
    m_HUD = LdxxLook::addHud(*this);
}

void VerificationCodeViewController::finishAction()
{
    const std::optional<QString> stored = UserDefaults::standardUserDefaults().stringForKey(InterActiveService::codeKey);
    // With no code stored every entry is refused; otherwise the typed text has to equal the stored
    // one exactly.
    if (!stored || *stored != m_phoneFeild->text()) {
        QVAlertView().showInView(view(), QStringLiteral("验证码错误"));
        return;
    }
    // The form sends its letter before the verification leaves the stack.
    NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("validateOK"));
    NavigationController *navigation = navigationController();
    // Outside a navigation stack there is nothing to pop, but the notification has already gone
    // out by then.
    if (!navigation)
        return;
    ViewController *form = nullptr;
    // The loop runs on after a match, so with two forms on the stack the later one in the list is
    // chosen. Without a form this screen stays where it is.
    for (ViewController *screen : navigation->viewControllers()) {
        if (qobject_cast<WriteViewController *>(screen))
            form = screen;
    }
    if (form)
        navigation->popToViewController(form, true);
}

void VerificationCodeViewController::sendPhoneAgain()
{
    // Shown before the request and hidden first thing in both callbacks, so neither outcome leaves
    // the hud standing.
    m_HUD->show(true);
    InterActiveService(this).sendPhoneNumberRequest(
        {{QStringLiteral("phone"), m_phoneNumber}},
        [this](const InterActiveReply &reply) {
            m_HUD->hide(true);
            QVAlertView().showInView(view(), reply.message);
            // Only a reply with "true" replaces the stored code. After any other answer
            // finishAction() goes on comparing with the earlier code, while the reply's message is
            // shown in both cases.
            if (reply.result == QStringLiteral("true"))
                UserDefaults::standardUserDefaults().setObject(reply.text(QStringLiteral("code")), InterActiveService::codeKey);
        },
        [this](const Failure &failure) {
            m_HUD->hide(true);
            // A reply that does not read sent no code and carries no message.
            QVAlertView().showInView(view(), PortalReply::isUnusableAnswer(failure) ? QString() : QStringLiteral("验证码发送失败"));
        });
}

// Leaves without posting "validateOK", so going back does not tell the form that the code was
// accepted.
void VerificationCodeViewController::actionback()
{
    LdxxLook::pop(*this);
}
