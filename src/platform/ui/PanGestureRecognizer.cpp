#include "platform/ui/PanGestureRecognizer.h"

#include "platform/ui/TouchArbiter.h"

#include <QWidget>

namespace platform {

namespace {
constexpr qint64 velocityWindowMilliseconds = 100;
}

PanGestureRecognizer::PanGestureRecognizer(QWidget *view)
    : GestureRecognizer(view)
{
}

QPointF PanGestureRecognizer::translationInView(const QWidget *) const
{
    return currentGlobal() - m_origin;
}

void PanGestureRecognizer::setTranslation(const QPointF &translation)
{
    m_origin = currentGlobal() - translation;
}

QPointF PanGestureRecognizer::velocityInView(const QWidget *) const
{
    if (m_samples.size() < 2)
        return {};
    const Sample &last = m_samples.last();
    // From the earliest move of the window; when the moves came further apart than that (a busy
    // machine hands over several as one), from the move before the last.
    qsizetype first = m_samples.size() - 2;
    while (first > 0 && last.milliseconds - m_samples.at(first - 1).milliseconds <= velocityWindowMilliseconds)
        --first;
    const Sample &from = m_samples.at(first);
    const qint64 span = qMax<qint64>(1, last.milliseconds - from.milliseconds);
    return (last.point - from.point) * (1000.0 / static_cast<double>(span));
}

void PanGestureRecognizer::sample()
{
    m_samples.append({currentGlobal(), elapsedMilliseconds()});
    if (m_samples.size() > 20)
        m_samples.removeFirst();
}

void PanGestureRecognizer::pressed(QWidget *)
{
    m_origin = startGlobal();
    m_samples.clear();
    sample();
}

bool PanGestureRecognizer::moved()
{
    sample();
    switch (state()) {
    case State::Possible:
        if ((currentGlobal() - startGlobal()).manhattanLength() < TouchArbiter::slop)
            return false;
        if (!mayBegin()) {
            setState(State::Failed);
            return false;
        }
        setState(State::Began);
        return true;
    case State::Began:
    case State::Changed:
        setState(State::Changed);
        return true;
    default:
        return false;
    }
}

bool PanGestureRecognizer::released()
{
    if (state() != State::Began && state() != State::Changed)
        return false;
    sample();
    setState(State::Ended);
    return true;
}

} // namespace platform
