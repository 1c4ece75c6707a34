#include "platform/location/Location.h"

#include <QStringList>

#include <cmath>
#include <numbers>

namespace platform {

std::optional<Location> Location::fromText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    bool latitudeOk = false;
    bool longitudeOk = false;
    const double latitude = parts.at(0).trimmed().toDouble(&latitudeOk);
    const double longitude = parts.at(1).trimmed().toDouble(&longitudeOk);
    if (!latitudeOk || !longitudeOk || std::abs(latitude) > 90 || std::abs(longitude) > 180)
        return std::nullopt;
    return Location{latitude, longitude, 0};
}

double Location::distanceFromLocation(const Location &other) const
{
    constexpr double earthRadius = 6371000.0;
    constexpr double radians = std::numbers::pi / 180.0;
    const double dLatitude = (other.latitude - latitude) * radians;
    const double dLongitude = (other.longitude - longitude) * radians;
    const double a = std::sin(dLatitude / 2) * std::sin(dLatitude / 2)
        + std::cos(latitude * radians) * std::cos(other.latitude * radians) * std::sin(dLongitude / 2) * std::sin(dLongitude / 2);
    return 2 * earthRadius * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

} // namespace platform
