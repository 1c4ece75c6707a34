#pragma once

#include <QPoint>

class QWidget;

// A finger that moves at a person's pace: real time passes between the moves, so scroll
// views see true speeds (Touch::swipe moves at once, which every view reads as a flick).
class Finger
{
public:
    // Press, move in steps with a pause before each, hold still, lift.
    static void drag(QWidget *view, QPoint from, QPoint to, int steps = 10, int stepMilliseconds = 16,
                     int holdMilliseconds = 0);
    // Press, move in steps, and stay down; lift() ends it.
    static void press(QWidget *view, QPoint at);
    static void moveTo(QWidget *view, QPoint from, QPoint to, int steps = 10, int stepMilliseconds = 16);
    static void lift(QWidget *view, QPoint at, int holdMilliseconds = 0);
};
