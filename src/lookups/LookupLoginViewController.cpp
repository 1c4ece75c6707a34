/*
 * Builds the login form in viewDidLoad and carries a tap on the login button through two emptiness
 * checks to requestLogin, which a subclass implements. The outcome comes back through answered or
 * failed and ends in openAccount, in an alert from refused, or quietly. m_isPressed is true while
 * a tap may be taken: actionLogin clears it, and the paths that leave the user on the form raise
 * it again.
 */
#include "lookups/LookupLoginViewController.h"

#include "lookups/LookupNavigation.h"
#include "util/CommonUtil.h"
#include "util/PortalReply.h"
#include "util/StringUtil.h"
#include "util/VostraneUtil.h"

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

using namespace platform;

LookupLoginViewController::LookupLoginViewController(const QString &url, const QString &titlename, Look look, QObject *parent)
    : ViewController(parent)
    , m_url(url)
    , m_titlename(titlename)
    , m_look(std::move(look))
{
}

void LookupLoginViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    const double width = Screen::width();
    view()->setBackgroundColor(CommonUtil::colorWithHexString(QStringLiteral("#ffffff")));
    m_isPressed = true;

    m_navigationBar = new LookupNavigationBar(m_look.barImage, m_look.backImage, std::nullopt, std::nullopt);
    m_navigationBar->titleLabel()->setText(m_titlename);
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &LookupLoginViewController::actionBack);
    view()->addSubview(m_navigationBar);

    auto *foot = new ImageView(QRectF(0, 280, width, 40), view());
    foot->setImageNamed(m_look.footImage);

    // The account field covers y 120 to 155 and the password field starts at 155, so the two
    // frames meet; the button at 210 leaves 20 points below them.
    m_userName = makeField(QRectF(28.5, 120, 263, 35), m_look.accountFrame, m_look.accountPlaceholder, m_look.accountIcon);
    m_tap = new TapGestureRecognizer(view());
    connect(m_tap, &GestureRecognizer::triggered, this, &LookupLoginViewController::actionTap);
    m_passWord = makeField(QRectF(28.5, 155, 263, 35), m_look.passwordFrame, m_look.passwordPlaceholder, m_look.passwordIcon);
    m_passWord->setSecureTextEntry(true);

    m_loginButton = new Button(QRectF(28.5, 210, 263, 40), view());
    m_loginButton->setImageNamed(m_look.loginImage);
    m_loginButton->setShowsTouchWhenHighlighted(true);
    connect(m_loginButton, &Button::touchUpInside, this, &LookupLoginViewController::actionLogin);
}

// The picture is created before the field, with the same frame and parent, so that the transparent
// field lies over it and the picture shows through. Return on either field only puts the keyboard
// away; it doesn't log in.
TextField *LookupLoginViewController::makeField(const QRectF &frame, const QString &frameImage, const QString &placeholder,
                                                const QString &icon)
{
    auto *picture = new ImageView(frame, view());
    picture->setImageNamed(frameImage);
    auto *field = new TextField(frame, view());
    field->setBackgroundColor(Qt::transparent);
    field->setPlaceholder(placeholder);
    auto *leftView = new ImageView(QRectF(0, 0, 34.5, 35));
    leftView->setBackgroundColor(Qt::transparent);
    leftView->setImageNamed(icon);
    field->setLeftView(leftView);
    field->setLeftViewMode(TextField::ViewMode::Always);
    field->setClearButtonMode(TextField::ViewMode::WhileEditing);
    field->setShouldReturn([this](TextField *) { return textFieldShouldReturn(); });
    return field;
}

// A successful login leaves m_isPressed false, so this is where the button comes back to life when
// the user returns from the account page. The fields exist only after viewDidLoad.
void LookupLoginViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    m_isPressed = true;
    m_userName->setText(QString());
    m_passWord->setText(QString());
}

void LookupLoginViewController::resignFields()
{
    m_userName->resignFirstResponder();
    m_passWord->resignFirstResponder();
}

void LookupLoginViewController::actionLogin()
{
    if (!m_isPressed)
        return;
    // Cleared before the request goes out, so a second tap during the wait returns above.
    m_isPressed = false;
    resignFields();
    // The account is tested first: with both fields empty, only its message is shown.
    if (StringUtil::isEmpty(m_userName->text(), true)) {
        VostraneUtil::alertView(m_look.emptyAccountMessage, QStringLiteral("确定"));
        m_isPressed = true;
        return;
    }
    if (StringUtil::isEmpty(m_passWord->text(), true)) {
        VostraneUtil::alertView(QStringLiteral("密码不能为空"), QStringLiteral("确定"));
        m_isPressed = true;
        return;
    }
    // LookupService reads "url" from these same parameters; an empty one makes it use the built-in
    // address.
    requestLogin({{QStringLiteral("account"), m_userName->text()},
                  {QStringLiteral("password"), m_passWord->text()},
                  {QStringLiteral("url"), m_url}},
                 [this](const LookupAccountReply &reply) { answered(reply); }, [this](const Failure &failure) { failed(failure); });
}

void LookupLoginViewController::answered(const LookupAccountReply &reply)
{
    // Presence decides, not content: an empty errorMsg is a refusal too, and refused then shows
    // its general text.
    if (reply.errorMsg)
        return refused(*reply.errorMsg);
    openAccount(reply.account);
}

// An unusable answer has had no alert yet, so the empty text makes refused show "查询失败". The other
// failures were already announced by the service, and a second alert would repeat them.
void LookupLoginViewController::failed(const Failure &failure)
{
    if (PortalReply::isUnusableAnswer(failure))
        return refused(QString());
    m_isPressed = true;
}

void LookupLoginViewController::refused(const QString &errorMsg)
{
    VostraneUtil::alertView(errorMsg.isEmpty() ? QStringLiteral("查询失败") : errorMsg, QStringLiteral("确定"));
    m_isPressed = true;
}

void LookupLoginViewController::actionBack()
{
    resignFields();
    LookupNavigation::pop(*this);
}

void LookupLoginViewController::actionTap()
{
    resignFields();
}

bool LookupLoginViewController::textFieldShouldReturn()
{
    resignFields();
    return true;
}
