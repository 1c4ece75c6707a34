#include "platform/ui/TouchArbiter.h"

#include "platform/ui/GestureRecognizer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {
int depthBelow(const QWidget *ancestor, const QWidget *widget)
{
    int depth = 0;
    for (; widget && widget != ancestor; widget = widget->parentWidget())
        ++depth;
    return depth;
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
    if (seenAlready(mouse))
        return false;
    const QPointF global = mouse->globalPosition();
    switch (type) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton)
            return false;
        cancel();
        press(static_cast<QWidget *>(watched), global);
        return false;
    case QEvent::MouseMove:
        if (!mouse->buttons().testFlag(Qt::LeftButton)) {
            // The release went where nobody saw it.
            cancel();
            return false;
        }
        return move(global);
    default:
        if (mouse->button() != Qt::LeftButton)
            return false;
        return release(global);
    }
}

void TouchArbiter::press(QWidget *target, const QPointF &global)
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
    for (GestureRecognizer *recognizer : taking)
        recognizer->touchPressed(target, global);
}

bool TouchArbiter::move(const QPointF &global)
{
    if (m_owner)
        return m_owner->touchMoved(global);
    const QList<GestureRecognizer *> participants = m_participants;
    for (GestureRecognizer *recognizer : participants) {
        if (!m_participants.contains(recognizer) || !recognizer->m_tracking)
            continue;
        const bool keep = recognizer->touchMoved(global);
        if (m_participants.contains(recognizer) && recognizer->hasBegun()) {
            m_owner = recognizer;
            dropAllBut(recognizer);
            return keep;
        }
        if (keep)
            return true;
    }
    return false;
}

bool TouchArbiter::release(const QPointF &global)
{
    const QList<GestureRecognizer *> participants = m_participants;
    m_participants.clear();
    m_owner = nullptr;
    bool keep = false;
    for (GestureRecognizer *recognizer : participants) {
        // A recognizer destroyed by an earlier one's action has withdrawn from the list.
        if (!m_recognizers.contains(recognizer) || !recognizer->m_tracking)
            continue;
        keep = recognizer->touchReleased(global) || keep;
    }
    return keep;
}

void TouchArbiter::cancel()
{
    const QList<GestureRecognizer *> participants = m_participants;
    m_participants.clear();
    m_owner = nullptr;
    for (GestureRecognizer *recognizer : participants) {
        if (m_recognizers.contains(recognizer))
            recognizer->touchCancelled();
    }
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

} // namespace platform
