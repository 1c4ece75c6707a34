#pragma once

#include "lookups/LookupAccountReply.h"
#include "lookups/LookupNavigationBar.h"
#include "lookups/LookupService.h"

#include "platform/ui/Button.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>

// The login form of a lookup module (housing fund, social security): an account and a password
// over the module's pictures, a login button guarded against a second tap until the form is
// shown again, a validation alert or a failed request. A reply that is an account (a JSON
// object without "errorMsg" that the server did not refuse) opens the account page; any other
// reply shows "提示" with its "errorMsg" (else "查询失败") and opens nothing. The form stores
// nothing.
class LookupLoginViewController : public platform::ViewController
{
    Q_OBJECT
public:
    QString titlename() const { return m_titlename; }
    QString url() const { return m_url; }
    platform::TextField *userName() const { return m_userName; }
    platform::TextField *passWord() const { return m_passWord; }
    LookupNavigationBar *navigationBar() const { return m_navigationBar; }
    platform::Button *loginButton() const { return m_loginButton; }
    bool isPressed() const { return m_isPressed; }

    void actionLogin();
    void actionBack();
    void actionTap();
    bool textFieldShouldReturn();

protected:
    // What tells the two modules' forms apart: pictures, placeholders and the empty-account message.
    struct Look
    {
        QString barImage;
        QString backImage;
        QString footImage;
        QString accountFrame;
        QString passwordFrame;
        QString accountIcon;
        QString passwordIcon;
        QString loginImage;
        QString accountPlaceholder;
        QString passwordPlaceholder;
        QString emptyAccountMessage;
    };

    LookupLoginViewController(const QString &url, const QString &titlename, Look look, QObject *parent);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Posts the account and password to the module's service.
    virtual void requestLogin(const QVariantMap &params, LookupService::Success<LookupAccountReply> success,
                              LookupService::Failed failed) = 0;
    // Opens the account page for the reply.
    virtual void openAccount(const QVariantMap &reply) = 0;

private:
    platform::TextField *makeField(const QRectF &frame, const QString &frameImage, const QString &placeholder, const QString &icon);
    void resignFields();
    void answered(const LookupAccountReply &reply);
    // The request came to nothing: a reply that does not read is told here; the service told
    // the others.
    void failed(const Failure &failure);
    void refused(const QString &errorMsg);

    QString m_url;
    QString m_titlename;
    Look m_look;
    QPointer<platform::TextField> m_userName;
    QPointer<platform::TextField> m_passWord;
    QPointer<LookupNavigationBar> m_navigationBar;
    QPointer<platform::Button> m_loginButton;
    QPointer<platform::TapGestureRecognizer> m_tap;
    bool m_isPressed = false;
};
