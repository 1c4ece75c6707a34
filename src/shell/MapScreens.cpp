#include "shell/MapScreens.h"

#include "columns/ScreenMakers.h"
#include "weather/BaiduMapViewController.h"
#include "weather/StreetWebViewViewController.h"

void MapScreens::handToRouters()
{
    ScreenMakers::hand<BaiduMapViewControllerArgs>(
        [](const BaiduMapViewControllerArgs &args, const MenuNavigationDelegate &) -> platform::ViewController * {
            auto *route = new BaiduMapViewController;
            route->setTargetCityName(args.targetCityName);
            route->setStrPoiLocation(args.strPoiLocation);
            return route;
        });
    ScreenMakers::hand<StreetWebViewViewControllerArgs>(
        [](const StreetWebViewViewControllerArgs &args, const MenuNavigationDelegate &) -> platform::ViewController * {
            auto *street = new StreetWebViewViewController;
            street->setStrPoiLocation(args.strPoiLocation);
            return street;
        });
}
