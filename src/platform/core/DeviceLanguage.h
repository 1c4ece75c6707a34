#pragma once

namespace platform {

// The device's language, Simplified Chinese, for the platform's own words: the edit menu of a
// text field or box, the buttons of the platform's dialogs. They come from Qt's translations,
// which the distribution ships.
class DeviceLanguage
{
public:
    // Installs the translations into the running application; false when they are missing.
    static bool install();
};

} // namespace platform
