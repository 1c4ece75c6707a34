/*
 * Turns a reply's text into an organisation in two stages: the text must first read as an object,
 * then the fields are taken from it one by one, a missing text becoming an empty string.
 */
#include "lookups/HotlineReply.h"

#include "util/PortalReply.h"

#include <QVariantMap>

std::variant<HotlineReply, Failure> HotlineReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> object = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&object))
        return *failure;
    const ReplyObject fields(std::get<QVariantMap>(object));
    HotlineReply reply;
    reply.telephonename = fields.text("telephonename").value_or(QString());
    reply.telephoneimage = fields.text("telephoneimage").value_or(QString());
    reply.telephoneurl = fields.text("telephoneurl").value_or(QString());
    // The description is a web page's text, which may run over lines.
    reply.telephonedetail = fields.longText("telephonedetail").value_or(QString());
    // Empty parts are kept: "12,,34" gives three entries, the middle one empty.
    if (const std::optional<QString> numbers = fields.text("telephonenumber"))
        reply.numbers = numbers->split(QLatin1Char(','));
    reply.isEmpty = fields.fields().isEmpty();
    // Checked once the fields have been read, so a spoiled reply is refused whole instead of being
    // returned half filled.
    if (!fields.isWhole())
        return PortalReply::spoiled(fields);
    return reply;
}
