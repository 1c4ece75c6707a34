#pragma once

#include "shell/MenuNavigationDelegate.h"
#include "shell/MenuRoute.h"
#include "shell/Product1Entity.h"

#include <optional>

namespace platform {
class ViewController;
}

// Makes the screens the menus route to and gives them their values in the route's order.
class MenuScreens
{
public:
    // The route's screen, or none while that screen is not part of the application.
    static platform::ViewController *make(const MenuRoute &route, const MenuNavigationDelegate &delegate);
    // The channel screen the launch shows first, for the first home-menu item (if any).
    static platform::ViewController *firstChannel(const std::optional<Product1Entity> &item,
                                                  const MenuNavigationDelegate &delegate);
};
