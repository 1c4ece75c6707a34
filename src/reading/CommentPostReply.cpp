#include "reading/CommentPostReply.h"

#include "util/PortalReply.h"

#include "platform/core/Values.h"

using platform::Values;

std::variant<CommentPostReply, Failure> CommentPostReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> object = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&object))
        return *failure;
    const QVariantMap &reply = std::get<QVariantMap>(object);
    return CommentPostReply{Values::textOf(reply, QStringLiteral("result")) == QLatin1String("true"),
                            Values::textOf(reply, QStringLiteral("autoaudit")) == QLatin1String("true")};
}
