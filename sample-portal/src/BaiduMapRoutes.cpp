#include "BaiduMapRoutes.h"

#include "MapPoint.h"
#include "SamplePortal.h"
#include "StreetGridRoute.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

const QString baiduPrefix = QStringLiteral("/baidu-map");

double sixDecimals(double value)
{
    return std::round(value * 1e6) / 1e6;
}

// "latlng:lat,lng|name:N" as the direction page's origin and destination carry them.
struct RouteEnd
{
    std::optional<MapPoint> point;
    QString name;

    static RouteEnd parse(const QString &text)
    {
        RouteEnd end;
        for (const QString &part : text.split(QLatin1Char('|'))) {
            if (part.startsWith(QLatin1String("latlng:")))
                end.point = MapPoint::parse(part.mid(7));
            else if (part.startsWith(QLatin1String("name:")))
                end.name = part.mid(5);
        }
        return end;
    }

    QJsonObject json() const
    {
        return {{QStringLiteral("lat"), point ? point->lat : 0}, {QStringLiteral("lng"), point ? point->lng : 0}, {QStringLiteral("name"), name}};
    }
};

QJsonObject routeJson(const PostedRequest &request)
{
    const RouteEnd origin = RouteEnd::parse(request.field(QStringLiteral("origin")));
    const RouteEnd destination = RouteEnd::parse(request.field(QStringLiteral("destination")));
    QJsonObject page{{QStringLiteral("origin"), origin.json()}, {QStringLiteral("destination"), destination.json()}};
    const std::optional<StreetGridRoute> route = origin.point && destination.point ? StreetGridRoute::between(*origin.point, *destination.point)
                                                                                   : std::nullopt;
    page.insert(QStringLiteral("found"), bool(route));
    if (!route)
        return page;
    QJsonArray path;
    for (const MapPoint &point : route->points)
        path.append(QJsonArray{point.lat, point.lng});
    page.insert(QStringLiteral("path"), path);
    page.insert(QStringLiteral("steps"), QJsonArray::fromStringList(route->steps));
    page.insert(QStringLiteral("summary"), route->summary());
    return page;
}

} // namespace

void BaiduMapRoutes::install(SamplePortal &portal)
{
    portal.addRoute(baiduPrefix + QStringLiteral("/geoconv/v1/"), [](const PostedRequest &request) {
        const std::optional<MapPoint> point = MapPoint::parse(request.field(QStringLiteral("coords")), true);
        if (!point)
            return RouteReply::json(QJsonObject{{QStringLiteral("status"), 21}, {QStringLiteral("message"), QStringLiteral("coords format error")}});
        const QJsonObject converted{{QStringLiteral("x"), sixDecimals(point->lng + 0.0065)}, {QStringLiteral("y"), sixDecimals(point->lat + 0.0060)}};
        return RouteReply::json(QJsonObject{{QStringLiteral("status"), 0}, {QStringLiteral("result"), QJsonArray{converted}}});
    });
    const SampleData &data = portal.data();
    portal.addRoute(baiduPrefix + QStringLiteral("/direction"), [&data](const PostedRequest &request) {
        // The route goes into the page's script as data: "<" written as an escape cannot end it.
        QByteArray route = QJsonDocument(routeJson(request)).toJson(QJsonDocument::Compact);
        route.replace("<", "\\u003c");
        QByteArray page = data.file(QStringLiteral("maps/direction.html"));
        page.replace("/*ROUTE*/null", route);
        return RouteReply::html(page);
    });
}
