/*
 * Runs a countdown on a repeating one-second timer, working out what is left from the start time
 * at each firing.
 */
#include "personal/CodeCountdown.h"

#include "platform/core/RepeatingTimer.h"
#include "util/Clock.h"

#include <cmath>

CodeCountdown::CodeCountdown(QObject *parent)
    : QObject(parent)
{
}

void CodeCountdown::start(Tick tick, Done done)
{
    if (m_timer)
        m_timer->invalidate();
    m_startedAt = Clock::secondsSince1970();
    m_tick = std::move(tick);
    m_done = std::move(done);
    m_timer = platform::RepeatingTimer::scheduledTimer(1.0, this, [this](platform::RepeatingTimer &) { step(); });
    step();
}

bool CodeCountdown::isRunning() const
{
    return m_timer && m_timer->isValid();
}

void CodeCountdown::step()
{
    // After 2.7 seconds the floor is 2 and 28 are left; after 29.9 one is left, and at 30 the
    // countdown ends.
    const int left = seconds - int(std::floor(Clock::secondsSince1970() - m_startedAt));
    if (left >= 1) {
        m_tick(QStringLiteral("%1").arg(left % 60, 2, 10, QLatin1Char('0')));
        return;
    }
    m_timer->invalidate();
    m_done();
}
