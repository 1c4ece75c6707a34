#include "reading/CommentListReply.h"

#include "util/PortalReply.h"

std::variant<CommentListReply, Failure> CommentListReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> object = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&object))
        return *failure;
    CommentListReply reply;
    for (const QVariant &item : std::get<QVariantMap>(object).value(QStringLiteral("infolist")).toList()) {
        if (item.typeId() == QMetaType::QVariantMap)
            reply.items.append(item.toMap());
    }
    return reply;
}
