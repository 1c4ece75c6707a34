#pragma once

#include "columns/ScreenMakers.h"
#include "scaffold/MenuNavigationDelegate.h"
#include "shell/MenuRouter.h"
#include "shell/UserMenuRouter.h"
#include "shell/Product1Entity.h"
#include "shell/SplashViewController.h"
#include "platform/core/ApplicationDelegate.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/ImageView.h"
#include "util/PentharUtil.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class BaseSlideViewController;
class HomeMenuViewController;
class RightViewController1;

namespace platform {
class LocationManager;
class SideMenuController;
struct Location;
}

// The application's delegate: registers the outside services, follows the device's position
// and city, and builds the side-menu frame once the launch-time home-menu request has ended,
// the same way whether it succeeded or not.
class AppDelegate : public QObject, public platform::ApplicationDelegate
{
    Q_OBJECT
public:
    static inline const QString homeMenuStyle = QStringLiteral("3");
    // The home menu of a style number: "2" the tiles, "1" the rows, "3" the grid; none for another.
    static HomeMenuViewController *homeMenuForStyle(const QString &style);
    // How much of the device token the launch log shows.
    static constexpr int loggedTokenCharacters = 8;

    explicit AppDelegate(QObject *parent = nullptr);
    ~AppDelegate() override;

    // The shared application's delegate, when it is one of these.
    static AppDelegate *shared();

    bool answers(Call call) const override;
    bool didFinishLaunchingWithOptions(platform::Application &application, const std::optional<QVariantMap> &launchOptions) override;
    bool handleOpenURL(platform::Application &application, const QUrl &url) override;
    bool openURL(platform::Application &application, const QUrl &url, const QString &sourceApplication,
                 const QVariant &annotation) override;
    void didRegisterForRemoteNotificationsWithDeviceToken(platform::Application &application, const QByteArray &deviceToken) override;
    void didReceiveRemoteNotification(platform::Application &application, const QVariantMap &userInfo) override;

    void initializePlat();
    void requsetDesktop_OF_Left_Right(const std::optional<QVariantMap> &launchOptions);

    platform::DeviceWindow *window() const { return m_window.get(); }
    platform::SideMenuController *rootNavigation() const;
    PentharUtil::Position poiLocation() const { return m_poiLocation; }
    std::optional<QString> cityName() const { return m_cityName; }
    QList<Product1Entity> leftDataSource() const { return m_leftDataSource; }
    bool isShellShown() const { return m_shellShown; }
    // The launch picture the window shows from the start until the shell is built; null after.
    platform::ImageView *launchPicture() const { return m_launchPicture; }
    // The splash laid over the window after an answered menu request; null otherwise.
    SplashViewController *splash() const { return m_splash; }
    platform::LocationManager *locationManager() const { return m_locationManager; }

    void backToViewController();
    void backToRightViewController();
    // The splash's fade, then its slide off to the left.
    void TheAnimation();
    void moveToViewController();
    // What the screens it opens are given as their delegate.
    MenuNavigationDelegate menuNavigation();

signals:
    // Made at launch, before anything is on it.
    void windowCreated(platform::DeviceWindow *window);
    // The side-menu frame is on screen with the first channel in its centre; the menus beside
    // it follow once the window has drawn it.
    void shellShown();
    // The home menu has come to rest open beside the centre: the launch is over.
    void launchSettled();
    // A slide of the splash has ended; the first one leaves the screen clear.
    void splashSlidOff();

private:
    void didUpdateLocations(const QList<platform::Location> &locations);
    void buildShell();
    // The home and user menus, then the home menu slides open.
    void buildMenus();
    void showSplash();
    // Switches the centre to the route's screen; routes to screens not built yet open nothing.
    void openRoute(const MenuRoute &route);
    // The user menu's screens are pushed without animation.
    void openUserMenuRoute(const UserMenuRoute &route);

    const ScreenMakers m_makers;
    std::unique_ptr<platform::DeviceWindow> m_window;
    QPointer<platform::SideMenuController> m_rootNavigation;
    PentharUtil::Position m_poiLocation;
    std::optional<QString> m_cityName;
    platform::LocationManager *m_locationManager = nullptr;
    QList<Product1Entity> m_leftDataSource;
    bool m_shellShown = false;
    QPointer<SplashViewController> m_splash;
    QPointer<platform::ImageView> m_launchPicture;
};
