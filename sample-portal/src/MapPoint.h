#pragma once

#include <QString>

#include <optional>

// A position on the earth in degrees, as the map services' stand-ins read and measure it.
struct MapPoint
{
    double lat = 0;
    double lng = 0;

    // "lat,lng" (or "lng,lat" when longitudeFirst), two decimal numbers; nothing otherwise.
    static std::optional<MapPoint> parse(const QString &text, bool longitudeFirst = false);
    // The great-circle distance in metres, by the haversine formula.
    static double metresBetween(const MapPoint &a, const MapPoint &b);
};
