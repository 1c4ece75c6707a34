#pragma once

#include <QEasingCurve>
#include <QRectF>

#include <functional>

class QAbstractAnimation;
class QWidget;

namespace platform {

// The timed view changes of the device on Qt's property animations: alpha fades, frame moves
// and the cross-fade transition of a layer. Durations are in seconds; a duration of 0 applies
// the change at once. The completion runs on the main thread with whether the change ran to
// its end (false when the view went away first). Animations belong to their view and stop
// with it.
class ViewAnimation
{
public:
    using Completion = std::function<void(bool finished)>;

    static QAbstractAnimation *fade(QWidget *view, double toAlpha, double seconds, Completion completion = {});
    static QAbstractAnimation *move(QWidget *view, const QRectF &toFrame, double seconds, Completion completion = {});
    // Cross-fades from what the view shows now to what it shows next over the duration.
    static QAbstractAnimation *fadeTransition(QWidget *view, double seconds, Completion completion = {});
    // The same with the timing curve of the transition (ease-in, ease-out, linear).
    static QAbstractAnimation *fadeTransition(QWidget *view, double seconds, const QEasingCurve &curve, Completion completion = {});
    // Ends every running animation of the view at its end value.
    static void finishAll(QWidget *view);

    static QEasingCurve defaultCurve() { return QEasingCurve::InOutQuad; }
};

} // namespace platform
