#pragma once

#include <functional>

// What a screen may ask of the opener that made itself the screen's delegate. An empty slot is a call the
// delegate does not answer: the back button then pops the screen, and the user-menu button
// does nothing.
struct MenuNavigationDelegate
{
    std::function<void()> backToViewController;
    std::function<void()> backToRightViewController;
    // The article screen's report of the row it shows: the lists answer it by marking that row
    // read.
    std::function<void(int row)> scanningInfoListViewControllerIsReadWithCurrentNum;
    // The user menu's answer to a sign-in, with the sharing client's platform number (0 for a
    // phone account): it shows the signed-in header.
    std::function<void(int platformNumber)> loginSuccessful;
};
