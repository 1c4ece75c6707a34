#pragma once

#include <QPointF>

// The menus' swipe rule: a pan counts only when it is more than five times as wide as it is
// tall, so a flat swipe (no vertical movement) always counts.
class SteepSwipe
{
public:
    static bool isSteep(const QPointF &translation);
};
