/*
 * Builds the conversion request and posts it, handing the parsed reply or a failure to the
 * caller's two functions.
 */
#include "weather/BaiduService.h"

#include "util/PortalFormPost.h"
#include "util/PortalReply.h"
#include "weather/MapServiceKeys.h"

#include "platform/net/HttpRequest.h"
#include "platform/net/UrlEscaping.h"

#include <QUrl>

QString BaiduService::convertAddress(double latitude, double longitude)
{
    // Latitude 31.2 and longitude 121.5 give "121.500000,31.200000", the reverse of the parameter
    // order.
    const QString coords = QString::asprintf("%f,%f", longitude, latitude);
    return platform::UrlEscaping::addPercentEscapes(MapServiceKeys::baiduMapUrl() + QStringLiteral("/geoconv/v1/?coords=") + coords
                                                    + QStringLiteral("&from=1&to=5&ak=")
                                                    + QString::fromLatin1(QUrl::toPercentEncoding(MapServiceKeys::baiduMapAk())));
}

void BaiduService::baiduPoiConvert(double latitude, double longitude, Success success, Failed failed)
{
    auto *request = new platform::HttpRequest(QUrl(convertAddress(latitude, longitude)), m_owner);
    request->setPostsForm(true);
    // failed is copied into the lambda, not moved, because it is also passed by itself: one copy
    // serves a reply that read() rejects, the other a request that fails.
    PortalFormPost::start(
        request, timeOutSeconds,
        [success = std::move(success), failed](const QString &replyText) { PortalReply::handOn(BaiduReply::read(replyText), success, failed); },
        failed);
}
