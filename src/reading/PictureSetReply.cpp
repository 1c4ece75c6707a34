/*
 * Reads a set's pictures out of the reply text, dropping single bad ones rather than refusing the
 * whole reply.
 */
#include "reading/PictureSetReply.h"

#include "util/PortalReply.h"

std::variant<PictureSetReply, Failure> PictureSetReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> object = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&object))
        return *failure;
    // The pictures are only shown: one whose fields do not have their types is left out.
    PictureSetReply reply;
    // A missing "pics" is an invalid QVariant, which toList() turns into an empty list: the result
    // is an empty set, not a Failure.
    const QVariantList pics = std::get<QVariantMap>(object).value(QStringLiteral("pics")).toList();
    reply.pictures = PortalReply::wholeItems<PhotoEntity>(ReplyObject::itemsOf(pics), [](const ReplyObject &picture) {
        // strResourceid and strTextstyle are not named here and stay absent. Designated
        // initialisers must keep the order in which PhotoEntity declares its fields.
        return PhotoEntity{.strTitle = picture.text("titletext"),
                           .strDetail = picture.read("titlesubtext", ReplyObject::Kind::LongText),
                           .strUrl = picture.text("picurl"),
                           .strTitleId = picture.text("titleid"),
                           .strTime = picture.text("time"),
                           .strFrom = picture.text("source")};
    });
    return reply;
}
