/*
 * Runs the launch in stages and then serves as the hub between the platform's calls, the menus and
 * the screens they open. Launch sets up the share, usage and location services and shows a window
 * with a picture, then asks for the home-menu list; the answer or failure builds the side-menu
 * frame, and the menus follow once the window has painted. An answered request also brings the
 * splash and push registration. Location updates fill the position and city that PentharUtil reads
 * through the source set at launch. Deferred callbacks mostly hold a QPointer to the delegate, so
 * they do nothing once it is gone.
 */
#include "shell/AppDelegate.h"

#include "personal/LoginDao.h"
#include "reading/CommentWriter.h"
#include "shell/BasePush.h"
#include "shell/BaseSlideViewController.h"
#include "shell/ClientScreenMakers.h"
#include "shell/Product1Service.h"
#include "shell/Product1ViewController.h"
#include "shell/Product2ViewController.h"
#include "shell/Product3ViewController.h"
#include "shell/RightViewController1.h"
#include "shell/ServiceKeys.h"
#include "shell/SplashViewController.h"
#include "platform/core/Application.h"
#include "platform/core/Device.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Values.h"
#include "platform/core/NotificationCenter.h"
#include "platform/location/Geocoder.h"
#include "platform/location/LocationManager.h"
#include "platform/sdk/ShareClient.h"
#include "platform/sdk/UsageReportClient.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"
#include "util/Console.h"
#include "util/FlagDao.h"
#include "util/StringUtil.h"

#include <QEvent>
#include <QPointer>

#include <functional>

namespace {

// Changes the Window role on a copy of the palette and sets it back, so the window's other colours
// stay as they were.
void setWindowColour(QWidget &window, const QColor &colour)
{
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, colour);
    window.setPalette(palette);
}

// Runs the work once, at the turn of the loop after the window's next paint; dropped with the window.
class AfterWindowPaint : public QObject
{
public:
    AfterWindowPaint(QWidget *window, std::function<void()> work)
        : QObject(window)
        , m_work(std::move(work))
    {
        // The window is both parent and watched object, which is what eventFilter compares against
        // and what ends this object if the window goes first.
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched == parent()) {
            // Removing the filter first keeps a second paint, arriving before the queued turn,
            // from queueing the work again.
            watched->removeEventFilter(this);
            platform::Dispatch::async(this, [this] {
                // The work is moved into a local so that the call does not depend on this object
                // once its deletion has been asked for.
                const std::function<void()> work = std::move(m_work);
                deleteLater();
                work();
            });
        }
        // False lets the paint go on to the window; the filter only watches.
        return false;
    }

private:
    std::function<void()> m_work;
};

} // namespace

AppDelegate::AppDelegate(QObject *parent)
    : QObject(parent)
    , m_makers(clientScreenMakers())
{
    // The login id is read from LoginDao at each call, not captured here, so a later sign-in or
    // sign-out is seen.
    CommentWriter::setLoginIdSource([] { return LoginDao().getLoginID(); });
}

AppDelegate::~AppDelegate()
{
    // Undoes the three addObserver calls of buildMenus, which register this object with the shared
    // centre.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// The style numbers do not match the class numbers: "1" makes Product2ViewController and "2" makes
// Product1ViewController. The new menu has no parent, so the caller must hand it on, as buildMenus
// does with setLeftMenu.
HomeMenuViewController *AppDelegate::homeMenuForStyle(const QString &style)
{
    if (style == QLatin1String("2"))
        return new Product1ViewController;
    if (style == QLatin1String("1"))
        return new Product2ViewController;
    if (style == QLatin1String("3"))
        return new Product3ViewController;
    return nullptr;
}

AppDelegate *AppDelegate::shared()
{
    // The cast gives null when the application's delegate is of another type, so callers must
    // check the result.
    return dynamic_cast<AppDelegate *>(platform::Application::sharedApplication().delegate());
}

platform::SideMenuController *AppDelegate::rootNavigation() const
{
    return m_rootNavigation;
}

// A platform call newly handled by this class needs its case here as well; without one it falls to
// the default and is reported as not answered.
bool AppDelegate::answers(Call call) const
{
    switch (call) {
    case Call::DidFinishLaunchingWithOptions:
    case Call::HandleOpenURL:
    case Call::OpenURL:
    case Call::DidRegisterForRemoteNotificationsWithDeviceToken:
    case Call::DidReceiveRemoteNotification:
    case Call::ApplicationWillResignActive:
    case Call::ApplicationDidEnterBackground:
    case Call::ApplicationWillEnterForeground:
    case Call::ApplicationDidBecomeActive:
    case Call::ApplicationWillTerminate:
        return true;
    default:
        return false;
    }
}

bool AppDelegate::didFinishLaunchingWithOptions(platform::Application &, const std::optional<QVariantMap> &launchOptions)
{
    platform::ShareClient &share = platform::ShareClient::instance();
    share.setServerUrl(ServiceKeys::shareServerUrl());
    share.registerApp(ServiceKeys::shareAppKey());
    initializePlat();
    platform::UsageReportClient::instance().startWithAppkey(ServiceKeys::usageReportAppKey(), 1, std::nullopt);
    platform::Device &device = platform::Device::currentDevice();
    device.setIdleTimerDisabled(true);

    // The location source is handed to PentharUtil and can be asked after this delegate is gone;
    // it then gives a default position and no city.
    const QPointer<AppDelegate> self(this);
    PentharUtil::setLocationSource([self] { return self ? self->m_poiLocation : PentharUtil::Position(); },
                                   [self] { return self ? self->m_cityName : std::nullopt; });
    m_locationManager = new platform::LocationManager(this);
    const platform::LocationManager::Delegate locationDelegate{
        [self](platform::LocationManager &, const QList<platform::Location> &locations) {
            if (self)
                self->didUpdateLocations(locations);
        },
        {},
        {}};
    m_locationManager->setDesiredAccuracy(platform::kCLLocationAccuracyHundredMeters);
    // From major version 8 on, permission is asked for before updates start and the distance
    // filter is 10; on version 7, for example, nothing is asked and the filter is 100.
    if (device.systemMajorVersion() >= 8) {
        m_locationManager->setDelegate(locationDelegate);
        m_locationManager->setDistanceFilter(10);
        m_locationManager->requestAlwaysAuthorization();
    } else {
        m_locationManager->setDistanceFilter(100);
        m_locationManager->setDelegate(locationDelegate);
    }
    m_locationManager->startUpdatingLocation();

    m_window = std::make_unique<platform::DeviceWindow>();
    setWindowColour(*m_window, Qt::white);
    // Emitted before the picture is added and the window shown, so listeners get the window while
    // it is still empty.
    emit windowCreated(m_window.get());
    device.setStatusBarStyle(platform::Device::StatusBarStyle::LightContent);
    // The device shows the launch picture at once, however long the menu takes.
    m_launchPicture = new platform::ImageView(QRectF(QPointF(), QSizeF(m_window->size())));
    m_launchPicture->setImageNamed(SplashViewController::pictureForScreenHeight(m_window->height()));
    m_window->addOverlay(m_launchPicture);
    m_window->show();

    // Comes last because buildShell, run when the request ends, needs the window and removes the
    // launch picture made above.
    requsetDesktop_OF_Left_Right(launchOptions);
    return true;
}

// Launch calls this after registerApp has given the share client its own key. Each network then
// gets the credentials it takes: the two Weibo services a key, secret and redirect address, QZone
// a key and secret, QQ and WeChat an app id, SMS nothing.
void AppDelegate::initializePlat()
{
    using Keys = ServiceKeys;
    platform::ShareClient &share = platform::ShareClient::instance();
    share.connectSinaWeibo(Keys::sinaWeiboAppKey(), Keys::sinaWeiboAppSecret(), Keys::sinaWeiboRedirectUri());
    share.connectTencentWeibo(Keys::tencentWeiboAppKey(), Keys::tencentWeiboAppSecret(), Keys::tencentWeiboRedirectUri());
    share.connectQZone(Keys::qzoneAppKey(), Keys::qzoneAppSecret());
    share.connectQQ(Keys::qqAppId());
    share.connectWeChat(Keys::weChatAppId());
    share.connectSMS();
}

bool AppDelegate::handleOpenURL(platform::Application &, const QUrl &url)
{
    // The result is the share client's own answer on whether it took the URL; openURL passes on
    // the source application and annotation too.
    return platform::ShareClient::instance().handleOpenURL(url);
}

bool AppDelegate::openURL(platform::Application &, const QUrl &url, const QString &sourceApplication, const QVariant &annotation)
{
    return platform::ShareClient::instance().handleOpenURL(url, sourceApplication, annotation);
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(platform::Application &, const QByteArray &deviceToken)
{
    // The whole token lets anyone push to this installation; its start tells tokens apart.
    const QString token = BasePush::registerDevice(deviceToken);
    // A token beginning "a1b2c3d4e5" is logged as "a1b2c3d4…"; one shorter than the limit would be
    // logged whole.
    Console::write(QStringLiteral("deviceTokenStr is %1…").arg(token.left(loggedTokenCharacters)));
}

void AppDelegate::didReceiveRemoteNotification(platform::Application &application, const QVariantMap &userInfo)
{
    // BasePush keeps a reference to m_makers until the pushed item's request is answered, so the
    // makers must stay in place that long.
    BasePush::handleReceiveNotificationPro(userInfo, application, m_window.get(), m_makers);
}

void AppDelegate::didUpdateLocations(const QList<platform::Location> &locations)
{
    if (locations.isEmpty())
        return;
    // A batch may hold several positions; the last is kept and geocoded, and the position is
    // usable before any city is known.
    const platform::Location last = locations.last();
    m_poiLocation = {last.latitude, last.longitude};
    const QPointer<AppDelegate> self(this);
    platform::Geocoder().reverseGeocodeLocation(last, [self](const QList<platform::Placemark> &placemarks, auto) {
        if (!self || placemarks.isEmpty())
            return;
        // A placemark without a "City" entry clears the name, while an empty reply leaves the
        // earlier one alone. With no city yet, the first update only asks; once its answer is
        // stored, the next update asks again and then stops the updates.
        const QVariant city = placemarks.first().addressDictionary.value(QStringLiteral("City"));
        self->m_cityName = city.isValid() ? std::optional<QString>(city.toString()) : std::nullopt;
    });
    // Tested before the geocoder answers: updates stop at the first one after a city is known.
    if (!StringUtil::isEmpty(m_cityName, true))
        m_locationManager->stopUpdatingLocation();
}

void AppDelegate::requsetDesktop_OF_Left_Right(const std::optional<QVariantMap> &launchOptions)
{
    m_leftDataSource.clear();
    Product1Service service(this);
    m_leftDataSource = service.findInfoList();
    // The stamp stored for the home menu goes with the request as "flag".
    const QString storedStamp = FlagDao::storedStamp(FlagKind::HomeMenu, Product1Service::flagResourceId);
    service.requsetChannelList(
        {{QStringLiteral("flag"), storedStamp}},
        [this, launchOptions] {
            // The frame is built before the splash covers it and before push registration, which
            // may open a pushed item at once. A failed request builds the frame alone.
            buildShell();
            showSplash();
            BasePush::registerNofiticationStartAppID(ServiceKeys::pushAccessId(), ServiceKeys::pushAppKey(), launchOptions, m_makers);
        },
        [this](const Failure &) { buildShell(); });
}

void AppDelegate::buildShell()
{
    // The list is read again because the request may have changed it since
    // requsetDesktop_OF_Left_Right read it. With an empty list the root gets no entity.
    m_leftDataSource = Product1Service::findInfoList();
    auto *root = new BaseSlideViewController(m_makers);
    root->setProduct1Entity(m_leftDataSource.isEmpty() ? std::nullopt : std::optional(m_leftDataSource.first()));
    auto *sideMenu = new platform::SideMenuController(root);
    m_rootNavigation = sideMenu;

    setWindowColour(*m_window, Qt::black);
    m_window->setRootViewController(sideMenu);
    // The picture goes only after the frame is the window's root, so the window is not left bare
    // between them. Its QPointer becomes null by itself.
    delete m_launchPicture.data();
    // Set before the signal, so a slot asking isShellShown already gets true.
    m_shellShown = true;
    emit shellShown();
    // The first channel's list is what a launch waits for; the menus beside it are made, and the
    // home menu slid open, once the window has drawn it.
    const QPointer<AppDelegate> self(this);
    new AfterWindowPaint(m_window.get(), [self] {
        if (self)
            self->buildMenus();
    });
}

void AppDelegate::buildMenus()
{
    // This runs a paint later than buildShell, and the frame may be gone by then.
    platform::SideMenuController *sideMenu = m_rootNavigation;
    if (!sideMenu)
        return;
    if (HomeMenuViewController *homeMenu = homeMenuForStyle(homeMenuStyle)) {
        homeMenu->setDataSource(m_leftDataSource);
        connect(homeMenu, &HomeMenuViewController::routed, this, &AppDelegate::openRoute);
        sideMenu->setLeftMenu(homeMenu);
    }
    auto *userMenu = new RightViewController1;
    connect(userMenu, &RightViewController1::routed, this, &AppDelegate::openUserMenuRoute);
    sideMenu->setRightMenu(userMenu);

    platform::NotificationCenter &centre = platform::NotificationCenter::defaultCenter();
    // The returned handler keeps only the pointer to the format, so pass string literals, which
    // live as long as the program. "Closed %1" with a menu value of "x" logs "Closed x".
    const auto log = [](const char *format) {
        return [format](const platform::Notification &notification) {
            Console::write(QString::fromLatin1(format).arg(notification.userInfo.value(QStringLiteral("menu")).toString()));
        };
    };
    centre.addObserver(this, platform::SideMenuController::didCloseNotification(), sideMenu, log("Closed %1"));
    centre.addObserver(this, platform::SideMenuController::didOpenNotification(), sideMenu, log("Opened %1"));
    centre.addObserver(this, platform::SideMenuController::didRevealNotification(), sideMenu, log("Revealed %1"));

    const QPointer<AppDelegate> self(this);
    // Opened last, when both menus are in place; launchSettled is sent from the completion
    // callback.
    sideMenu->openMenu(platform::SideMenuController::Menu::Left, [self] {
        if (self)
            emit self->launchSettled();
    });
}

void AppDelegate::showSplash()
{
    m_splash = new SplashViewController(this);
    const QPointer<AppDelegate> self(this);
    m_splash->setDelegate({[self] {
        if (self)
            self->moveToViewController();
    }});
    m_window->addOverlay(m_splash->view());
    m_window->noteScreenChanged();
    // Left alone, the splash stays 3 seconds, fades for 2 and then slides for 0.3, so it is off
    // about 5.3 seconds after it was laid on.
    platform::Dispatch::afterDelay(3.0, this, [this] { TheAnimation(); });
}

void AppDelegate::TheAnimation()
{
    if (m_splash)
        platform::ViewAnimation::fadeTransition(m_splash->view(), 2.0);
    // The wait equals the fade's length, so the slide begins as the fade ends.
    platform::Dispatch::afterDelay(2.0, this, [this] { moveToViewController(); });
}

// Reached both from the splash's own callback and from the timer, so it can run twice. Each run
// moves the view one more width left: 400 wide, it goes from 0 to -400 and then to -800, and
// splashSlidOff is sent each time.
void AppDelegate::moveToViewController()
{
    if (!m_splash)
        return;
    platform::View *view = m_splash->view();
    const QPointer<AppDelegate> self(this);
    platform::ViewAnimation::move(view, view->frame().translated(-view->frame().width(), 0), 0.3, [self](bool) {
        if (!self)
            return;
        self->m_window->noteScreenChanged();
        emit self->splashSlidOff();
    });
}

void AppDelegate::openRoute(const MenuRoute &route)
{
    // The makers may return no screen for a route, in which case the centre stays as it is.
    platform::ViewController *screen = m_makers.make(route, menuNavigation());
    if (screen && m_rootNavigation)
        m_rootNavigation->popToRootAndSwitchToViewController(screen);
}

void AppDelegate::openUserMenuRoute(const UserMenuRoute &route)
{
    MenuNavigationDelegate opener = menuNavigation();
    // The sign-in screens report to the menu that opened them.
    const QPointer<RightViewController1> userMenu(
        m_rootNavigation ? qobject_cast<RightViewController1 *>(m_rootNavigation->rightMenu()) : nullptr);
    // Added to the usual delegate for this route only; screens opened by openRoute get none from
    // here. The QPointer lets a sign-in finish harmlessly after the menu has been replaced.
    opener.loginSuccessful = [userMenu](int platformNumber) {
        if (userMenu)
            userMenu->loginSuccessful(platformNumber);
    };
    platform::ViewController *screen = m_makers.make(route, opener);
    if (screen && m_rootNavigation)
        m_rootNavigation->pushViewController(screen, false);
}

void AppDelegate::backToViewController()
{
    // A toggle, so the effect depends on whether the menu is open at the time of the call.
    if (m_rootNavigation)
        m_rootNavigation->toggleLeftMenu();
}

void AppDelegate::backToRightViewController()
{
    if (m_rootNavigation)
        m_rootNavigation->toggleRightMenu();
}

MenuNavigationDelegate AppDelegate::menuNavigation()
{
    const QPointer<AppDelegate> self(this);
    // The order of the two callbacks matters, as they fill the delegate's fields by position: the
    // left menu's first, then the right menu's.
    return {[self] {
                if (self)
                    self->backToViewController();
            },
            [self] {
                if (self)
                    self->backToRightViewController();
            }};
}
