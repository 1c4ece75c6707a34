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

qint64 GestureRecognizer::elapsedMilliseconds() const
{
    if (m_startTimestamp == 0)
        return m_clock.elapsed();
    return static_cast<qint64>(m_currentTimestamp - m_startTimestamp);
}

void GestureRecognizer::touchPressed(QWidget *target, const QPointF &global, quint64 timestamp)
{
    m_tracking = true;
    m_startGlobal = global;
    m_currentGlobal = global;
    m_startTimestamp = timestamp;
    m_currentTimestamp = timestamp;
    m_clock.start();
    m_state = State::Possible;
    pressed(target);
}

bool GestureRecognizer::touchMoved(const QPointF &global, quint64 timestamp)
{
    if (!m_tracking)
        return false;
    m_currentGlobal = global;
    // A clock that goes back is not the input's own.
    m_currentTimestamp = qMax(m_currentTimestamp, timestamp);
    return moved();
}

bool GestureRecognizer::touchReleased(const QPointF &global, quint64 timestamp)
{
    if (!m_tracking)
        return false;
    m_tracking = false;
    m_currentGlobal = global;
    m_currentTimestamp = qMax(m_currentTimestamp, timestamp);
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
