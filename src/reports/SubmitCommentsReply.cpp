/*
 * Reads one page of comments, passing on the failure of an answer that is no object.
 */
#include "reports/SubmitCommentsReply.h"

#include "reports/SubmitPagedList.h"
#include "util/PortalReply.h"

std::variant<SubmitCommentsReply, Failure> SubmitCommentsReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> reply = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&reply))
        return *failure;
    const QVariantMap &page = std::get<QVariantMap>(reply);
    // hasEntries looks at the whole object, not at the rows: an empty "infolist" still gives true.
    return SubmitCommentsReply{!page.isEmpty(), SubmitPagedList::rowsOf(page)};
}
