/*
 * Reads an article's body and its two addresses from the reply text, or gives the Failure that
 * stopped it.
 */
#include "reading/InfoPageReply.h"

#include "util/PortalReply.h"

std::variant<InfoPageReply, Failure> InfoPageReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> object = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&object))
        return *failure;
    const ReplyObject content(std::get<QVariantMap>(object));
    InfoPageReply page{content.longText("titlecontent"), content.text("url"), content.text("downurl")};
    // Asked once all three fields are read: one bad address refuses the reply, body included.
    if (!content.isWhole())
        return PortalReply::spoiled(content);
    return page;
}
