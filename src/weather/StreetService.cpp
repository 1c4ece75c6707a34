#include "weather/StreetService.h"

#include "util/JsonUtil.h"
#include "util/PortalFormPost.h"
#include "weather/MapServiceKeys.h"

#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// A value escaped as a whole query component, so that no text can add or replace a field.
QString streetQueryValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

bool StreetService::isLocation(const QString &text)
{
    static const QRegularExpression location(QStringLiteral("^-?\\d+(\\.\\d+)?,-?\\d+(\\.\\d+)?$"));
    return location.match(text).hasMatch();
}

void StreetService::requsetStreet(const QVariantMap &params, Success success)
{
    const QString location = platform::Values::textOf(params, QStringLiteral("strPoiLocation"));
    if (!isLocation(location))
        return;
    get(MapServiceKeys::tencentMapUrl() + QStringLiteral("/ws/streetview/v1/getpano?location=%1&radius=100&key=%2")
            .arg(location, streetQueryValue(MapServiceKeys::tencentMapKey())),
        std::move(success), true);
}

void StreetService::requsetLocation(const QVariantMap &params, Success success)
{
    get(MapServiceKeys::tencentMapUrl() + QStringLiteral("/ws/geocoder/v1/?region=%1&address=%2&key=%3")
            .arg(streetQueryValue(platform::Values::textOf(params, QStringLiteral("region"))),
                 streetQueryValue(platform::Values::textOf(params, QStringLiteral("address"))),
                 streetQueryValue(MapServiceKeys::tencentMapKey())),
        std::move(success), false);
}

void StreetService::get(const QString &address, Success success, bool answerFailure)
{
    auto *request = new platform::HttpRequest(QUrl(address), m_owner);
    request->setTimeOutSeconds(timeOutSeconds);
    const auto failed = [success, answerFailure] {
        if (answerFailure && success)
            success(std::nullopt);
    };
    request->setCompletionBlock([success, failed](const platform::HttpRequest &reply) {
        if (PortalFormPost::failedOnServer(reply)) {
            failed();
            return;
        }
        QString text = reply.responseString();
        text.remove(QLatin1Char('\n'));
        text.remove(QLatin1Char('\r'));
        if (success)
            success(JsonUtil::jsonStringToObject(text));
    });
    request->setFailedBlock([failed](const platform::HttpRequest &) { failed(); });
    request->startAsynchronous();
}
