#include "shell/SteepSwipe.h"

#include <cmath>

bool SteepSwipe::isSteep(const QPointF &translation)
{
    return std::abs(translation.x()) > 5 * std::abs(translation.y());
}
