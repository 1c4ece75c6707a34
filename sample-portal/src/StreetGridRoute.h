#pragma once

#include "MapPoint.h"

#include <QList>
#include <QStringList>

#include <optional>

// The driving route of the map service's stand-in, on a grid of roads every 0.005 degrees of
// latitude and longitude: from the origin to its nearest road, along one east-west and one
// north-south road, then to the destination. Lengths are great-circle metres, the time is
// driven at 30 km/h.
struct StreetGridRoute
{
    // Origin first, destination last.
    QList<MapPoint> points;
    // "向东行驶1.2公里", "左转，向北行驶800米", …, "到达终点".
    QStringList steps;
    double metres = 0;
    int minutes = 0;

    // "全程约X.X公里，约N分钟".
    QString summary() const;

    // Nothing from an origin at 0,0 (no fix yet) or more than 300 km away.
    static std::optional<StreetGridRoute> between(const MapPoint &origin, const MapPoint &destination);
    // Below a kilometre in metres to the ten ("800米"), else in kilometres to a tenth ("1.2公里").
    static QString distanceText(double metres);

    static constexpr double gridDegrees = 0.005;
    static constexpr double longestMetres = 300000;
    static constexpr double metresPerMinute = 30000.0 / 60.0;
};
