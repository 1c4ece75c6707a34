#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

// What the article toolbar tells the screen that owns it. The delegate is the object itself,
// held weakly: once it is gone nothing is sent. Every call is optional; an empty slot is a call
// the delegate does not answer.
struct ToolBarViewDelegate
{
    QPointer<QObject> object;
    std::function<void()> actionBack;
    std::function<void()> actionComment;
    std::function<void()> actionSetFont;
    std::function<void()> actionCollect;
    std::function<void()> actionShare;
    std::function<void()> actionOrigin;
};
