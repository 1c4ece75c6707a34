#include "personal/FeedListReply.h"

#include "util/PortalReply.h"

std::variant<FeedListReply, Failure> FeedListReply::read(const QString &replyText)
{
    std::variant<QVariantMap, Failure> reply = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&reply))
        return *failure;
    FeedListReply page;
    const QVariant infolist = std::get<QVariantMap>(reply).value(QStringLiteral("infolist"));
    if (infolist.typeId() == QMetaType::QVariantList) {
        for (const QVariant &opinion : infolist.toList())
            page.infolist.append(opinion.toMap());
    }
    return page;
}
