#pragma once

#include "platform/core/UserNotificationSettings.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace platform {

class Application;

// The object the application hands its events to. Every call is optional: the application
// makes a call only when answers() says the delegate takes it, and otherwise behaves as the
// device does for a delegate without that method.
class ApplicationDelegate
{
public:
    enum class Call {
        DidFinishLaunchingWithOptions,
        HandleOpenURL,
        OpenURL,
        DidRegisterUserNotificationSettings,
        DidRegisterForRemoteNotificationsWithDeviceToken,
        DidFailToRegisterForRemoteNotificationsWithError,
        DidReceiveRemoteNotification,
        ApplicationWillResignActive,
        ApplicationDidEnterBackground,
        ApplicationWillEnterForeground,
        ApplicationDidBecomeActive,
        ApplicationWillTerminate,
    };

    virtual ~ApplicationDelegate() = default;

    virtual bool answers(Call call) const = 0;

    // No options for a plain launch; a launch by a push or through a URL brings them.
    virtual bool didFinishLaunchingWithOptions(Application &, const std::optional<QVariantMap> &) { return true; }
    virtual bool handleOpenURL(Application &, const QUrl &) { return false; }
    virtual bool openURL(Application &, const QUrl &, const QString &, const QVariant &) { return false; }
    virtual void didRegisterUserNotificationSettings(Application &, const UserNotificationSettings &) {}
    virtual void didRegisterForRemoteNotificationsWithDeviceToken(Application &, const QByteArray &) {}
    virtual void didFailToRegisterForRemoteNotificationsWithError(Application &, const QString &) {}
    virtual void didReceiveRemoteNotification(Application &, const QVariantMap &) {}
    virtual void applicationWillResignActive(Application &) {}
    virtual void applicationDidEnterBackground(Application &) {}
    virtual void applicationWillEnterForeground(Application &) {}
    virtual void applicationDidBecomeActive(Application &) {}
    virtual void applicationWillTerminate(Application &) {}
};

} // namespace platform
