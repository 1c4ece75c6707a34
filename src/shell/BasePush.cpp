/*
 * Joins the push client to the application: it registers for notifications, starts the client and
 * opens the item a push names. A launch payload and a push received while running both end in
 * openPushedItem, which fetches the item by id, turns it into a route and opens that with the
 * caller's screen makers. The makers are passed by reference through the request, so they must
 * outlive its answer. Tags, the account and the device token go straight to the push client.
 */
#include "shell/BasePush.h"

#include "shell/ServiceKeys.h"
#include "personal/MessageListService.h"
#include "platform/core/Application.h"
#include "platform/core/Device.h"
#include "platform/core/UserNotificationSettings.h"
#include "platform/sdk/PushClient.h"
#include "util/Console.h"
#include "util/MessageManager.h"
#include "util/ReplyObject.h"
#include "util/StringUtil.h"

#include <QCoreApplication>

using platform::Application;
using platform::UserNotificationSettings;

namespace {
const UserNotificationSettings::Types notificationTypes =
    UserNotificationSettings::Badge | UserNotificationSettings::Sound | UserNotificationSettings::Alert;
}

void BasePush::registerNofiticationStartAppID(quint32 appID, const QString &appKey,
                                              const std::optional<QVariantMap> &launchOptions, const ScreenMakers &makers)
{
    // Version 7.1 takes the single older call; 8.0 and later register settings and remote
    // notifications separately.
    if (platform::Device::currentDevice().systemVersionNumber() < 8.0)
        registerPush();
    else
        registerPushForIOS8();
    platform::PushClient &push = platform::PushClient::instance();
    // The server address is set before startApp, so the client has it when it starts.
    push.setServerUrl(ServiceKeys::pushServerUrl());
    push.startApp(appID, appKey);
    push.handleLaunching(launchOptions);
    if (!launchOptions)
        return;
    // Launch options without a remote notification give an empty map here, so the log line has no
    // id and openPushedItem returns early.
    const QVariantMap payload = launchOptions->value(Application::LaunchOptionsRemoteNotificationKey).toMap();
    // A payload may carry a person's data: the log gets the item's id only.
    Console::write(QStringLiteral("--------------------------%1--------")
                       .arg(ReplyObject(payload).text("id").value_or(QString())));
    openPushedItem(payload, makers);
}

void BasePush::registerPush()
{
    Application::sharedApplication().registerForRemoteNotificationTypes(notificationTypes);
}

void BasePush::registerPushForIOS8()
{
    const platform::UserNotificationAction action{QStringLiteral("ACCEPT_IDENTIFIER"), QStringLiteral("Accept"),
                                                  platform::UserNotificationAction::ActivationMode::Foreground, false, false};
    const platform::UserNotificationCategory category{QStringLiteral("INVITE_CATEGORY"), {action}, {action}};
    Application &application = Application::sharedApplication();
    // The settings say how notifications may appear; the call after it is what asks for remote
    // delivery. The same action list serves both of the category's contexts.
    application.registerUserNotificationSettings({notificationTypes, {category}});
    application.registerForRemoteNotifications();
}

QString BasePush::registerDevice(const QByteArray &deviceToken)
{
    return platform::PushClient::instance().registerDevice(deviceToken);
}

void BasePush::handleReceiveNotificationPro(const QVariantMap &userInfo, Application &, platform::DeviceWindow *,
                                            const ScreenMakers &makers)
{
    platform::PushClient::instance().handleReceiveNotification(userInfo);
    platform::Device &device = platform::Device::currentDevice();
    // The badge is set to 1, the local notifications are removed, and it is then set to 0, so it
    // ends at 0 whatever it showed before.
    device.setApplicationIconBadgeNumber(1);
    MessageManager::removeAllLocalMessages();
    device.cancelAllLocalNotifications();
    device.setApplicationIconBadgeNumber(0);
    openPushedItem(userInfo, makers);
}

void BasePush::openPushedItem(const QVariantMap &userInfo, const ScreenMakers &makers)
{
    // Without an id the push names no item: a launch through a URL brings no payload at all.
    const std::optional<QString> id = ReplyObject(userInfo).text("id");
    // This check also guards the dereference of the id below. A payload with id "42" asks for
    // titleid "42".
    if (StringUtil::isEmpty(id, true))
        return;
    // A pushed item opens whichever screen shows: the request is the application's.
    MessageListService(QCoreApplication::instance()).requsetInfoListDetailed(
        {{QStringLiteral("titleid"), *id}}, [&makers](const TitleEntity &entity) { pushToViewCtroller(entity, makers); }, {});
}

std::optional<ItemRoute> BasePush::route(const TitleEntity &entity)
{
    // The router works on a list and an index, so the single entity goes in as a list of one at
    // index 0.
    return ItemRouter::route(ItemRouter::push(), {entity}, 0);
}

void BasePush::pushToViewCtroller(const TitleEntity &entity, const ScreenMakers &makers)
{
    // An entity for which the router finds no route opens nothing.
    if (const std::optional<ItemRoute> pushed = route(entity))
        ItemRouter::open(*pushed, makers);
}

void BasePush::setTag(const QString &tag)
{
    platform::PushClient::instance().setTag(tag);
}

void BasePush::delTag(const QString &tag)
{
    platform::PushClient::instance().delTag(tag);
}

void BasePush::setAccount(const QString &account)
{
    platform::PushClient::instance().setAccount(account);
}
