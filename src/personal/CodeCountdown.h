#pragma once

#include "platform/core/RepeatingTimer.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// The wait before another SMS code may be asked for: from "30" down to "01", once a second by
// the clock, then done. The count follows the clock, not the number of firings, so a late
// firing never stretches the wait. A new start ends the running one.
class CodeCountdown : public QObject
{
    Q_OBJECT
public:
    using Tick = std::function<void(const QString &count)>;
    using Done = std::function<void()>;

    explicit CodeCountdown(QObject *parent = nullptr);

    // tick runs at once with "30", then at each firing; done once the 30 seconds have passed.
    void start(Tick tick, Done done);
    bool isRunning() const;
    // The timer of the running countdown; null when none runs.
    platform::RepeatingTimer *timer() const { return m_timer; }

    static constexpr int seconds = 30;

private:
    void step();

    double m_startedAt = 0;
    Tick m_tick;
    Done m_done;
    QPointer<platform::RepeatingTimer> m_timer;
};
