#pragma once

#include <QString>

// Where the map services answer and the application's keys with them. Each is a setting (key in
// the comment); the addresses default to prefixes on the portal's address, where the sample
// portal stands in for the services, and the keys to the registered values. No key may be logged.
class MapServiceKeys
{
public:
    static QString tencentMapUrl();     // "tencent-map-url", default: portal + "/tencent-map"
    static QString tencentMapPageUrl(); // "tencent-map-page-url", default: portal + "/tencent-map-page"
    static QString baiduMapUrl();       // "baidu-map-url", default: portal + "/baidu-map"
    static QString tencentMapKey();     // "tencent-map-key"
    static QString baiduMapAk();        // "baidu-map-ak"
};
