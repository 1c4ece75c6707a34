#include "reading/SearchReply.h"

#include "columns/ListItemReply.h"
#include "util/CacheMerge.h"

SearchReply SearchReply::read(const QString &replyText)
{
    const CacheMerge::Reply reply = CacheMerge::parse(replyText);
    if (reply.unusable)
        return {*reply.unusable == CacheMerge::Outcome::ErrorCodeReply ? Kind::Refused : Kind::Unparseable, {}, 0};
    SearchReply results;
    for (const QVariant &groupValue : reply.object.value(QStringLiteral("resource")).toList()) {
        const QVariantMap group = groupValue.toMap();
        const std::optional<QVariantList> items = ListItemReply::items(group);
        if (!items || items->isEmpty()) {
            ++results.emptyGroups;
            continue;
        }
        for (const QVariant &itemValue : *items) {
            const QVariantMap item = itemValue.toMap();
            TitleEntity record = ListItemReply::titleEntity(group, item);
            // Results of several columns keep each their own column.
            record.strInfoResourceId = ListItemReply::text(item.value(QStringLiteral("resourceid")));
            results.items.append(record);
        }
    }
    return results;
}
