#include "platform/ui/TouchArbiter.h"

#include "platform/ui/GestureRecognizer.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {
const char *const followsDragsProperty = "followsDrags";

int depthBelow(const QWidget *ancestor, const QWidget *widget)
{
    int depth = 0;
    for (; widget && widget != ancestor; widget = widget->parentWidget())
        ++depth;
    return depth;
}

bool followsDrags(const QWidget *view)
{
    // A one-line field keeps selecting under a moving finger; a drag on a text view scrolls its
    // text or what holds it, and never selects.
    return view->property(followsDragsProperty).toBool() || qobject_cast<const QAbstractSlider *>(view)
        || qobject_cast<const QLineEdit *>(view);
}

// The pressed view and the views around it, up to its window.
QList<QPointer<QWidget>> viewsAround(QWidget *pressed)
{
    QList<QPointer<QWidget>> views;
    for (QWidget *view = pressed; view; view = view->parentWidget()) {
        views.append(view);
        if (view->isWindow())
            break;
    }
    return views;
}
} // namespace

TouchArbiter::TouchArbiter(QObject *parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

TouchArbiter *TouchArbiter::instance(bool create)
{
    static QPointer<TouchArbiter> arbiter;
    if (!arbiter && create && qApp)
        arbiter = new TouchArbiter(qApp);
    return arbiter;
}

void TouchArbiter::enrol(GestureRecognizer *recognizer)
{
    if (TouchArbiter *arbiter = instance(true))
        arbiter->m_recognizers.append(recognizer);
}

void TouchArbiter::withdraw(GestureRecognizer *recognizer)
{
    TouchArbiter *arbiter = instance(false);
    if (!arbiter)
        return;
    arbiter->m_recognizers.removeAll(recognizer);
    arbiter->m_participants.removeAll(recognizer);
    if (arbiter->m_owner == recognizer)
        arbiter->m_owner = nullptr;
}

void TouchArbiter::setFollowsDrags(QWidget *view)
{
    // Made now, so that a press on a view made before any recognizer is still arbitrated.
    instance(true);
    view->setProperty(followsDragsProperty, true);
}

bool TouchArbiter::seenAlready(const QMouseEvent *mouse)
{
    // A mouse event travels up the tree when a view ignores it, as a new event each time.
    if (mouse->type() == m_lastType && mouse->timestamp() == m_lastTimestamp && mouse->globalPosition() == m_lastGlobal)
        return true;
    m_lastType = mouse->type();
    m_lastTimestamp = mouse->timestamp();
    m_lastGlobal = mouse->globalPosition();
    return false;
}

bool TouchArbiter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    if (!watched->isWidgetType())
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (seenAlready(mouse)) {
        // The same event offered to the next view up: kept from it as from the first.
        return type != QEvent::MouseButtonPress && m_touching && keepsDragFromViews();
    }
    const QPointF global = mouse->globalPosition();
    switch (type) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton)
            return false;
        cancel();
        press(static_cast<QWidget *>(watched), global, mouse->timestamp());
        return false;
    case QEvent::MouseMove:
        if (!mouse->buttons().testFlag(Qt::LeftButton)) {
            // The release went where nobody saw it.
            cancel();
            return false;
        }
        return m_touching && move(global, mouse->timestamp());
    default:
        if (mouse->button() != Qt::LeftButton || !m_touching)
            return false;
        return release(global, mouse->timestamp());
    }
}

void TouchArbiter::press(QWidget *target, const QPointF &global, quint64 timestamp)
{
    QList<GestureRecognizer *> taking;
    // Later recognizers of one view go first, as they were added over the earlier ones.
    for (auto it = m_recognizers.crbegin(); it != m_recognizers.crend(); ++it) {
        if ((*it)->takesPartIn(target))
            taking.append(*it);
    }
    std::stable_sort(taking.begin(), taking.end(), [target](const GestureRecognizer *a, const GestureRecognizer *b) {
        return depthBelow(a->view(), target) < depthBelow(b->view(), target);
    });
    m_participants = taking;
    m_owner = nullptr;
    m_pressed = target;
    m_pressGlobal = global;
    m_touching = true;
    m_tap = true;
    m_taken = false;
    for (GestureRecognizer *recognizer : taking)
        recognizer->touchPressed(target, global, timestamp);
}

bool TouchArbiter::move(const QPointF &global, quint64 timestamp)
{
    if (m_tap && (global - m_pressGlobal).manhattanLength() >= slop)
        endTap(TapCancelEvent::Reason::Moved);
    bool keep = false;
    if (m_owner) {
        keep = m_owner->touchMoved(global, timestamp);
    } else {
        const QList<GestureRecognizer *> participants = m_participants;
        for (GestureRecognizer *recognizer : participants) {
            if (!m_participants.contains(recognizer) || !recognizer->m_tracking)
                continue;
            keep = recognizer->touchMoved(global, timestamp) || keep;
            if (m_participants.contains(recognizer) && recognizer->hasBegun()) {
                m_owner = recognizer;
                dropAllBut(recognizer);
                endTap(TapCancelEvent::Reason::Taken);
                break;
            }
        }
    }
    return keep || keepsDragFromViews();
}

bool TouchArbiter::release(const QPointF &global, quint64 timestamp)
{
    const bool keptFromViews = keepsDragFromViews();
    const QList<GestureRecognizer *> participants = m_participants;
    m_participants.clear();
    m_owner = nullptr;
    m_touching = false;
    bool keep = false;
    for (GestureRecognizer *recognizer : participants) {
        // A recognizer destroyed by an earlier one's action has withdrawn from the list.
        if (!m_recognizers.contains(recognizer) || !recognizer->m_tracking)
            continue;
        keep = recognizer->touchReleased(global, timestamp) || keep;
    }
    return keep || keptFromViews;
}

void TouchArbiter::cancel()
{
    if (!m_touching)
        return;
    m_touching = false;
    const QList<GestureRecognizer *> participants = m_participants;
    m_participants.clear();
    m_owner = nullptr;
    for (GestureRecognizer *recognizer : participants) {
        if (m_recognizers.contains(recognizer))
            recognizer->touchCancelled();
    }
    endTap(TapCancelEvent::Reason::Lost);
}

void TouchArbiter::dropAllBut(GestureRecognizer *owner)
{
    const QList<GestureRecognizer *> others = m_participants;
    m_participants = {owner};
    for (GestureRecognizer *recognizer : others) {
        if (recognizer != owner && m_recognizers.contains(recognizer))
            recognizer->touchCancelled();
    }
}

void TouchArbiter::endTap(TapCancelEvent::Reason reason)
{
    if (reason == TapCancelEvent::Reason::Moved ? !m_tap : m_taken)
        return;
    m_tap = false;
    m_taken = reason != TapCancelEvent::Reason::Moved;
    for (const QPointer<QWidget> &view : viewsAround(m_pressed)) {
        if (!view)
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(view.data()))
            button->setDown(false);
        TapCancelEvent cancelled(reason);
        QCoreApplication::sendEvent(view, &cancelled);
    }
}

bool TouchArbiter::keepsDragFromViews() const
{
    if (m_tap)
        return false;
    if (m_taken || !m_pressed)
        return true;
    for (const QPointer<QWidget> &view : viewsAround(m_pressed)) {
        if (view && followsDrags(view))
            return false;
    }
    return true;
}

} // namespace platform
