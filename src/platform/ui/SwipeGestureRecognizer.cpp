#include "platform/ui/SwipeGestureRecognizer.h"

#include <cmath>

namespace platform {

SwipeGestureRecognizer::SwipeGestureRecognizer(QWidget *view, Directions directions)
    : GestureRecognizer(view)
    , m_directions(directions)
{
}

void SwipeGestureRecognizer::pressed(QWidget *)
{
}

bool SwipeGestureRecognizer::moved()
{
    return false;
}

bool SwipeGestureRecognizer::released()
{
    const QPointF stroke = currentGlobal() - startGlobal();
    const double dx = stroke.x();
    const double dy = stroke.y();
    Direction direction;
    double along = 0;
    double across = 0;
    if (std::abs(dx) >= std::abs(dy)) {
        direction = dx > 0 ? Direction::Right : Direction::Left;
        along = std::abs(dx);
        across = std::abs(dy);
    } else {
        direction = dy > 0 ? Direction::Down : Direction::Up;
        along = std::abs(dy);
        across = std::abs(dx);
    }
    if (m_directions.testFlag(direction) && along >= minimumDistance && across < along / 2 && mayBegin())
        setState(State::Recognized);
    else
        setState(State::Failed);
    return false;
}

} // namespace platform
