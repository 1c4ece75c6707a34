#include "columns/ScrollColumnMerge.h"

#include "columns/ListItemReply.h"
#include "columns/ScrollColumnDao.h"

namespace {

ScrollColumnEntity columnFrom(const ReplyObject &item, const QString &channelId)
{
    ScrollColumnEntity column;
    ListItemReply::readColumn(column, item);
    column.weiboType = item.text("weibotype");
    column.commontype = item.text("commontype");
    column.bannerid = item.text("bannerid");
    column.hudongurl = item.text("hudongurl");
    column.parentsID = channelId;
    return column;
}

} // namespace

CacheMerge::Outcome ScrollColumnMerge::insertInfoTable(const QString &replyText, const QString &channelId)
{
    ScrollColumnDao columnDao;
    return ListItemReply::mergeResources<ScrollColumnEntity>(
        replyText, FlagKind::ChannelColumns, channelId, ListItemReply::EmptyResources::Ignored,
        [&] { return columnDao.cleanResource(channelId); }, [&](const ReplyObject &item) { return columnFrom(item, channelId); },
        [&](const ScrollColumnEntity &column) { return columnDao.doInsert(column); });
}
