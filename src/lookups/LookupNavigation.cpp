

/*
 * Looks up the screen's navigation controller at the moment of the move; without one, pop does
 * nothing and push hands the new screen to releaseLater.
 */
#include "lookups/LookupNavigation.h"
#include "platform/ui/NavigationController.h"

void LookupNavigation::push(platform::ViewController &from, platform::ViewController *screen)
{
    if (platform::NavigationController *navigation = from.navigationController())
        navigation->pushViewController(screen, true);
    else
        platform::ViewController::releaseLater(screen);
}

void LookupNavigation::pop(platform::ViewController &screen)
{
    if (platform::NavigationController *navigation = screen.navigationController())
        navigation->popViewController(true);
}
