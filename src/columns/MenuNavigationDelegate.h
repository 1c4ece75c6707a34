#pragma once

#include <functional>

// What a screen opened by the side menu may ask of its delegate. An empty slot is a call the
// delegate does not answer: the back button then pops the screen, and the user-menu button
// does nothing.
struct MenuNavigationDelegate
{
    std::function<void()> backToViewController;
    std::function<void()> backToRightViewController;
};
