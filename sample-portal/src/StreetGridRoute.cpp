#include "StreetGridRoute.h"

#include <algorithm>
#include <cmath>

namespace {

double nearestGridLine(double degrees)
{
    return std::round(degrees / StreetGridRoute::gridDegrees) * StreetGridRoute::gridDegrees;
}

// The compass heading of a leg that runs along a grid line, in whole quarter turns.
int legHeading(const MapPoint &from, const MapPoint &to)
{
    if (std::abs(to.lat - from.lat) >= std::abs(to.lng - from.lng))
        return to.lat >= from.lat ? 0 : 180;
    return to.lng >= from.lng ? 90 : 270;
}

QString headingName(int heading)
{
    switch (heading) {
    case 0:
        return QStringLiteral("北");
    case 90:
        return QStringLiteral("东");
    case 180:
        return QStringLiteral("南");
    default:
        return QStringLiteral("西");
    }
}

QString turnBetween(int before, int after)
{
    switch ((after - before + 360) % 360) {
    case 90:
        return QStringLiteral("右转，");
    case 270:
        return QStringLiteral("左转，");
    case 180:
        return QStringLiteral("掉头，");
    default:
        return QString();
    }
}

} // namespace

QString StreetGridRoute::distanceText(double metres)
{
    if (metres < 995)
        return QStringLiteral("%1米").arg(std::max(10, int(std::round(metres / 10)) * 10));
    return QStringLiteral("%1公里").arg(metres / 1000, 0, 'f', 1);
}

QString StreetGridRoute::summary() const
{
    return QStringLiteral("全程约%1公里，约%2分钟").arg(metres / 1000, 0, 'f', 1).arg(minutes);
}

std::optional<StreetGridRoute> StreetGridRoute::between(const MapPoint &origin, const MapPoint &destination)
{
    if ((origin.lat == 0 && origin.lng == 0) || MapPoint::metresBetween(origin, destination) > longestMetres)
        return std::nullopt;

    // The nearer of the origin's two nearest roads decides whether the drive starts east-west.
    const double eastWestRoad = nearestGridLine(origin.lat);
    const double northSouthRoad = nearestGridLine(origin.lng);
    const double toEastWest = MapPoint::metresBetween(origin, {eastWestRoad, origin.lng});
    const double toNorthSouth = MapPoint::metresBetween(origin, {origin.lat, northSouthRoad});
    QList<MapPoint> corners{origin};
    if (toEastWest <= toNorthSouth) {
        const double destinationRoad = nearestGridLine(destination.lng);
        corners << MapPoint{eastWestRoad, origin.lng} << MapPoint{eastWestRoad, destinationRoad}
                << MapPoint{destination.lat, destinationRoad};
    } else {
        const double destinationRoad = nearestGridLine(destination.lat);
        corners << MapPoint{origin.lat, northSouthRoad} << MapPoint{destinationRoad, northSouthRoad}
                << MapPoint{destinationRoad, destination.lng};
    }
    corners << destination;

    // Legs shorter than a metre drop out; legs in one direction join.
    StreetGridRoute route;
    route.points.append(origin);
    QList<QPair<int, double>> legs;
    for (qsizetype i = 1; i < corners.size(); ++i) {
        const double length = MapPoint::metresBetween(corners.at(i - 1), corners.at(i));
        if (length < 1)
            continue;
        const int heading = legHeading(corners.at(i - 1), corners.at(i));
        if (!legs.isEmpty() && legs.last().first == heading)
            legs.last().second += length;
        else
            legs.append({heading, length});
        route.points.append(corners.at(i));
        route.metres += length;
    }
    if (route.points.size() == 1)
        route.points.append(destination);
    for (qsizetype i = 0; i < legs.size(); ++i) {
        const QString turn = i == 0 ? QString() : turnBetween(legs.at(i - 1).first, legs.at(i).first);
        route.steps.append(QStringLiteral("%1向%2行驶%3").arg(turn, headingName(legs.at(i).first), distanceText(legs.at(i).second)));
    }
    route.steps.append(QStringLiteral("到达终点"));
    route.minutes = std::max(1, int(std::ceil(route.metres / metresPerMinute)));
    return route;
}
