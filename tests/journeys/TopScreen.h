#pragma once

#include "Touch.h"

#include "platform/ui/SideMenuController.h"
#include "platform/ui/View.h"

#include <functional>

// The screen of that type once it is on top of the root navigation, on screen, at rest and
// accepted; none when it does not come in time.
template<typename Screen>
Screen *waitForTop(platform::SideMenuController *navigation, const std::function<bool(Screen *)> &accepted = {})
{
    const auto found = [&]() -> Screen * {
        auto *screen = qobject_cast<Screen *>(navigation->topViewController());
        const bool ready = screen && screen->isOnScreen() && screen->view()->geometry().x() == 0 && (!accepted || accepted(screen));
        return ready ? screen : nullptr;
    };
    Touch::waitFor([&] { return found(); }, 10000);
    return found();
}
