#pragma once

#include "Finger.h"

#include "platform/ui/ScrollView.h"

// What tests ask of a scroll view after a drag. Header-only, since the support library links
// the core platform alone and only view tests include this.
class Scrolling
{
public:
    // Neither followed by a finger nor still gliding.
    static bool isResting(const platform::ScrollView *view) { return !view->isDragging() && !view->isDecelerating(); }

    // A finger drags the content up past its end, as a person asks for more.
    static void dragUpPastTheEnd(platform::ScrollView *view)
    {
        view->setContentOffset(QPointF(0, view->maximumContentOffset().y()));
        const QPoint from(160, 400);
        Finger::press(view, from);
        Finger::moveTo(view, from, from - QPoint(0, 150), 10);
        Finger::moveTo(view, from - QPoint(0, 150), from - QPoint(0, 190), 4);
        Finger::lift(view, from - QPoint(0, 190), 100);
    }

    // A finger pulls the content down from its top past the refresh threshold.
    static void pullDown(platform::ScrollView *view)
    {
        view->setContentOffset(QPointF(0, 0));
        const QPoint from(160, 100);
        Finger::press(view, from);
        Finger::moveTo(view, from, from + QPoint(0, 200), 12);
        Finger::lift(view, from + QPoint(0, 200), 100);
    }
};
