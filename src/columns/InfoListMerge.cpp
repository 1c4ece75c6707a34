#include "columns/InfoListMerge.h"

#include "columns/ListItemReply.h"
#include "columns/TitleDao.h"
#include "util/FlagDao.h"

namespace {
const QString articleListKind = QStringLiteral("3");
}

void InfoListMerge::insertInfoTable(const QString &replyText)
{
    TitleDao titleDao;
    FlagDao flagDao;
    for (const auto &[group, items] : ListItemReply::groupsWithItems(replyText)) {
        QList<TitleEntity> records;
        for (const QVariant &item : items)
            records.append(ListItemReply::titleEntity(group, item.toMap()));

        const FlagEntity flag{ListItemReply::text(group.value(QStringLiteral("flag"))), articleListKind,
                              ListItemReply::text(group.value(QStringLiteral("resourceid")))};
        // A group without an id clears no rows: a missing id would otherwise empty every list.
        const auto outcome = flagDao.applyFlagRule(flag, [&] { titleDao.cleanResource(flag.resourcesID.value_or(QString())); });
        if (outcome == FlagDao::FlagOutcome::Changed) {
            for (const TitleEntity &record : std::as_const(records))
                titleDao.doInsert(record);
        }
        for (const TitleEntity &record : std::as_const(records)) {
            if (titleDao.checksame(record.strInfoId.value_or(QString())))
                titleDao.doInsert(record);
        }
    }
}
