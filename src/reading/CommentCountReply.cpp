#include "reading/CommentCountReply.h"

#include "util/PortalReply.h"

#include "platform/core/Values.h"

std::variant<CommentCountReply, Failure> CommentCountReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> object = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&object))
        return *failure;
    return CommentCountReply{platform::Values::text(std::get<QVariantMap>(object).value(QStringLiteral("commentnum")))};
}
