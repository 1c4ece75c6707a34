#pragma once

#include <functional>

// What an article list without a list address asks its creator to do; an empty slot is a call
// the creator does not answer, and the list then runs its own request.
struct BaseInfoTableViewControllerDelegate
{
    std::function<void()> pullToRefresh;
    std::function<void()> dragToGetMore;
};
