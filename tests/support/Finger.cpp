#include "Finger.h"

#include <QTest>
#include <QWidget>

void Finger::drag(QWidget *view, QPoint from, QPoint to, int steps, int stepMilliseconds, int holdMilliseconds)
{
    press(view, from);
    moveTo(view, from, to, steps, stepMilliseconds);
    lift(view, to, holdMilliseconds);
}

void Finger::press(QWidget *view, QPoint at)
{
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at);
}

void Finger::moveTo(QWidget *view, QPoint from, QPoint to, int steps, int stepMilliseconds)
{
    for (int i = 1; i <= steps; ++i) {
        QTest::qWait(stepMilliseconds);
        QTest::mouseMove(view, from + (to - from) * i / steps, stepMilliseconds);
    }
}

void Finger::lift(QWidget *view, QPoint at, int holdMilliseconds)
{
    if (holdMilliseconds > 0)
        QTest::qWait(holdMilliseconds);
    // The event's own time says how long the finger stood still, as a real one's would.
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at, holdMilliseconds);
}
