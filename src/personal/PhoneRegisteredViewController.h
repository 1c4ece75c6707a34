#pragma once

#include "platform/ui/ViewController.h"

#include <QString>

#include <functional>

class CodeCountdown;
class TopView;

namespace platform {
class Button;
class ProgressHud;
class TextField;
}

// An empty slot is a call the delegate does not answer.
struct PhoneRegisteredViewControllerDelegate
{
    std::function<void()> changeCodeButton;
    std::function<void(const QString &phone, const QString &password)> getLogin;
};

// The last step of a phone registration: the SMS code and a new password to regist.do; the new
// account then travels back to the login screen below, which logs in with it.
class PhoneRegisteredViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit PhoneRegisteredViewController(QObject *parent = nullptr);

    void setDelegate(PhoneRegisteredViewControllerDelegate delegate) { m_delegate = std::move(delegate); }
    QString loginid() const { return m_loginid; }
    void setLoginid(const QString &loginid) { m_loginid = loginid; }
    QString loginType() const { return m_loginType; }
    platform::TextField *userIdTF() const { return m_userIdTF; }
    platform::TextField *passwordTF() const { return m_passwordTF; }
    platform::Button *codeBT() const { return m_codeBT; }
    platform::ProgressHud *HUD() const { return m_HUD; }
    TopView *navigationBar() const { return m_navigationBar; }
    CodeCountdown *countdown() const { return m_countdown; }

    void loginAtion();
    void codeBTAtion();
    void codeAtion();
    void startTime();
    // Hands the account down the chain and returns to the phone login screen on the stack.
    void popToLoginViewController();
    void leftButtonAction();

    static constexpr double returnDelaySeconds = 2.0;

protected:
    void viewDidLoad() override;

private:
    PhoneRegisteredViewControllerDelegate m_delegate;
    QString m_loginid;
    QString m_loginType;
    platform::TextField *m_userIdTF = nullptr;
    platform::TextField *m_passwordTF = nullptr;
    platform::Button *m_codeBT = nullptr;
    platform::ProgressHud *m_HUD = nullptr;
    TopView *m_navigationBar = nullptr;
    CodeCountdown *m_countdown;
};
