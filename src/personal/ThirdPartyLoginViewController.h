#pragma once

#include "platform/sdk/SocialUser.h"
#include "platform/ui/ViewController.h"

#include <QString>

#include <functional>
#include <optional>

class TopView;

namespace platform {
class Button;
class ProgressHud;
}

// An empty slot is a call the delegate does not answer.
struct ThirdPartyLoginViewControllerDelegate
{
    // The platform number of the platform the user signed in with.
    std::function<void(int platformNumber)> loginSuccessful;
};

// The sign-in with a social platform: the platform authorises the user, the portal registers
// the account (regist.do), the login record is stored and the delegate told; the screen then
// closes itself after 2 seconds.
class ThirdPartyLoginViewController : public platform::ViewController
{
    Q_OBJECT
public:
    // One button of the screen: its tag, picture, the sharing client's platform number and the
    // account type stored.
    struct Platform
    {
        int tag;
        QString image;
        int platformNumber;
        QString type;
    };
    static const QList<Platform> &platforms();
    static std::optional<Platform> platformForTag(int tag);

    explicit ThirdPartyLoginViewController(QObject *parent = nullptr);

    // Blank or absent shows "登录".
    std::optional<QString> titleName() const { return m_titleName; }
    void setTitleName(const std::optional<QString> &titleName) { m_titleName = titleName; }
    void setDelegate(ThirdPartyLoginViewControllerDelegate delegate) { m_delegate = std::move(delegate); }

    TopView *navigationBar() const { return m_navigationBar; }
    platform::ProgressHud *HUD() const { return m_HUD; }

    // The tapped platform button.
    void loginAction(int tag);
    // Registers the authorised user and stores the login record.
    void reloadStateWithType(int platformNumber, const platform::SocialUser &userInfo, const QString &type);
    // Pops the screen, animated, when it is on top of its stack.
    void leftButtonAction();

    static constexpr double closeDelaySeconds = 2.0;

protected:
    void viewDidLoad() override;

private:
    void failed();
    // The portal did not take the account: the platform's token is not kept, and the screen
    // says the sign-in failed.
    void notSignedIn(int platformNumber);

    std::optional<QString> m_titleName;
    ThirdPartyLoginViewControllerDelegate m_delegate;
    TopView *m_navigationBar = nullptr;
    platform::ProgressHud *m_HUD = nullptr;
};
