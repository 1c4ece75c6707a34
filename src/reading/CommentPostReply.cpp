/*
 * Turns the answer to a posted comment into two flags, or into a Failure when the text yields no
 * object or a field spoils it.
 */
#include "reading/CommentPostReply.h"

#include "util/PortalReply.h"

std::variant<CommentPostReply, Failure> CommentPostReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> object = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&object))
        return *failure;
    const ReplyObject answer(std::get<QVariantMap>(object));
    const CommentPostReply post{answer.text("result") == QLatin1String("true"), answer.text("autoaudit") == QLatin1String("true")};
    // Checked after both reads, so a spoiled field refuses the reply instead of passing as false.
    if (!answer.isWhole())
        return PortalReply::spoiled(answer);
    return post;
}
