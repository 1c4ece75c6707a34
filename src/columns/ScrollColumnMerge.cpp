#include "columns/ScrollColumnMerge.h"

#include "columns/ListItemReply.h"
#include "columns/ScrollColumnDao.h"
#include "util/FlagDao.h"

namespace {

ScrollColumnEntity columnFrom(const QVariantMap &item, const QString &channelId)
{
    auto from = [&item](const char *key) { return ListItemReply::text(item.value(QString::fromLatin1(key))); };
    ScrollColumnEntity column;
    ListItemReply::readColumn(column, item);
    column.weiboType = from("weibotype");
    column.commontype = from("commontype");
    column.bannerid = from("bannerid");
    column.hudongurl = from("hudongurl");
    column.parentsID = channelId;
    return column;
}

} // namespace

void ScrollColumnMerge::insertInfoTable(const QString &replyText, const QString &channelId)
{
    const std::optional<QVariantMap> reply = ListItemReply::resourceReply(replyText);
    if (!reply)
        return;
    const QVariantMap &object = *reply;
    const QVariantList items = object.value(QStringLiteral("resource")).toList();
    if (items.isEmpty())
        return;

    ScrollColumnDao columnDao;
    FlagDao flagDao;
    const FlagEntity flag{ListItemReply::text(object.value(QStringLiteral("flag"))), QStringLiteral("2"), channelId};
    const auto outcome = flagDao.applyFlagRule(flag, [&] { columnDao.cleanResource(channelId); });
    if (outcome == FlagDao::FlagOutcome::Unchanged)
        return;
    for (const QVariant &item : items) {
        const ScrollColumnEntity column = columnFrom(item.toMap(), channelId);
        if (outcome == FlagDao::FlagOutcome::Changed || columnDao.checkSame(column))
            columnDao.doInsert(column);
    }
}
