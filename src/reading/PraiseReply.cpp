/*
 * Turns the text of a praise answer into a typed reply; a failure met while reading the object is
 * passed on unchanged.
 */
#include "reading/PraiseReply.h"

#include "util/PortalReply.h"

#include "platform/core/Values.h"

std::variant<PraiseReply, Failure> PraiseReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> object = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&object))
        return *failure;
    // The comparison is exact, so a "result" reading "True" counts as not praised.
    return PraiseReply{platform::Values::textOf(std::get<QVariantMap>(object), QStringLiteral("result")) == QLatin1String("true")};
}
