/*
 * Reads coordinate pairs from text and measures the distance between two of them over the earth's
 * surface.
 */
#include "MapPoint.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {
constexpr double earthRadiusMetres = 6371000.0;

double mapRadians(double degrees)
{
    return degrees * M_PI / 180.0;
}
} // namespace

std::optional<MapPoint> MapPoint::parse(const QString &text, bool longitudeFirst)
{
    // Exactly one comma is allowed, and blanks around the numbers are trimmed: "30.5, 114.3" is
    // read, "30.5,114.3,0" is not.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    bool firstOk = false;
    bool secondOk = false;
    const double first = parts.at(0).trimmed().toDouble(&firstOk);
    const double second = parts.at(1).trimmed().toDouble(&secondOk);
    if (!firstOk || !secondOk)
        return std::nullopt;
    return longitudeFirst ? MapPoint{second, first} : MapPoint{first, second};
}

double MapPoint::metresBetween(const MapPoint &a, const MapPoint &b)
{
    const double dLat = mapRadians(b.lat - a.lat);
    const double dLng = mapRadians(b.lng - a.lng);
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2)
                     + std::cos(mapRadians(a.lat)) * std::cos(mapRadians(b.lat)) * std::sin(dLng / 2) * std::sin(dLng / 2);
    // Rounding can lift the root just above 1 for points on opposite sides of the earth, where
    // asin would return NaN; min prevents that.
    return 2 * earthRadiusMetres * std::asin(std::min(1.0, std::sqrt(h)));
}
