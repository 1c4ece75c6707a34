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
    // The fields the screens show or use: each text or a number, the server's message the only
    // one that may run over lines. A login keeps the rest of its object as it came.
    const ReplyObject fields(std::get<QVariantMap>(object));
    using Kind = ReplyObject::Kind;
    if (!fields.holds({{"result", Kind::Text},
                       {"message", Kind::LongText},
                       {"transactno", Kind::Text},
                       {"querycode", Kind::Text},
                       {"code", Kind::Text},
                       {"logid", Kind::Text},
                       {"name", Kind::Text},
                       {"phone", Kind::Text},
                       {"email", Kind::Text}}))
        return PortalReply::spoiled(fields);
    InterActiveReply reply;
    reply.object = fields.fields();
    reply.result = reply.text(QStringLiteral("result"));
    reply.message = reply.text(QStringLiteral("message"));
    return reply;
}
