#pragma once

#include <QPoint>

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
    bool tap(QPoint at);
    // Press, move in steps, lift.
    bool drag(QPoint from, QPoint to, int steps = 12);

private:
    bool sendMotion(QPoint at);
    bool sendButton(QPoint at, bool down);

    QWidget *m_window;
    struct _XDisplay *m_display;
};
