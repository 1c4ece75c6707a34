#include "platform/ui/ScreenStatusBarStyle.h"

namespace platform {

void ScreenStatusBarStyle::appearing(Device::StatusBarStyle style)
{
    Device &device = Device::currentDevice();
    if (!m_shown)
        m_replaced = device.statusBarStyle();
    m_shown = true;
    m_own = style;
    device.setStatusBarStyle(style);
}

void ScreenStatusBarStyle::disappearing()
{
    if (!m_shown)
        return;
    m_shown = false;
    Device &device = Device::currentDevice();
    if (device.statusBarStyle() == m_own)
        device.setStatusBarStyle(m_replaced);
}

} // namespace platform
