/*
 * Builds the addresses of two map lookups and sends both through one shared GET routine. Each
 * lookup wraps the caller's success step in one that turns the parsed JSON into its own reply
 * type, while the shared routine deals with the time-out, refusals and parsing. The callbacks hold
 * their own copies of the steps and do not use the service object, so it may go once the request
 * has started.
 */
#include "weather/StreetService.h"

#include "util/PortalFormPost.h"
#include "util/PortalReply.h"
#include "weather/MapServiceKeys.h"

#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// A value escaped as a whole query component, so that no text can add or replace a field.
QString streetQueryValue(const QString &value)
{
    // The text "a&key=b" becomes "a%26key%3Db". The encoded result is plain ASCII, so the Latin-1
    // conversion loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

bool StreetService::isLocation(const QString &text)
{
    // Accepts "32.5,119.9" and "-5,10", but not "32.5, 119.9" with a space, ".5,10" or "32.5,".
    // Being static, the pattern is built once.
    static const QRegularExpression location(QStringLiteral("^-?\\d+(\\.\\d+)?,-?\\d+(\\.\\d+)?$"));
    return location.match(text).hasMatch();
}

void StreetService::requsetStreet(const QVariantMap &params, StreetFound success, Failed failed)
{
    const QString location = platform::Values::textOf(params, QStringLiteral("strPoiLocation"));
    // The location goes into the address unescaped and so depends on this check. On a mismatch
    // neither step is called.
    if (!isLocation(location))
        return;
    get(MapServiceKeys::tencentMapUrl() + QStringLiteral("/ws/streetview/v1/getpano?location=%1&radius=100&key=%2")
            .arg(location, streetQueryValue(MapServiceKeys::tencentMapKey())),
        [success = std::move(success)](const QVariant &reply) {
            // The step may be left empty, and calling an empty std::function throws.
            if (success)
                success(StreetReply::panoramaId(reply));
        },
        std::move(failed));
}

// All three values go in through a single arg() call. Escaped text holds sequences such as "%3D",
// which a chain of arg() calls could take for place markers.
void StreetService::requsetLocation(const QVariantMap &params, LocationFound success, Failed failed)
{
    get(MapServiceKeys::tencentMapUrl() + QStringLiteral("/ws/geocoder/v1/?region=%1&address=%2&key=%3")
            .arg(streetQueryValue(platform::Values::textOf(params, QStringLiteral("region"))),
                 streetQueryValue(platform::Values::textOf(params, QStringLiteral("address"))),
                 streetQueryValue(MapServiceKeys::tencentMapKey())),
        [success = std::move(success)](const QVariant &reply) {
            if (success)
                success(StreetPosition::read(reply));
        },
        std::move(failed));
}

void StreetService::get(const QString &address, std::function<void(const QVariant &reply)> success, Failed failed)
{
    auto *request = new platform::HttpRequest(QUrl(address), m_owner);
    request->setTimeOutSeconds(timeOutSeconds);
    // The failed step is copied here, not moved, because the block for failed requests below needs
    // it as well.
    request->setCompletionBlock([success = std::move(success), failed](const platform::HttpRequest &reply) {
        // A completed request can still carry a refusal, so that is ruled out before the body is
        // parsed.
        if (const std::optional<Failure> refusal = PortalFormPost::refusalOf(reply)) {
            if (failed)
                failed(*refusal);
            return;
        }
        PortalReply::handOn(StreetReply::parse(reply.responseString()), success, failed);
    });
    request->setFailedBlock([failed](const platform::HttpRequest &reply) {
        if (failed)
            failed(PortalFormPost::failureOf(reply));
    });
    // Started last, when both blocks and the time-out are in place.
    request->startAsynchronous();
}
