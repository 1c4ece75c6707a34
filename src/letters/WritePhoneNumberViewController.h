#pragma once

#include "widgets/MyToast.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QString>

class TopView;

namespace platform {
class ProgressHud;
class TextField;
}

// The first step of the phone verification: a mobile number of the province, to which the
// interaction server sends an SMS code; the code the reply carries is kept under the user
// defaults' "code" and the code screen opens.
class WritePhoneNumberViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit WritePhoneNumberViewController(QObject *parent = nullptr);

    TopView *navigationBar() const { return m_navigationBar; }
    platform::TextField *phoneFeild() const { return m_phoneFeild; }
    platform::ProgressHud *HUD() const { return m_HUD; }
    MyToast *aView() const { return m_aView; }

    void sendPhoneNumber();
    void actionback();
    void setLoadingViewText(const QString &text);

protected:
    void viewDidLoad() override;

private:
    TopView *m_navigationBar = nullptr;
    platform::TextField *m_phoneFeild = nullptr;
    platform::ProgressHud *m_HUD = nullptr;
    QPointer<MyToast> m_aView;
};
