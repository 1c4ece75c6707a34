#pragma once

#include "platform/core/ApplicationDelegate.h"
#include "platform/core/SystemUrlOpener.h"
#include "platform/core/UserNotificationSettings.h"

#include <QList>
#include <QObject>
#include <QUrl>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace platform {

// The running application: it launches its delegate, hands it URLs from other applications,
// push registration and pushes, and the lifecycle; it opens URLs with the system. Main thread.
class Application : public QObject
{
    Q_OBJECT
public:
    enum class State { Active, Inactive, Background };

    inline static const QString LaunchOptionsURLKey = QStringLiteral("UIApplicationLaunchOptionsURLKey");
    inline static const QString LaunchOptionsSourceApplicationKey = QStringLiteral("UIApplicationLaunchOptionsSourceApplicationKey");
    inline static const QString LaunchOptionsAnnotationKey = QStringLiteral("UIApplicationLaunchOptionsAnnotationKey");
    inline static const QString LaunchOptionsRemoteNotificationKey = QStringLiteral("UIApplicationLaunchOptionsRemoteNotificationKey");

    static Application &sharedApplication();

    // Not owned; the caller keeps the delegate alive while it is set.
    ApplicationDelegate *delegate() const { return m_delegate; }
    void setDelegate(ApplicationDelegate *delegate);

    // Sets the delegate, launches, runs the event loop, then tells the delegate of the end.
    int run(ApplicationDelegate &delegate, const std::optional<QVariantMap> &launchOptions = std::nullopt);
    // The delegate's launch answer (yes for a delegate without one); a URL in the options is
    // then handed over as from another application, unless the launch said no.
    bool launch(const std::optional<QVariantMap> &launchOptions = std::nullopt);

    // A URL opened in this application by another one: the delegate's answer, no when none.
    bool openURLFromApplication(const QUrl &url, const QString &sourceApplication = {}, const QVariant &annotation = {});

    // Asks the system to open the URL; false for an invalid URL or one the system cannot open.
    bool canOpenURL(const QUrl &url) const;
    bool openURL(const QUrl &url);
    // Every URL the system accepted, in order.
    QList<QUrl> openedURLs() const { return m_openedURLs; }
    void clearOpenedURLs() { m_openedURLs.clear(); }
    void setUrlOpener(std::unique_ptr<SystemUrlOpener> opener);

    // Push registration. The device token (or the error set below) reaches the delegate at
    // the next turn of the main loop.
    void registerForRemoteNotificationTypes(UserNotificationSettings::Types types);
    void registerUserNotificationSettings(const UserNotificationSettings &settings);
    void registerForRemoteNotifications();
    UserNotificationSettings::Types enabledRemoteNotificationTypes() const { return m_remoteTypes; }
    std::optional<UserNotificationSettings> currentUserNotificationSettings() const { return m_settings; }
    bool isRegisteredForRemoteNotifications() const { return m_registeredForRemote; }
    // The token the system gives this installation: the same across launches of one app home.
    QByteArray deviceToken() const;
    // With an error set, registrations fail with it; nothing restores success.
    void setRemoteNotificationRegistrationError(const std::optional<QString> &error);
    // A push delivered to the running application.
    void receiveRemoteNotification(const QVariantMap &userInfo);

    State applicationState() const { return m_state; }
    void resignActive();
    void enterBackground();
    void enterForeground();
    void becomeActive();
    void terminate();

    // Forgets the delegate, registrations, opened URLs and state; tests start from here.
    void reset();

private:
    Application();
    void requestDeviceToken();
    void followQtState(Qt::ApplicationState state);
    bool answers(ApplicationDelegate::Call call) const { return m_delegate && m_delegate->answers(call); }

    ApplicationDelegate *m_delegate = nullptr;
    std::unique_ptr<SystemUrlOpener> m_urlOpener;
    QList<QUrl> m_openedURLs;
    UserNotificationSettings::Types m_remoteTypes;
    std::optional<UserNotificationSettings> m_settings;
    bool m_registeredForRemote = false;
    std::optional<QString> m_registrationError;
    State m_state = State::Inactive;
    quint64 m_generation = 0;
};

} // namespace platform
