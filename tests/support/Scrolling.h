#pragma once

#include "platform/ui/ScrollView.h"

// What tests ask of a scroll view after a drag. Header-only, since the support library links
// the core platform alone and only view tests include this.
class Scrolling
{
public:
    // Neither followed by a finger nor still gliding.
    static bool isResting(const platform::ScrollView *view) { return !view->isDragging() && !view->isDecelerating(); }
};
