/*
 * Builds the phone-number screen in viewDidLoad and, from the next button, runs sendPhoneNumber:
 * check the input, ask for the SMS, then move on. The reply's code goes into the user defaults
 * before the code screen is pushed, because that screen compares the typed code with the stored
 * one. Input errors show as a toast, while refusals and failed requests show as an alert. One
 * progress HUD serves the request and both of its callbacks, so each way out of a request has to
 * hide it.
 */
#include "letters/WritePhoneNumberViewController.h"

#include "letters/InterActiveService.h"
#include "letters/LdxxLook.h"
#include "letters/VerificationCodeViewController.h"
#include "platform/core/Screen.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "util/CommonUtil.h"
#include "util/PentharUtil.h"
#include "util/PortalReply.h"
#include "util/StringUtil.h"
#include "widgets/Palette.h"
#include "widgets/QVAlertView.h"
#include "widgets/TopView.h"

using namespace platform;

WritePhoneNumberViewController::WritePhoneNumberViewController(QObject *parent)
    : ViewController(parent)
{
}

void WritePhoneNumberViewController::viewDidLoad()
{
    view()->setBackgroundColor(Palette::pageBackground());
    LdxxLook::addBackground(*this);
    m_navigationBar = LdxxLook::addTopBar(*this, QStringLiteral("验证手机号码"));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &WritePhoneNumberViewController::actionback);

    const double width = Screen::width();
    m_phoneFeild = new TextField(QRectF(0, 84, width, 45), view());
    m_phoneFeild->setTextColor(Palette::fieldText());
    m_phoneFeild->setFont(Font::systemFontOfSize(16));
    m_phoneFeild->layer()->setBorderWidth(1);
    // The last part of the colour is its alpha: half of 255 is 127.5, which qRound makes 128.
    m_phoneFeild->layer()->setBorderColor(QColor(204, 204, 204, qRound(0.5 * 255)));
    m_phoneFeild->setClearButtonMode(TextField::ViewMode::WhileEditing);
    m_phoneFeild->setBackgroundColor(Qt::white);
    m_phoneFeild->setKeyboardType(TextField::KeyboardType::NumberPad);
    m_phoneFeild->setPlaceholder(QStringLiteral(" 请输入手机号"));
    auto *prefix = new Label(QRectF(0, 0, 100, 45));
    prefix->setText(QStringLiteral("中国+86"));
    prefix->setTextColor(CommonUtil::colorWithHexString(QStringLiteral("#333333")));
    prefix->setTextAlignment(Qt::AlignCenter);
    // One unit wide at x 97 of the 100-wide prefix, and 25 high in its 45, so 10 stay free above
    // and below.
    auto *divider = new View(QRectF(97, 10, 1, 25), prefix);
    divider->setBackgroundColor(QColor(213, 213, 213));
    m_phoneFeild->setLeftView(prefix);
    m_phoneFeild->setLeftViewMode(TextField::ViewMode::Always);

    // Placed from the field's bottom edge: 84 + 45 = 129, so the button starts at 149 and ends at
    // 194, and the note starts at 214. Changing the field's frame moves both.
    auto *next = new Button(QRectF(20, m_phoneFeild->frame().bottom() + 20, width - 40, 45), view());
    next->setBackgroundColor(Palette::brandBlue());
    next->setTitle(QStringLiteral("下一步"));
    next->setTitleColor(Qt::white);
    next->setTitleFont(Font::systemFontOfSize(20));
    connect(next, &Button::touchUpInside, this, &WritePhoneNumberViewController::sendPhoneNumber);

    auto *note = new Label(QRectF(80, next->frame().bottom() + 20, 160, 45), view());
    note->setTextAlignment(Qt::AlignCenter);
    note->setBackgroundColor(Qt::transparent);
    note->setTextColor(Qt::gray);
    note->setFont(Font::systemFontOfSize(12));
    note->setText(QStringLiteral("短信验证仅支持省内手机用户"));

    m_HUD = LdxxLook::addHud(*this);
}

void WritePhoneNumberViewController::sendPhoneNumber()
{
    const QString phone = m_phoneFeild->text();
    // The blank check comes first so that an empty field gets the request for a number, not the
    // message about a wrong one.
    if (StringUtil::isEmpty(phone, true))
        return setLoadingViewText(QStringLiteral("请输入手机号码"));
    if (!PentharUtil::isMobileNumber(phone))
        return setLoadingViewText(QStringLiteral("手机号码不正确"));
    m_HUD->show(true);
    InterActiveService(this).sendPhoneNumberRequest(
        {{QStringLiteral("phone"), phone}},
        [this](const InterActiveReply &reply) {
            m_HUD->hide(true);
            // The result is compared as the text "true"; any other value counts as a refusal,
            // shows the server's message and leaves the stored code and the screen as they were.
            if (reply.result != QStringLiteral("true")) {
                QVAlertView().showInView(view(), reply.message);
                return;
            }
            UserDefaults::standardUserDefaults().setObject(reply.text(QStringLiteral("code")), InterActiveService::codeKey);
            auto *code = new VerificationCodeViewController;
            code->setPhoneNumber(m_phoneFeild->text());
            LdxxLook::push(*this, code);
        },
        [this](const Failure &failure) {
            m_HUD->hide(true);
            // A reply that does not read sent no code and carries no message.
            QVAlertView().showInView(view(), PortalReply::isUnusableAnswer(failure) ? QString() : QStringLiteral("验证码发送失败"));
        });
}

void WritePhoneNumberViewController::setLoadingViewText(const QString &text)
{
    m_aView = LdxxLook::showToast(*this, text);
}

void WritePhoneNumberViewController::actionback()
{
    LdxxLook::pop(*this);
}
