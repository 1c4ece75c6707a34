#pragma once

#include "platform/location/Location.h"

#include <QVariantMap>

namespace platform {

// What reverse geocoding found at a location. The address dictionary has the device's keys:
// "Name", "Street", "SubLocality", "City", "State", "Country", "CountryCode",
// "FormattedAddressLines"; a key is missing when that part is unknown.
struct Placemark
{
    Location location;
    QVariantMap addressDictionary;
};

} // namespace platform
