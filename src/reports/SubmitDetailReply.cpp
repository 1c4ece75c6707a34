/*
 * Turns the portal's answer to a detail request into a typed result. A failure from the common
 * parse step passes through unchanged, and only an object whose four named fields pass the check
 * is handed on.
 */
#include "reports/SubmitDetailReply.h"

#include "util/PortalReply.h"

std::variant<SubmitDetailReply, Failure> SubmitDetailReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> reply = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&reply))
        return *failure;
    // The report's text and the ministry's answer may run over lines.
    const ReplyObject detail(std::get<QVariantMap>(reply));
    using Kind = ReplyObject::Kind;
    if (!detail.holds({{"createtime", Kind::Text},
                       {"content", Kind::LongText},
                       {"replytime", Kind::Text},
                       {"replycontent", Kind::LongText}}))
        return PortalReply::spoiled(detail);
    return SubmitDetailReply{detail.fields()};
}
