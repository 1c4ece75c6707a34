#pragma once

class SamplePortal;

// The Baidu map web service's stand-in under /baidu-map (the client's default address on the
// portal):
// - /geoconv/v1/?coords=lng,lat&from=1&to=5&ak=K: {"status":0,"result":[{"x":lng+0.0065,
//   "y":lat+0.0060}]}, six decimals;
// - /direction?origin=latlng:lat,lng|name:N&destination=latlng:lat,lng|name:N&…: the page
//   "驾车路线" that draws the route on the street grid (StreetGridRoute) with its steps, or
//   "未找到合适的驾车路线".
class BaiduMapRoutes
{
public:
    static void install(SamplePortal &portal);
};
