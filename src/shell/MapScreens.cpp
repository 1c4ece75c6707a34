#include "shell/MapScreens.h"

#include "columns/ScreenMakers.h"
#include "weather/BaiduMapViewController.h"
#include "weather/StreetWebViewViewController.h"

void MapScreens::handTo(ScreenMakers &makers)
{
    makers.hand<BaiduMapViewControllerArgs>(
        [](const BaiduMapViewControllerArgs &args, const MenuNavigationDelegate &, const ScreenMakers &) -> platform::ViewController * {
            auto *route = new BaiduMapViewController;
            route->setTargetCityName(args.targetCityName);
            route->setStrPoiLocation(args.strPoiLocation);
            return route;
        });
    makers.hand<StreetWebViewViewControllerArgs>(
        [](const StreetWebViewViewControllerArgs &args, const MenuNavigationDelegate &, const ScreenMakers &) -> platform::ViewController * {
            auto *street = new StreetWebViewViewController;
            street->setStrPoiLocation(args.strPoiLocation);
            return street;
        });
}
