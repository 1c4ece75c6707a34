#pragma once

#include "platform/ui/ViewController.h"

#include <QString>

#include <functional>

class TopView;

namespace platform {
class ProgressHud;
class TextField;
}

// An empty slot is a call the delegate does not answer.
struct PhoneLoginViewControllerDelegate
{
    std::function<void()> loginSuccessful;
};

// The phone account's login: phone number and password (sent as its MD5) to login.do; the
// account the reply carries becomes the login record. "我要注册" opens the code screen.
class PhoneLoginViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit PhoneLoginViewController(QObject *parent = nullptr);

    void setDelegate(PhoneLoginViewControllerDelegate delegate) { m_delegate = std::move(delegate); }
    QString type() const { return m_type; }
    platform::TextField *userIdTF() const { return m_userIdTF; }
    platform::TextField *passwordTF() const { return m_passwordTF; }
    platform::ProgressHud *HUD() const { return m_HUD; }
    TopView *navigationBar() const { return m_navigationBar; }

    void loginAtion();
    void registerAction();
    // The registered account comes back down the chain: filled in and logged in at once.
    void getLogin(const QString &phone, const QString &password);
    // Pops the screen, animated, when it is on top of its stack.
    void leftButtonAction();

    static constexpr double closeDelaySeconds = 2.0;

protected:
    void viewDidLoad() override;

private:
    void failed();

    PhoneLoginViewControllerDelegate m_delegate;
    QString m_type;
    platform::TextField *m_userIdTF = nullptr;
    platform::TextField *m_passwordTF = nullptr;
    platform::ProgressHud *m_HUD = nullptr;
    TopView *m_navigationBar = nullptr;
};
