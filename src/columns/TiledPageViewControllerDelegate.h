#pragma once

#include <functional>

// What the tiled page asks of its opener. An empty slot is a call the opener does not answer.
struct TiledPageViewControllerDelegate
{
    std::function<void()> backToViewController;
};
