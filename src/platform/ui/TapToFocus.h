#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QWidget;

namespace platform {

// Text one edits takes the focus on a tap only, as on the device. While the control has none,
// a touch that comes down on it is a tap in the making and nothing more: one that becomes a
// drag (past the slop, or taken by a scroll view around it) leaves the control as it was, and
// one that lifts as a tap hands it the focus at the tapped point. With the focus, a field takes
// its touches as usual, while a text view goes on taking taps only, since a drag on it scrolls.
class TapToFocus : public QObject
{
public:
    using Tapped = std::function<void(QPoint at)>;
    enum class WithFocus { TouchesAsUsual, TapsOnly };

    // The surface is the widget the control's touches land on: the control itself, or the view
    // its text is drawn in; the tapped point is in the surface's coordinates.
    TapToFocus(QWidget *control, QWidget *surface, Tapped tapped, WithFocus withFocus = WithFocus::TouchesAsUsual);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_control;
    QWidget *m_surface;
    Tapped m_tapped;
    WithFocus m_withFocus;
    bool m_tapping = false;
};

} // namespace platform
