#include "personal/PhoneCodeViewController.h"

#include "personal/CodeCountdown.h"
#include "personal/LoginService.h"
#include "personal/PhoneForm.h"
#include "personal/PhoneRegisteredViewController.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextField.h"
#include "util/PentharUtil.h"
#include "util/StringUtil.h"
#include "widgets/Palette.h"
#include "widgets/QVAlertView.h"
#include "widgets/TopView.h"

#include <QPointer>

using namespace platform;

PhoneCodeViewController::PhoneCodeViewController(QObject *parent)
    : ViewController(parent)
    , m_countdown(new CodeCountdown(this))
{
}

void PhoneCodeViewController::viewDidLoad()
{
    const double w = Screen::width();
    m_navigationBar = PhoneForm::addTopBar(*this, QStringLiteral("手机账号注册"));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &PhoneCodeViewController::leftButtonAction);
    m_userIdTF = PhoneForm::addInputRow(view(), QRectF(0, 64, w, PhoneForm::rowHeight), QStringLiteral("中国+86"), 100,
                                        QStringLiteral(" 请输入手机号"), true);
    m_userIdTF->setKeyboardType(TextField::KeyboardType::NumberPad);
    m_codeButton = PhoneForm::addWideButton(view(), QRectF(0, 64 + PhoneForm::rowHeight + 30, w, PhoneForm::rowHeight),
                                            QStringLiteral("获取验证码"), 22);
    connect(m_codeButton, &Button::touchUpInside, this, &PhoneCodeViewController::loginAtion);
    m_HUD = new ProgressHud(view());
    view()->addSubview(m_HUD);
}

void PhoneCodeViewController::loginAtion()
{
    const QString phone = m_userIdTF->text();
    if (StringUtil::isEmpty(phone, true))
        return PhoneForm::refuse(*this, m_userIdTF, QStringLiteral("请输入手机号"));
    if (!PentharUtil::isMobileNumber(phone))
        return PhoneForm::refuse(*this, m_userIdTF, QStringLiteral("请输入正确的手机号"));
    m_HUD->show(true);
    LoginService(this).requestCode(
        {{QStringLiteral("phone"), phone}},
        [this] {
            m_HUD->hide(true);
            startTime();
            pushToRegister();
        },
        [this](const Failure &) {
            m_HUD->hide(true);
            QVAlertView().showInView(view(), QStringLiteral("获取验证码失败"));
        });
}

void PhoneCodeViewController::startTime()
{
    const QPointer<Button> button(m_codeButton);
    m_countdown->start(
        [button](const QString &count) {
            button->setTitle(QStringLiteral("%1秒后重新发送").arg(count));
            button->setEnabled(false);
            button->setBackgroundColor(QColor(200, 200, 200));
        },
        [button] {
            button->setTitle(QStringLiteral("获取验证码"));
            button->setEnabled(true);
            button->setBackgroundColor(Palette::brandBlue());
        });
}

void PhoneCodeViewController::pushToRegister()
{
    auto *registration = new PhoneRegisteredViewController;
    registration->setLoginid(m_userIdTF->text());
    const QPointer<PhoneCodeViewController> self(this);
    registration->setDelegate({[self] {
                                   if (self)
                                       self->changeCodeButton();
                               },
                               [self](const QString &phone, const QString &password) {
                                   if (self)
                                       self->getLogin(phone, password);
                               }});
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(registration, true);
    else
        delete registration;
}

void PhoneCodeViewController::getLogin(const QString &phone, const QString &password)
{
    if (m_delegate.getLogin)
        m_delegate.getLogin(phone, password);
}

void PhoneCodeViewController::leftButtonAction()
{
    NavigationController *navigation = navigationController();
    if (navigation && navigation->topViewController() == this)
        navigation->popViewController(true);
}
