#include "platform/ui/TapCancelEvent.h"

namespace platform {

TapCancelEvent::TapCancelEvent(Reason reason)
    : QEvent(eventType())
    , m_reason(reason)
{
}

QEvent::Type TapCancelEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace platform
