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
struct PhoneCodeViewControllerDelegate
{
    std::function<void(const QString &phone, const QString &password)> getLogin;
};

// The first step of a phone registration: the phone number gets an SMS code (sendcode.do), then
// the registration screen asks for it. The code button waits 30 seconds between codes.
class PhoneCodeViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit PhoneCodeViewController(QObject *parent = nullptr);

    void setDelegate(PhoneCodeViewControllerDelegate delegate) { m_delegate = std::move(delegate); }
    TopView *navigationBar() const { return m_navigationBar; }
    platform::TextField *userIdTF() const { return m_userIdTF; }
    platform::Button *codeButton() const { return m_codeButton; }
    platform::ProgressHud *HUD() const { return m_HUD; }
    CodeCountdown *countdown() const { return m_countdown; }

    void loginAtion();
    void startTime();
    void pushToRegister();
    // The registration screen asked for a new code.
    void changeCodeButton() { startTime(); }
    // Passes the registered account on to the login screen.
    void getLogin(const QString &phone, const QString &password);
    void leftButtonAction();

protected:
    void viewDidLoad() override;

private:
    PhoneCodeViewControllerDelegate m_delegate;
    TopView *m_navigationBar = nullptr;
    platform::TextField *m_userIdTF = nullptr;
    platform::Button *m_codeButton = nullptr;
    platform::ProgressHud *m_HUD = nullptr;
    CodeCountdown *m_countdown;
};
