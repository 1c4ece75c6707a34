#include "shell/LetterScreens.h"

#include "columns/ScreenMakers.h"
#include "letters/InterActiveViewController.h"

void LetterScreens::handTo(ScreenMakers &makers)
{
    makers.hand<InterActiveViewControllerArgs>(
        [](const InterActiveViewControllerArgs &args, const MenuNavigationDelegate &opener, const ScreenMakers &) -> platform::ViewController * {
            auto *hub = new InterActiveViewController;
            if (!args.sysid.isNull())
                hub->setSysid(args.sysid);
            hub->setNvName(args.nvName);
            hub->setIsFrom(args.isFrom);
            if (args.delegate == ScreenDelegate::Opener)
                hub->setDelegate({.backToViewController = opener.backToViewController,
                                  .backToRightViewController = opener.backToRightViewController,
                                  .scanningInfoListViewControllerIsReadWithCurrentNum = {},
                                  .loginSuccessful = {}});
            return hub;
        });
}
