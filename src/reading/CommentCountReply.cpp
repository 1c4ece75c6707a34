#include "reading/CommentCountReply.h"

#include "util/PortalReply.h"

std::variant<CommentCountReply, Failure> CommentCountReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> object = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&object))
        return *failure;
    // The count may come as a number; it is shown as its decimal text.
    const ReplyObject answer(std::get<QVariantMap>(object));
    const CommentCountReply count{answer.text("commentnum")};
    if (!answer.isWhole())
        return PortalReply::spoiled(answer);
    return count;
}
