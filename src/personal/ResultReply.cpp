/*
 * Turns the text of a portal reply into a ResultReply, or into a Failure when it cannot be used.
 */
#include "personal/ResultReply.h"

#include "util/PortalReply.h"

ResultReply ResultReply::of(const ReplyObject &reply)
{
    return {reply.text("result") == QLatin1String("true"), reply.longText("message").value_or(QString())};
}

std::variant<ResultReply, Failure> ResultReply::read(const QString &replyText)
{
    std::variant<QVariantMap, Failure> reply = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&reply))
        return *failure;
    const ReplyObject object(std::get<QVariantMap>(reply));
    const ResultReply result = of(object);
    // An object that is not whole becomes a Failure, even if of() found "result" to be "true".
    if (!object.isWhole())
        return PortalReply::spoiled(object);
    return result;
}
