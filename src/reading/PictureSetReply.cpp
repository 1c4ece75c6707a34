#include "reading/PictureSetReply.h"

#include "util/PortalReply.h"

#include "platform/core/Values.h"

using platform::Values;

std::variant<PictureSetReply, Failure> PictureSetReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> object = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&object))
        return *failure;
    PictureSetReply reply;
    for (const QVariant &value : std::get<QVariantMap>(object).value(QStringLiteral("pics")).toList()) {
        const QVariantMap picture = value.toMap();
        reply.pictures.append({.strTitle = Values::text(picture.value(QStringLiteral("titletext"))),
                               .strDetail = Values::text(picture.value(QStringLiteral("titlesubtext"))),
                               .strUrl = Values::text(picture.value(QStringLiteral("picurl"))),
                               .strTitleId = Values::text(picture.value(QStringLiteral("titleid"))),
                               .strTime = Values::text(picture.value(QStringLiteral("time"))),
                               .strFrom = Values::text(picture.value(QStringLiteral("source")))});
    }
    return reply;
}
