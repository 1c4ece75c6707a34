/*
 * Looks up the keys, identifiers and server addresses of the share, login, usage and push
 * services. Each getter passes a setting name and a built-in default to one helper, so an
 * installation can override a value without a rebuild. Nothing is cached here: each call asks the
 * settings again, and the defaults based on the portal address are put together anew.
 */
#include "shell/ServiceKeys.h"

#include "platform/core/Settings.h"
#include "util/ServerAddresses.h"

namespace {

// Setting names must be plain Latin-1 literals; the second argument is the value used when none is
// set.
QString setting(const char *key, const QString &registered)
{
    return platform::Settings::instance().value(QString::fromLatin1(key), registered);
}

} // namespace

QString ServiceKeys::shareAppKey()
{
    return setting("share-app-key", QStringLiteral("5ab91c7d2f8"));
}

QString ServiceKeys::sinaWeiboAppKey()
{
    return setting("sina-weibo-app-key", QStringLiteral("215460832"));
}

QString ServiceKeys::sinaWeiboAppSecret()
{
    return setting("sina-weibo-app-secret", QStringLiteral("a1c2f8724509f15e6cf6581a425bfef5"));
}

QString ServiceKeys::sinaWeiboRedirectUri()
{
    return setting("sina-weibo-redirect-uri", ServerAddresses::portal() + QStringLiteral("/vostrane/vostrane/site/callback.jsp"));
}

QString ServiceKeys::tencentWeiboAppKey()
{
    return setting("tencent-weibo-app-key", QStringLiteral("1193528417"));
}

QString ServiceKeys::tencentWeiboAppSecret()
{
    return setting("tencent-weibo-app-secret", QStringLiteral("hQ3bMz8bLv3WzB3x"));
}

QString ServiceKeys::tencentWeiboRedirectUri()
{
    return setting("tencent-weibo-redirect-uri", QString());
}

QString ServiceKeys::qzoneAppKey()
{
    return setting("qzone-app-key", QStringLiteral("1187340269"));
}

QString ServiceKeys::qzoneAppSecret()
{
    return setting("qzone-app-secret", QStringLiteral("pT7aYg7DgqF3vOvy"));
}

QString ServiceKeys::qqAppId()
{
    return setting("qq-app-id", QStringLiteral("QQ5e07c3b8"));
}

QString ServiceKeys::weChatAppId()
{
    return setting("wechat-app-id", QStringLiteral("wx3c9d07a2f58e16b4"));
}

QString ServiceKeys::usageReportAppKey()
{
    return setting("usage-report-app-key", QStringLiteral("9c1a1209f865746f9c4f59bf"));
}

quint32 ServiceKeys::pushAccessId()
{
    // The default is above 2147483647, the largest signed 32-bit number, so it has to be parsed as
    // unsigned. Text that is not a number, or is too large, gives 0.
    return setting("push-access-id", QStringLiteral("2200184373")).toUInt();
}

QString ServiceKeys::pushAppKey()
{
    return setting("push-app-key", QStringLiteral("K7TQ3XP8ZN4D"));
}

QUrl ServiceKeys::shareServerUrl()
{
    // With no setting of its own the share server is the portal, so moving the portal moves it
    // too.
    return QUrl(setting("share-url", ServerAddresses::portal()));
}

QUrl ServiceKeys::pushServerUrl()
{
    return QUrl(setting("push-url", ServerAddresses::portal()));
}
