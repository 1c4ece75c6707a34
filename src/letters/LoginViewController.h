#pragma once

#include "letters/InterActiveReply.h"
#include "letters/InterActiveViewController.h"

#include "platform/ui/ProgressHud.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QString>

class LdxxNavigationBar;

namespace platform {
class TextField;
}

// The letters module's own sign-in on the interaction server. An accepted login writes the
// reply, with the password's digest as it goes on the wire (empty for an empty password) in
// place of the password, as the module login file; only a file actually written counts as
// "登录成功". Opened by the hub ("fromLoginView"), it closes at once on success.
class LoginViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit LoginViewController(QObject *parent = nullptr);

    QString sysid() const { return m_sysid; }
    void setSysid(const QString &sysid) { m_sysid = sysid; }
    QString logInFrom() const { return m_logInFrom; }
    void setLogInFrom(const QString &logInFrom) { m_logInFrom = logInFrom; }
    LoginViewControllerDelegate delegate() const { return m_delegate; }
    void setDelegate(LoginViewControllerDelegate delegate) { m_delegate = std::move(delegate); }
    platform::TextField *acceptId() const { return m_acceptId; }
    platform::TextField *selectId() const { return m_selectId; }
    platform::ProgressHud *hud() const { return m_hud; }
    LdxxNavigationBar *navigationBar() const { return m_navigationBar; }

    void loginAciont();
    void resetAciont();
    void actionTap();
    bool textFieldShouldReturn(platform::TextField *field);
    void actionback();

    // Writes the accepted reply as the module login file; false when it could not be written.
    static bool storeLogin(const QVariantMap &reply, const QString &password);

protected:
    void viewDidLoad() override;

private:
    static QVariant storable(const QVariant &value);
    platform::TextField *makeField(double y, const QString &placeholder);
    void loggedIn(const InterActiveReply &reply, const QString &password);
    void showOutcome(const QString &text);

    QString m_sysid;
    QString m_logInFrom;
    LoginViewControllerDelegate m_delegate;
    platform::TextField *m_acceptId = nullptr;
    platform::TextField *m_selectId = nullptr;
    QPointer<platform::ProgressHud> m_hud;
    LdxxNavigationBar *m_navigationBar = nullptr;
};
