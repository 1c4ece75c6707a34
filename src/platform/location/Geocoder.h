#pragma once

#include "platform/location/Location.h"
#include "platform/location/Placemark.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace platform {

// Reverse geocoding. The answer comes from the settings: "geocoder-city" (default "北京市";
// empty gives a placemark without "City"), "geocoder-delay" in milliseconds, and
// "geocoder-failure" ("network" fails, "no-result" finds nothing).
class Geocoder
{
public:
    enum class Error { Network, GeocodeFoundNoResult, GeocodeCanceled };
    using CompletionHandler = std::function<void(const QList<Placemark> &placemarks, std::optional<Error> error)>;

    Geocoder();
    // A request in flight is not cancelled by the geocoder going away, as on the device.
    ~Geocoder() = default;

    // The handler runs once, later, on the main thread.
    void reverseGeocodeLocation(const Location &location, CompletionHandler completionHandler);
    // Pending requests end with GeocodeCanceled.
    void cancelGeocode();

private:
    struct Pending;
    std::shared_ptr<QList<std::shared_ptr<Pending>>> m_pending;
};

} // namespace platform
