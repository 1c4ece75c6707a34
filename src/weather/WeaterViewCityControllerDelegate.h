#pragma once

#include <functional>

// The city management's opener: told when the user leaves it, to rebuild the first page.
struct WeaterViewCityControllerDelegate
{
    std::function<void()> changePageViewIndex;
};
