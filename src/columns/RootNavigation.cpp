#include "columns/RootNavigation.h"

#include "platform/ui/SideMenuController.h"

platform::ViewController *RootNavigation::push(platform::ViewController *screen)
{
    if (!screen)
        return nullptr;
    platform::SideMenuController *root = platform::SideMenuController::sharedInstance();
    if (!root) {
        delete screen;
        return nullptr;
    }
    root->pushViewController(screen, true);
    return screen;
}
