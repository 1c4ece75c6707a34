#include "columns/InfoListMerge.h"

#include "columns/ListItemReply.h"
#include "columns/TitleDao.h"

CacheMerge::Outcome InfoListMerge::insertInfoTable(const QString &replyText)
{
    return ListItemReply::mergeGroups(replyText, [](const ListItemReply::Group &replyGroup) {
        const auto &[group, items] = replyGroup;
        QList<TitleEntity> records;
        for (const QVariant &item : items)
            records.append(ListItemReply::titleEntity(group, item.toMap()));

        const std::optional<QString> resourceId = ListItemReply::text(group.value(QStringLiteral("resourceid")));
        TitleDao titleDao;
        return CacheMerge::merge(
            FlagEntity::of(FlagKind::ArticleList, resourceId, ListItemReply::text(group.value(QStringLiteral("flag")))),
            // A group without an id clears no rows: a missing id would otherwise empty every list.
            [&] { return titleDao.cleanResource(resourceId.value_or(QString())); },
            [&](bool cleared) {
                for (const TitleEntity &record : std::as_const(records)) {
                    if ((cleared || titleDao.checksame(record.strInfoId.value_or(QString()))) && !titleDao.doInsert(record))
                        return false;
                }
                return true;
            });
    });
}
