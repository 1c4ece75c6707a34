#pragma once

namespace platform {

// A centre screen that answers the side menu's swipe questions derives from this; a screen
// that does not is taken to answer NO to both.
class SideMenuSwipeQuestions
{
public:
    virtual ~SideMenuSwipeQuestions() = default;
    virtual bool shouldDisplayLeftMenu() = 0;
    virtual bool shouldDisplayRightMenu() = 0;
};

} // namespace platform
