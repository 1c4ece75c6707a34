#pragma once

#include <functional>

// The back requests a channel screen hands to its opener: the home menu (left button, rightward
// swipe) and the user menu (extra button, leftward swipe). An empty slot is not answered.
struct BaseScrollDemoViewControllerDelegate
{
    std::function<void()> backToViewController;
    std::function<void()> backToRightViewController;
};
