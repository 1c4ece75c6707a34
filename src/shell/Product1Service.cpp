#include "shell/Product1Service.h"

#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/ImageLoader.h"
#include "shell/Product1Dao.h"
#include "util/PortalFormPost.h"
#include "util/ServerAddresses.h"


using platform::Values;

namespace {

Product1Entity menuItemFrom(const QVariantMap &channel)
{
    auto field = [&channel](const char *key) { return Values::text(channel.value(QString::fromLatin1(key))); };
    Product1Entity item;
    item.ID = field("id");
    item.name = field("name");
    item.type = field("type");
    item.coltype = field("coltype");
    item.hudongtype = field("hudongtype");
    item.hudongurl = field("hudongurl");
    item.firstpic = field("firstpic");
    item.islogin = field("islogin");
    item.havenew = field("havenew");
    item.orderid = field("orderid");
    item.commontype = field("commontype");
    item.bannerid = field("bannerid");
    return item;
}

} // namespace

void Product1Service::requsetChannelList(const QVariantMap &params, Step success, Failed failed)
{
    platform::HttpRequest *request = PortalFormPost::create(ServerAddresses::portalInterface(QStringLiteral("first.do")), m_owner);
    request->setPostValue(QStringLiteral("flag"), Values::textOf(params, QStringLiteral("flag")));
    PortalFormPost::start(
        request, timeOutSeconds,
        [success = std::move(success), failed](const QString &reply) {
            CacheMerge::handOn(insertInfoTable(reply), success, failed);
        },
        failed);
}

CacheMerge::Outcome Product1Service::insertInfoTable(const QString &reply)
{
    const CacheMerge::Reply parsed = CacheMerge::parse(reply);
    if (parsed.unusable)
        return *parsed.unusable;
    const QVariant channelsValue = parsed.object.value(QStringLiteral("channels"));
    if (channelsValue.metaType().id() != QMetaType::QVariantList)
        return CacheMerge::Outcome::UnparseableReply;
    // An empty menu is never stored: the cached one stays.
    const QVariantList channels = channelsValue.toList();
    if (channels.isEmpty())
        return CacheMerge::Outcome::Unchanged;

    Product1Dao dao;
    return CacheMerge::merge(
        FlagEntity::of(FlagKind::HomeMenu, flagResourceId, Values::text(parsed.object.value(QStringLiteral("flag")))),
        [&dao] {
            platform::ImageLoader::shared().clearDisk();
            return dao.cleanResource();
        },
        [&](bool cleared) {
            // Only a replaced menu is stored, and a menu may repeat an item: it is kept once.
            for (const QVariant &channel : channels) {
                const Product1Entity item = menuItemFrom(channel.toMap());
                if (cleared && CacheMerge::storesOnce(cleared, item.ID, dao.checkSame(item)) && !dao.doInsert(item))
                    return false;
            }
            return true;
        });
}

QList<Product1Entity> Product1Service::findInfoList()
{
    return Product1Dao().findOfDesktop();
}
