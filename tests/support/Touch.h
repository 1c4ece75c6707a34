#pragma once

#include "Patience.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <functional>

class QAbstractAnimation;
class QWidget;

// A person's hand: taps and swipes as real mouse events, and patience.
class Touch
{
public:
    // Press and release at the point (the view's centre by default).
    static void tap(QWidget *view, QPoint at = QPoint(-1, -1));
    // Press, move in steps, release: a drag of the finger across the view.
    static void swipe(QWidget *view, QPoint from, QPoint to, int steps = 10, int stepMilliseconds = 16);
    // Gives the view the focus and types the text key by key.
    static void type(QWidget *view, const QString &text);
    // Runs the event loop until the condition holds or the time runs out, which is never sooner
    // than the patience.
    static bool waitFor(const std::function<bool()> &condition, int timeoutMilliseconds = Patience::milliseconds);
    // Waits until no animation of the window's views runs, as a person waits for the screen to
    // stop moving before the next touch, however slowly the machine runs them. An animation that
    // repeats (a spinner, a turning icon) is part of its screen and is not waited for. A slide
    // is over once its shield has gone too: the shield outlives the animation by a turn or two of
    // the event loop, and a touch that comes before then is the shield's.
    static bool waitUntilStill(QWidget *window);
    // The window's one-off animations (slides, fades, scrolls) that are running now.
    static QList<QAbstractAnimation *> movingAnimations(QWidget *window);
};
