#pragma once

#include <functional>

// The top-bar requests a card list hands to its opener: the home menu (left) and the user menu
// (right). An empty slot is a request the opener does not answer.
struct BaseCardListViewControllerDelegate
{
    std::function<void()> backToViewController;
    std::function<void()> backToRightViewController;
};
