#include "reading/SearchReply.h"

#include "columns/ListItemReply.h"
#include "util/PortalReply.h"

std::variant<SearchReply, Failure> SearchReply::read(const QString &replyText)
{
    const std::variant<QVariantMap, Failure> object = PortalReply::object(replyText);
    if (const Failure *failure = std::get_if<Failure>(&object))
        return *failure;
    SearchReply results;
    const ReplyObject reply(std::get<QVariantMap>(object));
    // Results are only shown: a spoiled group or item is left out and the rest is shown.
    for (const ReplyObject &group : reply.items("resource").value_or(QList<ReplyObject>())) {
        const QList<ReplyObject> items = group.items("resourcetitle").value_or(QList<ReplyObject>());
        group.text("resname");
        if (!group.isWhole()) {
            PortalReply::leftOut(group);
            continue;
        }
        if (items.isEmpty()) {
            ++results.emptyGroups;
            continue;
        }
        results.items += PortalReply::wholeItems<TitleEntity>(items, [&group](const ReplyObject &item) {
            TitleEntity record = ListItemReply::titleEntity(group, item);
            // Results of several columns keep each their own column.
            record.strInfoResourceId = item.text("resourceid");
            return record;
        });
    }
    return results;
}
