/*
 * Takes at most one action per press: the callback if set, else an animated pop, which needs a
 * navigation controller.
 */
#include "scaffold/BackRule.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

void BackRule::leftButton(platform::ViewController &screen, const std::function<void()> &backToViewController)
{
    if (backToViewController) {
        backToViewController();
        return;
    }
    if (platform::NavigationController *navigation = screen.navigationController())
        navigation->popViewController(true);
}
