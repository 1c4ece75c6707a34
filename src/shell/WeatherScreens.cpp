#include "shell/WeatherScreens.h"

#include "columns/ScreenMakers.h"
#include "weather/WeaterViewController.h"

void WeatherScreens::handToRouters()
{
    ScreenMakers::hand<WeaterViewControllerArgs>(
        [](const WeaterViewControllerArgs &args, const MenuNavigationDelegate &opener) -> platform::ViewController * {
            auto *weather = new WeaterViewController;
            weather->setResourceId(args.resourceId);
            if (args.delegate == ScreenDelegate::Opener)
                weather->setDelegate({opener.backToViewController});
            return weather;
        });
}
