#pragma once

#include <functional>

// What the street-view page asks of its opener; an empty slot is a call the opener does not answer.
struct streetWebViewControllerDelegate
{
    std::function<void()> backToViewController;
};
