#include "shell/WeatherScreens.h"

#include "columns/ScreenMakers.h"
#include "weather/WeaterViewController.h"

void WeatherScreens::handTo(ScreenMakers &makers)
{
    makers.hand<WeaterViewControllerArgs>(
        [](const WeaterViewControllerArgs &args, const MenuNavigationDelegate &opener, const ScreenMakers &) -> platform::ViewController * {
            auto *weather = new WeaterViewController;
            weather->setResourceId(args.resourceId);
            if (args.delegate == ScreenDelegate::Opener)
                weather->setDelegate({opener.backToViewController});
            return weather;
        });
}
