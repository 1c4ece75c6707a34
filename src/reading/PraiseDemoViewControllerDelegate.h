#pragma once

#include <functional>

// The back request of the praise demonstration screen. An empty slot is a request the opener
// does not answer: back then does nothing.
struct PraiseDemoViewControllerDelegate
{
    std::function<void()> backToViewController;
};
