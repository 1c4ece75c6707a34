#pragma once

#include <QString>

#include <optional>

namespace platform {

// A fix of the device: where it is and how far off it may be, in metres.
struct Location
{
    double latitude = 0;
    double longitude = 0;
    double horizontalAccuracy = 0;

    // "lat,lon" in decimal degrees; nothing when the text is not two numbers in range.
    static std::optional<Location> fromText(const QString &text);
    // Great-circle distance in metres.
    double distanceFromLocation(const Location &other) const;
};

} // namespace platform
