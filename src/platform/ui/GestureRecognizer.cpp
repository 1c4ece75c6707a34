#include "platform/ui/GestureRecognizer.h"

#include "platform/ui/TouchArbiter.h"

#include <QWidget>

namespace platform {

GestureRecognizer::GestureRecognizer(QWidget *view)
    : QObject(view)
    , m_view(view)
{
    TouchArbiter::enrol(this);
}

GestureRecognizer::~GestureRecognizer()
{
    TouchArbiter::withdraw(this);
}

void GestureRecognizer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled && m_tracking)
        touchCancelled();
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

bool GestureRecognizer::takesPartIn(const QWidget *target) const
{
    return m_enabled && m_view && m_view->isVisible() && (target == m_view || m_view->isAncestorOf(target));
}

void GestureRecognizer::touchPressed(QWidget *target, const QPointF &global)
{
    m_tracking = true;
    m_startGlobal = global;
    m_currentGlobal = global;
    m_clock.start();
    m_state = State::Possible;
    pressed(target);
}

bool GestureRecognizer::touchMoved(const QPointF &global)
{
    if (!m_tracking)
        return false;
    m_currentGlobal = global;
    return moved();
}

bool GestureRecognizer::touchReleased(const QPointF &global)
{
    if (!m_tracking)
        return false;
    m_tracking = false;
    m_currentGlobal = global;
    return released();
}

void GestureRecognizer::touchCancelled()
{
    if (!m_tracking)
        return;
    m_tracking = false;
    if (hasBegun())
        setState(State::Cancelled);
    else if (m_state == State::Possible)
        m_state = State::Failed;
}

} // namespace platform
