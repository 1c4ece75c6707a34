#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace platform {

// A timer on the scheduling thread's run loop (the main thread here) that fires every interval
// until it is invalidated. It keeps itself alive while valid; invalidating it, or the
// destruction of its receiver, stops it for good and lets it go.
class RepeatingTimer : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(RepeatingTimer &timer)>;

    // The first firing comes one interval after scheduling, as on the device.
    static QPointer<RepeatingTimer> scheduledTimer(double seconds, QObject *receiver, Handler handler);

    double timeInterval() const { return m_seconds; }
    bool isValid() const { return m_valid; }
    // One firing now; the schedule of the next firings is unchanged.
    void fire();
    void invalidate();

private:
    RepeatingTimer(double seconds, QObject *receiver, Handler handler);

    double m_seconds;
    QPointer<QObject> m_receiver;
    Handler m_handler;
    QTimer m_timer;
    bool m_valid = true;
};

} // namespace platform
