#include "lookups/LookupAccountReply.h"

#include "platform/core/Values.h"
#include "util/PortalReply.h"

std::variant<LookupAccountReply, Failure> LookupAccountReply::read(const QString &replyText)
{
    std::variant<QVariantMap, Failure> object = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&object))
        return *failure;
    const QVariantMap &fields = std::get<QVariantMap>(object);
    if (fields.contains(QStringLiteral("errorMsg")))
        return LookupAccountReply{{}, platform::Values::textOf(fields, QStringLiteral("errorMsg"))};
    return LookupAccountReply{fields, std::nullopt};
}
