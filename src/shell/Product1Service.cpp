#include "shell/Product1Service.h"

#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/ImageLoader.h"
#include "shell/Product1Dao.h"
#include "util/FlagDao.h"
#include "util/JsonUtil.h"
#include "util/PortalFormPost.h"
#include "util/ServerAddresses.h"


using platform::Values;

namespace {

constexpr double timeOutSeconds = 7.0;

Product1Entity itemFrom(const QVariantMap &channel)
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

void Product1Service::requsetChannelList(const QVariantMap &params, Step success, Step failed)
{
    platform::HttpRequest *request = PortalFormPost::create(ServerAddresses::portalInterface(QStringLiteral("first.do")));
    request->setPostValue(QStringLiteral("flag"), Values::text(params.value(QStringLiteral("flag"))).value_or(QString()));
    PortalFormPost::start(
        request, timeOutSeconds,
        [success = std::move(success)](const QString &reply) {
            Product1Service().insertInfoTable(reply);
            if (success)
                success();
        },
        std::move(failed));
}

void Product1Service::insertInfoTable(const QString &reply)
{
    const std::optional<QVariant> parsed = JsonUtil::jsonStringToObject(reply);
    const QVariantMap object = parsed ? parsed->toMap() : QVariantMap();
    if (object.contains(QStringLiteral("errorCode")))
        return;
    const QVariantList channels = object.value(QStringLiteral("channels")).toList();
    if (channels.isEmpty())
        return;

    const FlagEntity stamp{Values::text(object.value(QStringLiteral("flag"))), flagType, flagResourceId};
    Product1Dao dao;
    const FlagDao::FlagOutcome outcome = FlagDao().applyFlagRule(stamp, [&dao] {
        platform::ImageLoader::shared().clearDisk();
        dao.cleanResource();
    });
    if (outcome == FlagDao::FlagOutcome::Unchanged)
        return;
    for (const QVariant &channel : channels) {
        const Product1Entity item = itemFrom(channel.toMap());
        // A first menu may repeat an item; a replaced one is taken as sent.
        if (outcome == FlagDao::FlagOutcome::Changed || dao.checkSame(item))
            dao.doInsert(item);
    }
}

QList<Product1Entity> Product1Service::findInfoList()
{
    return Product1Dao().findOfDesktop();
}
