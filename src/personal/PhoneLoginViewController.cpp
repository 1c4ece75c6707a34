#include "personal/PhoneLoginViewController.h"

#include "personal/LoginDao.h"
#include "personal/LoginService.h"
#include "personal/PhoneCodeViewController.h"
#include "personal/PhoneForm.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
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

PhoneLoginViewController::PhoneLoginViewController(QObject *parent)
    : ViewController(parent)
{
}

void PhoneLoginViewController::viewDidLoad()
{
    m_type = QStringLiteral("1");
    const double w = Screen::width();
    m_navigationBar = PhoneForm::addTopBar(*this, QStringLiteral("手机账号登录"));
    connect(m_navigationBar->leftButton(), &Button::touchUpInside, this, &PhoneLoginViewController::leftButtonAction);

    m_userIdTF = PhoneForm::addInputRow(view(), QRectF(0, 64, w, PhoneForm::rowHeight), QStringLiteral("手机号"), 80,
                                        QStringLiteral(" 请输入手机号"), false);
    m_userIdTF->setKeyboardType(TextField::KeyboardType::NumberPad);
    m_passwordTF = PhoneForm::addInputRow(view(), QRectF(0, 64 + PhoneForm::rowHeight, w, PhoneForm::rowHeight),
                                          QStringLiteral("密码"), 80, QStringLiteral(" 请输入密码"), true);
    m_passwordTF->setSecureTextEntry(true);

    const double passwordBottom = 64 + 2 * PhoneForm::rowHeight;
    Button *login = PhoneForm::addWideButton(view(), QRectF(0, passwordBottom + 30, w, PhoneForm::rowHeight), QStringLiteral("登 录"), 22);
    connect(login, &Button::touchUpInside, this, &PhoneLoginViewController::loginAtion);

    auto *signUp = new Button(QRectF(w - 80, login->frame().bottom() + 15, 70, 25), view());
    signUp->setTitle(QStringLiteral("我要注册"));
    signUp->setTitleFont(Font::systemFontOfSize(16));
    signUp->setTitleColor(Palette::brandBlue());
    signUp->setTitleColor(QColor(218, 218, 218), Button::State::Highlighted);
    connect(signUp, &Button::touchUpInside, this, &PhoneLoginViewController::registerAction);

    m_HUD = new ProgressHud(view());
    view()->addSubview(m_HUD);
}

void PhoneLoginViewController::loginAtion()
{
    const QString phone = m_userIdTF->text();
    if (StringUtil::isEmpty(phone, true))
        return PhoneForm::refuse(*this, m_userIdTF, QStringLiteral("请输入手机号"));
    if (!PentharUtil::isMobileNumber(phone))
        return PhoneForm::refuse(*this, m_userIdTF, QStringLiteral("请输入正确的手机号"));
    if (StringUtil::isEmpty(m_passwordTF->text(), true))
        return PhoneForm::refuse(*this, m_passwordTF, QStringLiteral("请输入密码"));

    m_HUD->show(true);
    LoginService(this).requestLogin(
        {{QStringLiteral("loginid"), phone}, {QStringLiteral("password"), PentharUtil::md5(m_passwordTF->text())}, {QStringLiteral("type"), m_type}},
        [this, type = m_type](const AccountReply &reply) {
            if (!reply.result.accepted) {
                failed();
                return;
            }
            LoginEntity record = reply.account;
            record.type = type;
            record.password = record.extraattrs = QStringLiteral("");
            const bool stored = LoginDao().doInsert(record);
            m_HUD->hide(true);
            if (!stored)
                return;
            QVAlertView().showInView(view(), QStringLiteral("登录成功"));
            if (m_delegate.loginSuccessful)
                m_delegate.loginSuccessful();
            Dispatch::afterDelay(closeDelaySeconds, this, [this] { leftButtonAction(); });
        },
        [this](const Failure &) { failed(); });
}

void PhoneLoginViewController::failed()
{
    QVAlertView().showInView(view(), QStringLiteral("登录失败"));
    m_HUD->hide(true);
}

void PhoneLoginViewController::registerAction()
{
    auto *code = new PhoneCodeViewController;
    const QPointer<PhoneLoginViewController> self(this);
    code->setDelegate({[self](const QString &phone, const QString &password) {
        if (self)
            self->getLogin(phone, password);
    }});
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(code, true);
    else
        delete code;
}

void PhoneLoginViewController::getLogin(const QString &phone, const QString &password)
{
    m_userIdTF->setText(phone);
    m_passwordTF->setText(password);
    loginAtion();
}

void PhoneLoginViewController::leftButtonAction()
{
    NavigationController *navigation = navigationController();
    if (navigation && navigation->topViewController() == this)
        navigation->popViewController(true);
}
