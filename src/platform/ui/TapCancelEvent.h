#pragma once

#include <QEvent>

namespace platform {

// Sent to the pressed view and every view around it when the touch stops being a tap: a view
// that shows a press (a highlighted row) lets it go, and one that hands the touch on (a web
// page) takes it back when the touch is no longer its own.
class TapCancelEvent : public QEvent
{
public:
    enum class Reason {
        // The finger moved past the slop: a drag, which the views under it may still follow.
        Moved,
        // A recognizer took the touch: the views under the finger see no more of it.
        Taken,
        // The touch ended where nobody saw it.
        Lost,
    };

    explicit TapCancelEvent(Reason reason);

    static QEvent::Type eventType();
    // Whether the views under the finger lose the rest of the touch.
    bool touchGone() const { return m_reason != Reason::Moved; }

private:
    Reason m_reason;
};

} // namespace platform
