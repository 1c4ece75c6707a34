#pragma once

#include "util/Failure.h"
#include "weather/BaiduReply.h"

#include <QString>

#include <functional>

class QObject;

// The client of the Baidu map web service's coordinate conversion: the device's satellite
// position into the service's own latitude and longitude. It keeps no state; make one per
// conversion.
class BaiduService
{
public:
    using Success = std::function<void(const BaiduReply &reply)>;
    using Failed = std::function<void(const Failure &failure)>;

    // The request goes with the owner: once it is gone, neither step runs.
    explicit BaiduService(QObject *owner)
        : m_owner(owner)
    {
    }

    // Posts an empty form without the common request parameters. A failure (no network,
    // time-out, the server's error page, a refusal, a reply that does not parse) is logged by
    // the request and goes to failed with its reason.
    void baiduPoiConvert(double latitude, double longitude, Success success, Failed failed);

    // The conversion's address: "coords" holds the longitude first, six decimals each.
    static QString convertAddress(double latitude, double longitude);

    static constexpr double timeOutSeconds = 6.0;

private:
    QObject *m_owner;
};
