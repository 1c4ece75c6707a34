#include "shell/Product1Service.h"

#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/ImageLoader.h"
#include "shell/Product1Dao.h"
#include "util/PortalFormPost.h"
#include "util/PortalReply.h"
#include "util/ServerAddresses.h"

#include <utility>

using platform::Values;

namespace {

using MenuItemField = std::optional<QString> Product1Entity::*;
const std::pair<QLatin1String, MenuItemField> menuFields[] = {
    {QLatin1String("id"), &Product1Entity::ID},
    {QLatin1String("name"), &Product1Entity::name},
    {QLatin1String("type"), &Product1Entity::type},
    {QLatin1String("coltype"), &Product1Entity::coltype},
    {QLatin1String("hudongtype"), &Product1Entity::hudongtype},
    {QLatin1String("hudongurl"), &Product1Entity::hudongurl},
    {QLatin1String("firstpic"), &Product1Entity::firstpic},
    {QLatin1String("islogin"), &Product1Entity::islogin},
    {QLatin1String("havenew"), &Product1Entity::havenew},
    {QLatin1String("orderid"), &Product1Entity::orderid},
    {QLatin1String("commontype"), &Product1Entity::commontype},
    {QLatin1String("bannerid"), &Product1Entity::bannerid},
};

Product1Entity menuItemFrom(const ReplyObject &channel)
{
    Product1Entity item;
    for (const auto &[key, field] : menuFields)
        item.*field = channel.text(key);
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
    // A menu whose flag or items do not carry text where text belongs is spoiled on the way:
    // taking part of it would leave tiles that open nothing under a stamp that keeps them. A
    // menu needs its stamp.
    const ReplyObject menu(parsed.object);
    const std::optional<QString> flag = menu.required("flag");
    const std::optional<QList<Product1Entity>> items = PortalReply::everyItem<Product1Entity>(ReplyObject::itemsOf(channels), menuItemFrom);
    if (!items)
        return CacheMerge::Outcome::UnparseableReply;
    if (!menu.isWhole())
        return CacheMerge::refused(menu);

    Product1Dao dao;
    return CacheMerge::merge(
        FlagEntity::of(FlagKind::HomeMenu, flagResourceId, flag),
        [&dao] {
            platform::ImageLoader::shared().clearDisk();
            return dao.cleanResource();
        },
        [&](bool cleared) {
            // Only a replaced menu is stored, and a menu may repeat an item: it is kept once.
            for (const Product1Entity &item : *items) {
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
