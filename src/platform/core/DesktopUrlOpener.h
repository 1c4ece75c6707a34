#pragma once

#include "platform/core/SystemUrlOpener.h"

namespace platform {

// The desktop in the device's place: web and mail addresses go to the desktop's handler when
// there is a display; calls and messages, which a desktop cannot place, are only logged.
class DesktopUrlOpener : public SystemUrlOpener
{
public:
    bool canOpenURL(const QUrl &url) const override;
    bool openURL(const QUrl &url) override;

    static bool hasDisplay();
};

} // namespace platform
