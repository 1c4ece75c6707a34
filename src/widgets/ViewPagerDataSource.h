#pragma once

#include <functional>

namespace platform {
class Label;
class View;
class ViewController;
}

class ViewPagerController;

// Where a tab pager's tabs and pages come from. The tab count and the tab labels are required
// (with no count there are no tabs); the two page calls are optional: an empty slot is a call
// not answered, and the second is asked only when the first is not answered. A page or view
// answered without a parent becomes the pager's and goes at its next reload.
struct ViewPagerDataSource
{
    std::function<unsigned(ViewPagerController *pager)> numberOfTabsForViewPager;
    // The tab's label, whose text and font size the tab.
    std::function<platform::Label *(ViewPagerController *pager, unsigned index)> viewForTabAtIndex;
    std::function<platform::ViewController *(ViewPagerController *pager, unsigned index)> contentViewControllerForTabAtIndex;
    std::function<platform::View *(ViewPagerController *pager, unsigned index)> contentViewForTabAtIndex;
};
