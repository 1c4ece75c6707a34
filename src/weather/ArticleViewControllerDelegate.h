#pragma once

#include <functional>

// What a weather page asks of the module root: open the city management, leave the column. An
// empty slot is a call the delegate does not answer; the button then does nothing.
struct ArticleViewControllerDelegate
{
    std::function<void()> pushToWeaterViewController;
    std::function<void()> pushToHomeViewController;
};
