#include "weather/BaiduService.h"

#include "util/PortalFormPost.h"
#include "weather/MapServiceKeys.h"

#include "platform/net/HttpRequest.h"
#include "platform/net/UrlEscaping.h"

#include <QUrl>

QString BaiduService::convertAddress(double latitude, double longitude)
{
    const QString coords = QString::asprintf("%f,%f", longitude, latitude);
    return platform::UrlEscaping::addPercentEscapes(MapServiceKeys::baiduMapUrl() + QStringLiteral("/geoconv/v1/?coords=") + coords
                                                    + QStringLiteral("&from=1&to=5&ak=")
                                                    + QString::fromLatin1(QUrl::toPercentEncoding(MapServiceKeys::baiduMapAk())));
}

void BaiduService::baiduPoiConvert(double latitude, double longitude, const Success &success, const Failed &failed)
{
    platform::HttpRequest request{QUrl(convertAddress(latitude, longitude))};
    request.setPostsForm(true);
    request.setTimeOutSeconds(timeOutSeconds);
    if (!request.startSynchronous() || PortalFormPost::failedOnServer(request)) {
        if (failed)
            failed();
        return;
    }
    if (success)
        success(request.responseString());
}
