/*
 * Turns the conversion's reply text into a BaiduReply, or passes on the failure PortalReply found.
 */
#include "weather/BaiduReply.h"

#include "platform/core/Values.h"
#include "util/PortalReply.h"

#include <QVariantList>
#include <QVariantMap>

std::variant<BaiduReply, Failure> BaiduReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> reply = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&reply))
        return *failure;
    const QVariantList result = std::get<QVariantMap>(reply).value(QStringLiteral("result")).toList();
    // A missing or empty "result" is not a failure here: the empty map leaves x and y without a
    // value, isKnown() is false, and the caller chooses a substitute.
    const QVariantMap first = result.isEmpty() ? QVariantMap() : result.first().toMap();
    return BaiduReply{platform::Values::text(first.value(QStringLiteral("x"))), platform::Values::text(first.value(QStringLiteral("y")))};
}
