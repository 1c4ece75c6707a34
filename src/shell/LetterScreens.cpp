#include "shell/LetterScreens.h"

#include "columns/ScreenMakers.h"
#include "letters/InterActiveViewController.h"

void LetterScreens::handToRouters()
{
    // The hub answers none of its opener's calls: it is never given a delegate.
    ScreenMakers::hand<InterActiveViewControllerArgs>(
        [](const InterActiveViewControllerArgs &args, const MenuNavigationDelegate &) -> platform::ViewController * {
            auto *hub = new InterActiveViewController;
            if (!args.sysid.isNull())
                hub->setSysid(args.sysid);
            hub->setNvName(args.nvName);
            return hub;
        });
}
