#include "reports/SubmitDetailReply.h"

#include "util/PortalReply.h"

std::variant<SubmitDetailReply, Failure> SubmitDetailReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> reply = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&reply))
        return *failure;
    return SubmitDetailReply{std::get<QVariantMap>(reply)};
}
