#pragma once

#include <functional>

// What the street-view form asks of its opener; an empty slot is a call the opener does not answer.
struct StreetDemoViewControllerDelegate
{
    std::function<void()> backToViewController;
};
