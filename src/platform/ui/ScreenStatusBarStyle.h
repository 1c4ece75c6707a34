#pragma once

#include "platform/core/Device.h"

namespace platform {

// The status-bar style of a screen that has one of its own: set as the screen comes on, and the
// style it replaced put back as the screen goes, unless another screen has set its own since.
class ScreenStatusBarStyle
{
public:
    void appearing(Device::StatusBarStyle style);
    void disappearing();

private:
    Device::StatusBarStyle m_own = Device::StatusBarStyle::Default;
    Device::StatusBarStyle m_replaced = Device::StatusBarStyle::Default;
    bool m_shown = false;
};

} // namespace platform
