#pragma once

#include "platform/ui/TapCancelEvent.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>

class QEvent;
class QMouseEvent;
class QWidget;

namespace platform {

class GestureRecognizer;

// The one touch of the mouse, with the device's rules.
// Recognizers: when the finger comes down, every recognizer over the pressed view takes part,
// the deepest view's first (so a child's drag is never taken by a pager or the side menu around
// it). The first to begin a drag owns the touch and the others drop out; the owner sees every
// later move and the release wherever they are delivered, and a touch that ends unseen (a move
// with no button held, a new press) cancels it.
// Taps: a touch is a tap until it moves past the slop or a recognizer takes it. Then the pressed
// view and the views around it hear a TapCancelEvent, a pressed button lets go, and the views
// under the finger see nothing more of the touch (no release, so no action), unless they follow
// drags themselves.
class TouchArbiter : public QObject
{
    Q_OBJECT
public:
    // How far a finger may wander and still tap, in points (along x plus along y).
    static constexpr double slop = 10;

    static void enrol(GestureRecognizer *recognizer);
    static void withdraw(GestureRecognizer *recognizer);
    // A view that moves with the finger itself (a slider's knob, a web page) keeps the touch
    // once it is a drag.
    static void setFollowsDrags(QWidget *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TouchArbiter(QObject *parent);
    static TouchArbiter *instance(bool create);

    bool seenAlready(const QMouseEvent *mouse);
    void press(QWidget *target, const QPointF &global, quint64 timestamp);
    bool move(const QPointF &global, quint64 timestamp);
    bool release(const QPointF &global, quint64 timestamp);
    void cancel();
    void dropAllBut(GestureRecognizer *owner);
    void endTap(TapCancelEvent::Reason reason);
    // Whether the views under the finger are kept from the rest of a touch that is a drag.
    bool keepsDragFromViews() const;

    QList<GestureRecognizer *> m_recognizers;
    QList<GestureRecognizer *> m_participants;
    GestureRecognizer *m_owner = nullptr;
    QPointer<QWidget> m_pressed;
    QPointF m_pressGlobal;
    bool m_touching = false;
    bool m_tap = false;
    bool m_taken = false;
    int m_lastType = 0;
    quint64 m_lastTimestamp = 0;
    QPointF m_lastGlobal;
};

} // namespace platform
