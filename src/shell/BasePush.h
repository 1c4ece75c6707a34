#pragma once

#include "columns/ItemRouter.h"
#include "columns/TitleEntity.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <optional>

class ScreenMakers;

namespace platform {
class Application;
class DeviceWindow;
}

// Everything done with pushed messages: registration for them by system version, the push
// client's start and hand-overs, and the opening of a pushed item, fetched by the push's "id"
// and routed by its information type. Class operations only, on the main thread.
class BasePush
{
public:
    // Notification types 7: badge, sound and alert. The push client gets the server's address
    // and the launch options; only a launch that brought options opens what they hold.
    static void registerNofiticationStartAppID(quint32 appID, const QString &appKey,
                                               const std::optional<QVariantMap> &launchOptions, const ScreenMakers &makers);
    // Below system 8.0: remote notifications of types 7.
    static void registerPush();
    // From 8.0: settings of types 7 with the category "INVITE_CATEGORY" of the one "Accept"
    // action, then remote notifications.
    static void registerPushForIOS8();
    // The push client's text of the token.
    static QString registerDevice(const QByteArray &deviceToken);
    // A push delivered while the application runs: clears the badge and every scheduled local
    // notification, then opens the item at once, whatever the application's state.
    static void handleReceiveNotificationPro(const QVariantMap &userInfo, platform::Application &application,
                                             platform::DeviceWindow *window, const ScreenMakers &makers);
    // The item router's push copy; screens not in the application open nothing.
    static std::optional<ItemRoute> route(const TitleEntity &entity);
    static void pushToViewCtroller(const TitleEntity &entity, const ScreenMakers &makers);

    static void setTag(const QString &tag);
    static void delTag(const QString &tag);
    static void setAccount(const QString &account);

private:
    // The makers outlive the application's requests.
    static void openPushedItem(const QVariantMap &userInfo, const ScreenMakers &makers);
};
