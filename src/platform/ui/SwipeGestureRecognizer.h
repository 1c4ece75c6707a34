#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace platform {

// A quick stroke in one of the allowed directions: at least 50 points along it and less than
// half as much across.
class SwipeGestureRecognizer : public GestureRecognizer
{
    Q_OBJECT
public:
    enum class Direction { Right = 1, Left = 2, Up = 4, Down = 8 };
    Q_DECLARE_FLAGS(Directions, Direction)

    explicit SwipeGestureRecognizer(QWidget *view, Directions directions = Direction::Right);

    Directions direction() const { return m_directions; }
    void setDirection(Directions directions) { m_directions = directions; }

    static constexpr double minimumDistance = 50;

protected:
    void pressed(QWidget *target) override;
    bool moved() override;
    bool released() override;

private:
    Directions m_directions;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SwipeGestureRecognizer::Directions)

} // namespace platform
