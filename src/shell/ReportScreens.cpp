/*
 * Registers the maker for SubmitViewController: it copies the resource and origin from the
 * arguments, and passes on the opener's two back callbacks only when the arguments name the opener
 * as delegate, then returns the new screen.
 */
#include "shell/ReportScreens.h"

#include "columns/ScreenMakers.h"
#include "reports/SubmitViewController.h"

void ReportScreens::handTo(ScreenMakers &makers)
{
    makers.hand<SubmitViewControllerArgs>(
        [](const SubmitViewControllerArgs &args, const MenuNavigationDelegate &opener, const ScreenMakers &) -> platform::ViewController * {
            auto *reports = new SubmitViewController;
            reports->setResourceid(args.resourceid);
            reports->setResourcename(args.resourcename);
            if (args.delegate == ScreenDelegate::Opener)
                reports->setDelegate({opener.backToViewController, opener.backToRightViewController});
            reports->setIsFrom(args.isFrom);
            return reports;
        });
}
