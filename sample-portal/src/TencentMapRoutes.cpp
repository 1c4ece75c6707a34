#include "TencentMapRoutes.h"

#include "MapPoint.h"
#include "PanoramaPainter.h"
#include "PanoramaTable.h"
#include "SamplePortal.h"

#include <QJsonObject>

#include <memory>

namespace {

const QString tencentPrefix = QStringLiteral("/tencent-map");
const QString tencentPagePrefix = QStringLiteral("/tencent-map-page");

RouteReply geocoderNoResult()
{
    return RouteReply::json(QJsonObject{{QStringLiteral("status"), 347}, {QStringLiteral("message"), QStringLiteral("查询无结果")}});
}

} // namespace

void TencentMapRoutes::install(SamplePortal &portal)
{
    const SampleData &data = portal.data();
    auto table = std::make_shared<PanoramaTable>(data);

    portal.addRoute(tencentPrefix + QStringLiteral("/ws/streetview/v1/getpano"), [table](const PostedRequest &request) {
        const std::optional<MapPoint> point = MapPoint::parse(request.field(QStringLiteral("location")));
        const double radius = request.hasField(QStringLiteral("radius")) ? request.field(QStringLiteral("radius")).toDouble() : 200;
        QJsonObject detail;
        if (const auto panorama = point ? table->nearest(*point, radius) : std::nullopt) {
            detail = {{QStringLiteral("id"), panorama->id}, {QStringLiteral("description"), panorama->description}};
        }
        return RouteReply::json(QJsonObject{{QStringLiteral("status"), 0}, {QStringLiteral("message"), QStringLiteral("query ok")}, {QStringLiteral("detail"), detail}});
    });

    portal.addRoute(tencentPrefix + QStringLiteral("/ws/geocoder/v1/"), [&data](const PostedRequest &request) {
        const QString address = request.field(QStringLiteral("address")).trimmed();
        if (address.isEmpty())
            return geocoderNoResult();
        for (const QJsonObject &item : data.listedItems()) {
            const std::optional<MapPoint> point = MapPoint::parse(item.value(QStringLiteral("poilocation")).toString());
            if (!point || item.value(QStringLiteral("address")).toString() != address)
                continue;
            const QJsonObject location{{QStringLiteral("lat"), point->lat}, {QStringLiteral("lng"), point->lng}};
            return RouteReply::json(QJsonObject{{QStringLiteral("status"), 0},
                                                {QStringLiteral("message"), QStringLiteral("query ok")},
                                                {QStringLiteral("result"), QJsonObject{{QStringLiteral("title"), address}, {QStringLiteral("location"), location}}}});
        }
        return geocoderNoResult();
    });

    portal.addRoute(tencentPagePrefix + QStringLiteral("/"), [&data](const PostedRequest &) {
        return RouteReply::html(data.file(QStringLiteral("maps/panorama.html")));
    });
    const QString pictures = tencentPagePrefix + QStringLiteral("/pano/");
    portal.addPrefixRoute(pictures, [table, pictures](const PostedRequest &request) {
        QString id = request.path.mid(pictures.size());
        if (!id.endsWith(QLatin1String(".png")))
            return RouteReply::notFound();
        id.chop(4);
        const std::optional<PanoramaTable::Panorama> panorama = table->find(id);
        return panorama ? RouteReply::png(PanoramaPainter::paint(panorama->id, panorama->description)) : RouteReply::notFound();
    });
}
