#pragma once

#include "PageScript.h"
#include "SideMenuStage.h"

#include "util/PentharUtil.h"

#include "platform/ui/WebView.h"

#include <optional>

// The map services' paths on the portal, their default keys, and a registration hall of the
// sample lists with its panorama.
namespace MapSample {
inline const QString panoramaPath = QStringLiteral("/tencent-map/ws/streetview/v1/getpano");
inline const QString geocoderPath = QStringLiteral("/tencent-map/ws/geocoder/v1/");
inline const QString convertPath = QStringLiteral("/baidu-map/geoconv/v1/");
inline const QString directionPath = QStringLiteral("/baidu-map/direction");
inline const QString tencentKey = QStringLiteral("PLQ4M-8TRDX-3NVKE-W6YHA-JC7UF-2BGS9");
inline const QString baiduAk = QStringLiteral("Wq3nRt7YbK2pVx9LmA4hDs6E");
inline const QString hallName = QStringLiteral("岩溪省山河资源厅不动产登记服务大厅");
inline const QString hallLocation = QStringLiteral("39.9130,116.4070");
inline const QString hallPanorama = QStringLiteral("10128506410040764113443");
} // namespace MapSample

// A device window whose root navigation is the side-menu frame, so that the routers and the
// street-view form can push on it, in a fresh test world with the map services on its portal.
struct MapStage : SideMenuStage
{
    MapStage()
    {
        placeDevice({39.9, 116.4}, QStringLiteral("北京市"));
    }

    ~MapStage() { PentharUtil::setLocationSource({}, {}); }

    // Where the shell's location says the device is.
    static void placeDevice(PentharUtil::Position position, const std::optional<QString> &city)
    {
        PentharUtil::setLocationSource([position] { return position; }, [city] { return city; });
    }

    // The query string of the portal's last request at the path, as it came.
    QByteArray lastQuery(const QString &path)
    {
        const QList<PostedRequest> posted = harness.portal().posted(path);
        return posted.isEmpty() ? QByteArray() : posted.last().query;
    }
};
