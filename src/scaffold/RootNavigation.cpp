#include "scaffold/RootNavigation.h"

#include "platform/ui/SideMenuController.h"

namespace {

// The frame that takes the screen; without one the screen is discarded.
platform::SideMenuController *frameFor(platform::ViewController *screen)
{
    if (!screen)
        return nullptr;
    platform::SideMenuController *root = platform::SideMenuController::sharedInstance();
    if (!root)
        delete screen;
    return root;
}

} // namespace

platform::ViewController *RootNavigation::push(platform::ViewController *screen)
{
    platform::SideMenuController *root = frameFor(screen);
    if (!root)
        return nullptr;
    root->pushViewController(screen, true);
    return screen;
}

platform::ViewController *RootNavigation::present(platform::ViewController *screen)
{
    platform::SideMenuController *root = frameFor(screen);
    if (!root)
        return nullptr;
    // The frame presents one screen at a time: a second one is refused and released.
    root->presentViewController(screen, true);
    return root->presentedViewController() == screen ? screen : nullptr;
}
