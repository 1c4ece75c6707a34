/*
 * Reads a server's answer to a post into three strings, or passes on the Failure that explains why
 * it could not.
 */
#include "reports/PostAnswerReply.h"

#include "util/PortalReply.h"

#include <QVariantMap>

std::variant<PostAnswerReply, Failure> PostAnswerReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> reply = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&reply))
        return *failure;
    const ReplyObject answer(std::get<QVariantMap>(reply));
    auto field = [&answer](const char *key) { return answer.text(key).value_or(QString()); };
    const PostAnswerReply read{field("result"), answer.longText("message").value_or(QString()), field("autoaudit")};
    // Asked only after all three fields have been read, so a reply found spoiled yields a Failure
    // and not a partly filled answer.
    if (!answer.isWhole())
        return PortalReply::spoiled(answer);
    return read;
}
