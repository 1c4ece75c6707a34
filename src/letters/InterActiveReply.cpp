#include "letters/InterActiveReply.h"

#include "platform/core/Values.h"
#include "util/PortalReply.h"

QString InterActiveReply::text(const QString &key) const
{
    return platform::Values::textOf(object, key);
}

std::variant<InterActiveReply, Failure> InterActiveReply::read(const QString &replyText)
{
    std::variant<QVariantMap, Failure> object = PortalReply::object(replyText);
    if (Failure *failure = std::get_if<Failure>(&object))
        return *failure;
    InterActiveReply reply;
    reply.object = std::get<QVariantMap>(std::move(object));
    reply.result = reply.text(QStringLiteral("result"));
    reply.message = reply.text(QStringLiteral("message"));
    return reply;
}
