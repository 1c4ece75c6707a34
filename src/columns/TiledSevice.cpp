#include "columns/TiledSevice.h"

#include "columns/ListItemReply.h"
#include "columns/TiledDao.h"
#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "util/FlagDao.h"
#include "util/PortalFormPost.h"
#include "util/ServerAddresses.h"


namespace {

const QString channelColumnKind = QStringLiteral("2");

QString channelId(const QVariantMap &params)
{
    return platform::Values::text(params.value(QStringLiteral("channelid"))).value_or(QString());
}

TiledEntity tileFrom(const QVariantMap &item, const QString &channel)
{
    auto from = [&item](const char *key) { return ListItemReply::text(item.value(QString::fromLatin1(key))); };
    TiledEntity entity;
    entity.resourceId = from("resourceid");
    entity.resourceName = from("resourcename");
    entity.resourceType = from("resourcetype");
    entity.cateimgUrl = from("cateimgurl");
    entity.visit = from("islogin");
    entity.orderid = from("orderid");
    entity.hudongtype = from("hudongtype");
    entity.parentsID = channel;
    return entity;
}

} // namespace

void TiledSevice::requestTiledColumn(const QVariantMap &params, Success success, Failed failed)
{
    m_parentsID = channelId(params);
    platform::HttpRequest *request = PortalFormPost::create(ServerAddresses::portalInterface(QStringLiteral("chancates.do")));
    request->setPostValue(QStringLiteral("channelid"), m_parentsID);
    PortalFormPost::start(
        request, timeOutSeconds,
        [self = *this, success](const QString &reply) mutable {
            self.insertInfoTable(reply);
            if (success)
                success();
        },
        failed);
}

void TiledSevice::insertInfoTable(const QString &replyText)
{
    // An empty array still counts: with a changed flag it empties the channel.
    const std::optional<QVariantMap> reply = ListItemReply::resourceReply(replyText);
    if (!reply)
        return;
    const QVariantMap &object = *reply;
    const QVariant resource = object.value(QStringLiteral("resource"));

    TiledDao tiledDao;
    const FlagEntity flag{ListItemReply::text(object.value(QStringLiteral("flag"))), channelColumnKind, m_parentsID};
    const auto outcome = FlagDao().applyFlagRule(flag, [&] { tiledDao.cleanResource(m_parentsID); });
    if (outcome == FlagDao::FlagOutcome::Unchanged)
        return;
    for (const QVariant &item : resource.toList())
        tiledDao.doInsert(tileFrom(item.toMap(), m_parentsID));
}

QList<TiledEntity> TiledSevice::findInfoList(const QVariantMap &params)
{
    return TiledDao().findResourceByFirstParesId(channelId(params));
}
