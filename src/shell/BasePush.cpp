#include "shell/BasePush.h"

#include "platform/core/Application.h"
#include "platform/sdk/PushClient.h"

void BasePush::registerNofiticationStartAppID(quint32 appID, const QString &appKey,
                                              const std::optional<QVariantMap> &launchOptions)
{
    platform::PushClient &push = platform::PushClient::instance();
    push.startApp(appID, appKey);
    platform::Application::sharedApplication().registerForRemoteNotifications();
    if (launchOptions)
        push.handleLaunching(*launchOptions);
}
