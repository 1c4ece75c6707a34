#include "columns/InfoListMerge.h"

#include "columns/ListItemReply.h"
#include "columns/TitleDao.h"

CacheMerge::Outcome InfoListMerge::insertInfoTable(const QString &replyText)
{
    return ListItemReply::mergeGroups(replyText, ListItemReply::titleEntity, [](const ReplyObject &group, const QList<TitleEntity> &records) {
        const std::optional<QString> resourceId = group.text("resourceid");
        TitleDao titleDao;
        return CacheMerge::merge(
            FlagEntity::of(FlagKind::ArticleList, resourceId, group.text("flag")),
            // A group without an id clears no rows: a missing id would otherwise empty every list.
            [&] { return titleDao.cleanResource(resourceId.value_or(QString())); },
            [&](bool cleared) {
                for (const TitleEntity &record : records) {
                    if ((cleared || titleDao.checksame(record.strInfoId.value_or(QString()))) && !titleDao.doInsert(record))
                        return false;
                }
                return true;
            });
    });
}
