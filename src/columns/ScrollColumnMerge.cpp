#include "columns/ScrollColumnMerge.h"

#include "columns/ListItemReply.h"
#include "columns/ScrollColumnDao.h"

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

CacheMerge::Outcome ScrollColumnMerge::insertInfoTable(const QString &replyText, const QString &channelId)
{
    ScrollColumnDao columnDao;
    return ListItemReply::mergeResources(
        replyText, FlagKind::ChannelColumns, channelId, ListItemReply::EmptyResources::Ignored,
        [&] { return columnDao.cleanResource(channelId); },
        [&](const QVariantMap &item) { return columnDao.doInsert(columnFrom(item, channelId)); });
}
