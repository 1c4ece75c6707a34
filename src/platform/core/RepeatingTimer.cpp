#include "platform/core/RepeatingTimer.h"

#include <algorithm>
#include <cmath>

namespace platform {

QPointer<RepeatingTimer> RepeatingTimer::scheduledTimer(double seconds, QObject *receiver, Handler handler)
{
    if (!receiver)
        return nullptr;
    return new RepeatingTimer(seconds, receiver, std::move(handler));
}

RepeatingTimer::RepeatingTimer(double seconds, QObject *receiver, Handler handler)
    : m_seconds(seconds)
    , m_receiver(receiver)
    , m_handler(std::move(handler))
{
    // A zero interval would spin the loop; the device too puts a floor under it.
    m_timer.setInterval(std::max(1, static_cast<int>(std::lround(seconds * 1000.0))));
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &RepeatingTimer::fire);
    connect(receiver, &QObject::destroyed, this, &RepeatingTimer::invalidate);
    m_timer.start();
}

void RepeatingTimer::fire()
{
    if (!m_valid || !m_receiver)
        return;
    m_handler(*this);
}

void RepeatingTimer::invalidate()
{
    if (!m_valid)
        return;
    m_valid = false;
    m_timer.stop();
    deleteLater();
}

} // namespace platform
