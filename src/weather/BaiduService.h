#pragma once

#include <QString>

#include <functional>

// The client of the Baidu map web service's coordinate conversion: the device's satellite
// position into the service's own latitude and longitude. It keeps no state; make one per
// conversion.
class BaiduService
{
public:
    // The reply text, unparsed.
    using Success = std::function<void(const QString &replyText)>;
    using Failed = std::function<void()>;

    // Posts an empty form without the common request parameters and returns only once the
    // request has ended and its block has run. The wait takes no user input. A failure (no
    // network, time-out, the server's error page) is logged by the request and calls failed.
    void baiduPoiConvert(double latitude, double longitude, const Success &success, const Failed &failed);

    // The conversion's address: "coords" holds the longitude first, six decimals each.
    static QString convertAddress(double latitude, double longitude);

    static constexpr double timeOutSeconds = 6.0;
};
