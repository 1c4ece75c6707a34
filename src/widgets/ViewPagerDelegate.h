#pragma once

#include <functional>

namespace platform {
class Label;
}

class ViewPagerController;

// What a tab pager tells about tab changes; both calls optional (an empty slot is not
// answered). Both come at every activation, also with the index that was already active.
struct ViewPagerDelegate
{
    std::function<void(ViewPagerController *pager, unsigned index)> didChangeTabToIndex;
    // The active tab's label, after every tab label has been reset to black.
    std::function<void(platform::Label *label, unsigned index)> labelDidChangeTabToIndex;
};
