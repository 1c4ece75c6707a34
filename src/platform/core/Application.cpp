#include "platform/core/Application.h"

#include "platform/core/Bundle.h"
#include "platform/core/DesktopUrlOpener.h"
#include "platform/core/Device.h"

#include <QCryptographicHash>
#include <QGuiApplication>

namespace platform {

using Call = ApplicationDelegate::Call;

Application &Application::sharedApplication()
{
    static Application application;
    return application;
}

Application::Application()
    : m_urlOpener(std::make_unique<DesktopUrlOpener>())
{
}

void Application::setDelegate(ApplicationDelegate *delegate)
{
    m_delegate = delegate;
}

int Application::run(ApplicationDelegate &delegate, const std::optional<QVariantMap> &launchOptions)
{
    setDelegate(&delegate);
    launch(launchOptions);
    QMetaObject::Connection stateWatch;
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        stateWatch = connect(gui, &QGuiApplication::applicationStateChanged, this, &Application::followQtState);
    const int result = QCoreApplication::exec();
    disconnect(stateWatch);
    terminate();
    setDelegate(nullptr);
    return result;
}

bool Application::launch(const std::optional<QVariantMap> &launchOptions)
{
    const bool launched = answers(Call::DidFinishLaunchingWithOptions)
        ? m_delegate->didFinishLaunchingWithOptions(*this, launchOptions)
        : true;
    if (!launched || !launchOptions)
        return launched;
    const QUrl url = launchOptions->value(LaunchOptionsURLKey).toUrl();
    if (url.isValid())
        openURLFromApplication(url, launchOptions->value(LaunchOptionsSourceApplicationKey).toString(),
                               launchOptions->value(LaunchOptionsAnnotationKey));
    return launched;
}

bool Application::openURLFromApplication(const QUrl &url, const QString &sourceApplication, const QVariant &annotation)
{
    // The newer call wins when the delegate takes both, as on the device.
    if (answers(Call::OpenURL))
        return m_delegate->openURL(*this, url, sourceApplication, annotation);
    if (answers(Call::HandleOpenURL))
        return m_delegate->handleOpenURL(*this, url);
    return false;
}

bool Application::canOpenURL(const QUrl &url) const
{
    return url.isValid() && m_urlOpener->canOpenURL(url);
}

bool Application::openURL(const QUrl &url)
{
    if (!canOpenURL(url))
        return false;
    m_openedURLs.append(url);
    return m_urlOpener->openURL(url);
}

void Application::setUrlOpener(std::unique_ptr<SystemUrlOpener> opener)
{
    m_urlOpener = opener ? std::move(opener) : std::make_unique<DesktopUrlOpener>();
}

void Application::registerForRemoteNotificationTypes(UserNotificationSettings::Types types)
{
    m_remoteTypes = types;
    requestDeviceToken();
}

void Application::registerUserNotificationSettings(const UserNotificationSettings &settings)
{
    m_settings = settings;
    const quint64 generation = m_generation;
    QMetaObject::invokeMethod(this, [this, generation, settings] {
        if (generation == m_generation && answers(Call::DidRegisterUserNotificationSettings))
            m_delegate->didRegisterUserNotificationSettings(*this, settings);
    }, Qt::QueuedConnection);
}

void Application::registerForRemoteNotifications()
{
    m_remoteTypes = m_settings ? m_settings->types : UserNotificationSettings::Types();
    requestDeviceToken();
}

QByteArray Application::deviceToken() const
{
    const QByteArray seed = (Device::currentDevice().identifierForVendor() + QLatin1Char('/') + Bundle::bundleIdentifier()).toUtf8();
    return QCryptographicHash::hash(seed, QCryptographicHash::Sha256);
}

void Application::setRemoteNotificationRegistrationError(const std::optional<QString> &error)
{
    m_registrationError = error;
}

void Application::requestDeviceToken()
{
    const quint64 generation = m_generation;
    QMetaObject::invokeMethod(this, [this, generation] {
        if (generation != m_generation)
            return;
        if (m_registrationError) {
            m_registeredForRemote = false;
            if (answers(Call::DidFailToRegisterForRemoteNotificationsWithError))
                m_delegate->didFailToRegisterForRemoteNotificationsWithError(*this, *m_registrationError);
            return;
        }
        m_registeredForRemote = true;
        if (answers(Call::DidRegisterForRemoteNotificationsWithDeviceToken))
            m_delegate->didRegisterForRemoteNotificationsWithDeviceToken(*this, deviceToken());
    }, Qt::QueuedConnection);
}

void Application::receiveRemoteNotification(const QVariantMap &userInfo)
{
    if (answers(Call::DidReceiveRemoteNotification))
        m_delegate->didReceiveRemoteNotification(*this, userInfo);
}

void Application::resignActive()
{
    m_state = State::Inactive;
    if (answers(Call::ApplicationWillResignActive))
        m_delegate->applicationWillResignActive(*this);
}

void Application::enterBackground()
{
    m_state = State::Background;
    if (answers(Call::ApplicationDidEnterBackground))
        m_delegate->applicationDidEnterBackground(*this);
}

void Application::enterForeground()
{
    m_state = State::Inactive;
    if (answers(Call::ApplicationWillEnterForeground))
        m_delegate->applicationWillEnterForeground(*this);
}

void Application::becomeActive()
{
    m_state = State::Active;
    if (answers(Call::ApplicationDidBecomeActive))
        m_delegate->applicationDidBecomeActive(*this);
}

void Application::terminate()
{
    if (answers(Call::ApplicationWillTerminate))
        m_delegate->applicationWillTerminate(*this);
}

void Application::followQtState(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        if (m_state == State::Background)
            enterForeground();
        if (m_state != State::Active)
            becomeActive();
        break;
    case Qt::ApplicationInactive:
        if (m_state == State::Active)
            resignActive();
        break;
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended:
        if (m_state == State::Active)
            resignActive();
        if (m_state != State::Background)
            enterBackground();
        break;
    }
}

void Application::reset()
{
    ++m_generation;
    m_delegate = nullptr;
    m_urlOpener = std::make_unique<DesktopUrlOpener>();
    m_openedURLs.clear();
    m_remoteTypes = {};
    m_settings.reset();
    m_registeredForRemote = false;
    m_registrationError.reset();
    m_state = State::Inactive;
}

} // namespace platform
