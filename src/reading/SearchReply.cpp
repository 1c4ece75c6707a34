#include "reading/SearchReply.h"

#include "columns/ListItemReply.h"
#include "util/PortalReply.h"

std::variant<SearchReply, Failure> SearchReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> object = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&object))
        return *failure;
    SearchReply results;
    for (const QVariant &groupValue : std::get<QVariantMap>(object).value(QStringLiteral("resource")).toList()) {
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
