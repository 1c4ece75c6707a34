#include "columns/TiledSevice.h"

#include "columns/ListItemReply.h"
#include "columns/TiledDao.h"
#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "util/PortalFormPost.h"
#include "util/ServerAddresses.h"


namespace {

TiledEntity tileFrom(const ReplyObject &item, const QString &channel)
{
    TiledEntity entity;
    ListItemReply::readColumn(entity, item);
    entity.parentsID = channel;
    return entity;
}

} // namespace

void TiledSevice::requestTiledColumn(const QVariantMap &params, Success success, Failed failed)
{
    m_parentsID = platform::Values::textOf(params, QStringLiteral("channelid"));
    platform::HttpRequest *request = PortalFormPost::create(ServerAddresses::portalInterface(QStringLiteral("chancates.do")), m_owner);
    request->setPostValue(QStringLiteral("channelid"), m_parentsID);
    PortalFormPost::start(
        request, timeOutSeconds,
        [self = *this, success, failed](const QString &reply) mutable {
            CacheMerge::handOn(self.insertInfoTable(reply), success, failed);
        },
        failed);
}

CacheMerge::Outcome TiledSevice::insertInfoTable(const QString &replyText)
{
    // An empty array still counts: with a changed flag it empties the channel.
    TiledDao tiledDao;
    return ListItemReply::mergeResources<TiledEntity>(
        replyText, FlagKind::ChannelColumns, m_parentsID, ListItemReply::EmptyResources::Merged, [&] { return tiledDao.cleanResource(m_parentsID); },
        [&](const ReplyObject &item) { return tileFrom(item, m_parentsID); }, [&](const TiledEntity &tile) { return tiledDao.doInsert(tile); });
}

QList<TiledEntity> TiledSevice::findInfoList(const QVariantMap &params)
{
    return TiledDao().findResourceByFirstParesId(platform::Values::textOf(params, QStringLiteral("channelid")));
}
