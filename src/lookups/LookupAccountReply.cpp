#include "lookups/LookupAccountReply.h"

#include "util/PortalReply.h"

std::variant<LookupAccountReply, Failure> LookupAccountReply::read(const QString &replyText)
{
    std::variant<QVariantMap, Failure> object = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&object))
        return *failure;
    // The account pages show any of its fields: each is text or a number, or the reply is refused.
    const ReplyObject fields(std::get<QVariantMap>(object));
    if (fields.contains("errorMsg")) {
        const QString message = fields.text("errorMsg").value_or(QString());
        if (!fields.isWhole())
            return PortalReply::spoiled(fields);
        return LookupAccountReply{{}, message};
    }
    if (!fields.holdsEvery(ReplyObject::Kind::Text))
        return PortalReply::spoiled(fields);
    return LookupAccountReply{fields.fields(), std::nullopt};
}
