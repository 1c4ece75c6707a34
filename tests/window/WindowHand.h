#pragma once

#include <QPoint>
#include <QString>

class QKeySequence;
class QWidget;

// A person's hand on a real window: the pointer moves, presses and lifts through the X
// server's test extension, so the events reach the client as a real mouse's do (the window
// system picks the window, Qt picks the widget). Points are in the window's coordinates. Each
// step returns once the application has taken the event, or false when it did not in time.
class WindowHand
{
public:
    explicit WindowHand(QWidget *window);
    ~WindowHand();

    WindowHand(const WindowHand &) = delete;
    WindowHand &operator=(const WindowHand &) = delete;

    bool moveTo(QPoint at);
    bool press(QPoint at);
    bool release(QPoint at);
    // Press and lift at once, as a finger taps.
    bool tap(QPoint at);
    // A tap beside an open menu, which closes it. The menu takes the press and goes; the lift
    // may then reach no window of the application at all, as it was the menu's. Returns once
    // the press was taken and no menu is open.
    bool tapBesideMenu(QPoint at);
    // A finger held still: the client takes the right button, pressed and lifted, for one.
    bool hold(QPoint at);
    // Press, move in steps, lift. With a step time the moves come at that pace, as a finger's
    // do (the server stamps each with its own clock); without one as fast as the application
    // takes them. With a rest, the finger stays at the end for that long and nudges a point
    // on before it lifts, so that the page does not glide on after it.
    bool drag(QPoint from, QPoint to, int steps = 12, int stepMilliseconds = 0, int restMilliseconds = 0);
    // Turns the wheel by notches at the point: positive scrolls the content up (the wheel
    // turned towards the person), negative down.
    bool wheel(QPoint at, int notches);
    // Presses and lifts the key of each character (digits and lower-case Latin letters), as a
    // person types on the keyboard: the window system sends each to whatever has the focus.
    bool type(const QString &text);
    // Presses a shortcut's keys, its modifiers and then its letter (or the escape key), and lifts
    // them, as a person presses the first combination of the sequence.
    bool pressKeys(const QKeySequence &keys);

private:
    // Queues the pointer's move at the server without waiting, held there for the delay;
    // answers the global point.
    QPoint queueMotion(QPoint at, int delayMilliseconds = 0);
    bool sendMotion(QPoint at);
    bool sendButton(QPoint at, bool down, int button);
    bool moveAndLift(QPoint at, int delayMilliseconds);

    QWidget *m_window;
    struct _XDisplay *m_display;
};
