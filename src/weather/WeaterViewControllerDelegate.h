#pragma once

#include <functional>

// The weather module's opener: the application delegate's home-menu toggle when opened from
// the home menu. An empty slot is a call it does not answer: the module then pops itself.
struct WeaterViewControllerDelegate
{
    std::function<void()> backToViewController;
};
