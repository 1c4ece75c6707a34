#pragma once

#include "platform/ui/ViewController.h"

#include <QString>

class TopView;

namespace platform {
class ProgressHud;
class TextField;
class TextView;
}

// The second step of the phone verification: the code from the SMS, compared exactly with the
// code kept from the server's reply. A match posts "validateOK", which sends the letter, and
// returns to the letter form; the code can be sent again at any time.
class VerificationCodeViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit VerificationCodeViewController(QObject *parent = nullptr);

    QString phoneNumber() const { return m_phoneNumber; }
    void setPhoneNumber(const QString &phoneNumber) { m_phoneNumber = phoneNumber; }
    TopView *navigationBar() const { return m_navigationBar; }
    platform::TextField *phoneFeild() const { return m_phoneFeild; }
    platform::TextView *noteView() const { return m_noteView; }
    platform::ProgressHud *HUD() const { return m_HUD; }

    void finishAction();
    void sendPhoneAgain();
    void actionback();

    static inline const QString red = QStringLiteral("#DE2426");

protected:
    void viewDidLoad() override;

private:
    QString m_phoneNumber;
    TopView *m_navigationBar = nullptr;
    platform::TextField *m_phoneFeild = nullptr;
    platform::TextView *m_noteView = nullptr;
    platform::ProgressHud *m_HUD = nullptr;
};
