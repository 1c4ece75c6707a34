#pragma once

#include <functional>

// What the splash asks of its delegate. An empty slot is a call the delegate does not answer:
// the enter button and the swipe then do nothing, and only the timed slide removes the splash.
struct SplashViewControllerDelegate
{
    std::function<void()> moveToViewController;
};
