#include "shell/SurveyScreens.h"

#include "columns/ScreenMakers.h"
#include "reports/OnlineTableViewController.h"
#include "reports/SurveyViewController.h"

namespace {

// The home menu makes itself the list's delegate; the list holds its answer.
template<typename Screen>
platform::ViewController *make(ScreenDelegate delegate, const MenuNavigationDelegate &opener)
{
    auto *screen = new Screen;
    if (delegate == ScreenDelegate::Opener)
        screen->setDelegate({opener.backToViewController});
    return screen;
}

} // namespace

void SurveyScreens::handTo(ScreenMakers &makers)
{
    makers.hand<SurveyViewControllerArgs>([](const SurveyViewControllerArgs &args, const MenuNavigationDelegate &opener, const ScreenMakers &) {
        return make<SurveyViewController>(args.delegate, opener);
    });
    makers.hand<OnlineTableViewControllerArgs>([](const OnlineTableViewControllerArgs &args, const MenuNavigationDelegate &opener, const ScreenMakers &) {
        return make<OnlineTableViewController>(args.delegate, opener);
    });
}
