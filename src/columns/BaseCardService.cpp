#include "columns/BaseCardService.h"

#include "columns/BaseCardDao.h"
#include "columns/CardListItem.h"
#include "columns/ListItemReply.h"
#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "util/PortalFormPost.h"
#include "util/ServerAddresses.h"
#include "util/StringUtil.h"


using platform::Values;

namespace {

struct Card
{
    BaseCardEntity card;
    QList<BaseCardEntity> items;
};

BaseCardEntity cardItemFrom(const QVariantMap &top, const QVariantMap &tag, const QVariantMap &item)
{
    BaseCardEntity record = CardListItem::fromTitle(ListItemReply::titleEntity(top, item));
    record.tagid = ListItemReply::text(tag.value(QStringLiteral("tagid")));
    return record;
}

Card cardFrom(const QVariantMap &top, const QVariantMap &tag)
{
    Card card;
    card.card.cardOrderId = ListItemReply::text(tag.value(QStringLiteral("orderid")));
    card.card.tagid = ListItemReply::text(tag.value(QStringLiteral("tagid")));
    card.card.tagname = ListItemReply::text(tag.value(QStringLiteral("tagname")));
    card.card.cardTime = ListItemReply::text(tag.value(QStringLiteral("time")));
    card.card.strInfoResourceId = ListItemReply::text(top.value(QStringLiteral("resourceid")));
    const QVariant items = tag.value(QStringLiteral("resourcetitle"));
    if (items.metaType().id() == QMetaType::QVariantList) {
        for (const QVariant &item : items.toList())
            card.items.append(cardItemFrom(top, tag, item.toMap()));
    }
    return card;
}

bool insertCard(BaseCardDao &dao, const Card &card)
{
    if (!dao.doInsertToeCard(card.card))
        return false;
    for (const BaseCardEntity &item : card.items) {
        if (!dao.doInsertToeList(item))
            return false;
    }
    return true;
}

} // namespace

void BaseCardService::requsetBaseCardList(const QVariantMap &params, Success success, Failed failed)
{
    platform::HttpRequest *request =
        PortalFormPost::create(ServerAddresses::portalInterface(QStringLiteral("cardinfolist.do")), m_owner);
    for (const char *key : {"resourceid", "type", "page", "orderid", "flag"}) {
        const QString field = QString::fromLatin1(key);
        request->setPostValue(field, Values::textOf(params, field));
    }
    PortalFormPost::start(
        request, timeOutSeconds,
        [success, failed](const QString &reply) {
            const CacheMerge::Outcome outcome = insertInfoTable(reply);
            CacheMerge::handOn(outcome, [&success, outcome] {
                if (success)
                    success(outcome);
            }, failed);
        },
        failed);
}

CacheMerge::Outcome BaseCardService::insertInfoTable(const QString &replyText)
{
    const CacheMerge::Reply reply = CacheMerge::parse(replyText);
    if (reply.unusable)
        return *reply.unusable;
    const QVariantMap &top = reply.object;
    const QVariant tags = top.value(QStringLiteral("tag"));
    if (tags.metaType().id() != QMetaType::QVariantList)
        return CacheMerge::Outcome::UnparseableReply;
    QList<Card> cards;
    for (const QVariant &tag : tags.toList())
        cards.append(cardFrom(top, tag.toMap()));

    BaseCardDao cardDao;
    const std::optional<QString> resourceId = ListItemReply::text(top.value(QStringLiteral("resourceid")));
    return CacheMerge::merge(
        FlagEntity::of(FlagKind::CardList, resourceId, ListItemReply::text(top.value(QStringLiteral("flag")))),
        // A reply without an id clears no rows: a missing id would otherwise empty every card list.
        [&] {
            return cardDao.cleanToeCard(resourceId.value_or(QString())) && cardDao.cleanToeList(resourceId.value_or(QString()));
        },
        [&](bool cleared) {
            for (const Card &card : std::as_const(cards)) {
                if ((cleared || cardDao.checkSame(card.card)) && !insertCard(cardDao, card))
                    return false;
            }
            return true;
        });
}

QList<BaseCardEntity> BaseCardService::findMultidOfCard(const QVariantMap &params)
{
    const QVariant page = params.value(QStringLiteral("page"));
    const int pageSize = StringUtil::isEmpty(page, true) ? defaultPageSize : Values::intValue(Values::text(page).value_or(QString()));
    return BaseCardDao().findMultidOfCard(params, 1, pageSize);
}

QList<BaseCardEntity> BaseCardService::findMultidOfList(const BaseCardEntity &card)
{
    return BaseCardDao().findMultidOfList(card);
}
