/*
 * Supplies the map services' addresses and keys from the settings, each with a built-in default;
 * the default addresses are paths under the portal's address.
 */
#include "weather/MapServiceKeys.h"

#include "util/ServerAddresses.h"

#include "platform/core/Settings.h"

namespace {

QString mapSetting(const char *key, const QString &defaultValue)
{
    return platform::Settings::instance().value(QString::fromLatin1(key), defaultValue);
}

} // namespace

QString MapServiceKeys::tencentMapUrl()
{
    return mapSetting("tencent-map-url", ServerAddresses::portal() + QStringLiteral("/tencent-map"));
}

QString MapServiceKeys::tencentMapPageUrl()
{
    return mapSetting("tencent-map-page-url", ServerAddresses::portal() + QStringLiteral("/tencent-map-page"));
}

// Callers append paths that begin with a slash, such as "/direction", so a configured address
// ending in one would double it.
QString MapServiceKeys::baiduMapUrl()
{
    return mapSetting("baidu-map-url", ServerAddresses::portal() + QStringLiteral("/baidu-map"));
}

QString MapServiceKeys::tencentMapKey()
{
    return mapSetting("tencent-map-key", QStringLiteral("PLQ4M-8TRDX-3NVKE-W6YHA-JC7UF-2BGS9"));
}

QString MapServiceKeys::baiduMapAk()
{
    return mapSetting("baidu-map-ak", QStringLiteral("Wq3nRt7YbK2pVx9LmA4hDs6E"));
}
