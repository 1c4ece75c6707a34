#include "platform/ui/GestureRecognizer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace platform {

GestureRecognizer::GestureRecognizer(QWidget *view)
    : QObject(view)
    , m_view(view)
{
    qApp->installEventFilter(this);
}

GestureRecognizer::~GestureRecognizer()
{
    qApp->removeEventFilter(this);
}

void GestureRecognizer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled)
        m_tracking = false;
}

QPointF GestureRecognizer::locationInView(const QWidget *view) const
{
    return view ? view->mapFromGlobal(m_currentGlobal) : m_currentGlobal;
}

bool GestureRecognizer::mayBegin()
{
    return !m_shouldBegin || m_shouldBegin(this);
}

void GestureRecognizer::setState(State state)
{
    m_state = state;
    if (state != State::Possible && state != State::Failed)
        emit triggered(this);
}

bool GestureRecognizer::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto *target = qobject_cast<QWidget *>(watched);
    if (!m_enabled || !m_view || !target || !target->isWidgetType() || !m_view->isVisible())
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    // A mouse event travels up the tree when a view ignores it; take each one once.
    if (event == m_lastEvent && mouse->timestamp() == m_lastTimestamp && type == m_lastType)
        return false;
    if (target != m_view && !m_view->isAncestorOf(target))
        return false;
    m_lastEvent = event;
    m_lastTimestamp = mouse->timestamp();
    m_lastType = type;
    m_currentGlobal = mouse->globalPosition();
    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_tracking = true;
        m_startGlobal = m_currentGlobal;
        m_clock.start();
        m_state = State::Possible;
        pressed(target);
        return false;
    }
    if (!m_tracking)
        return false;
    if (type == QEvent::MouseMove)
        return moved();
    m_tracking = false;
    return released();
}

} // namespace platform
