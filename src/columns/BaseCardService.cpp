#include "columns/BaseCardService.h"

#include "columns/BaseCardDao.h"
#include "columns/CardListItem.h"
#include "columns/ListItemReply.h"
#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "util/PortalFormPost.h"
#include "util/PortalReply.h"
#include "util/ServerAddresses.h"
#include "util/StringUtil.h"

#include <variant>


using platform::Values;

namespace {

struct Card
{
    BaseCardEntity card;
    QList<BaseCardEntity> items;
};

BaseCardEntity cardItemFrom(const ReplyObject &top, const ReplyObject &tag, const ReplyObject &item)
{
    BaseCardEntity record = CardListItem::fromTitle(ListItemReply::titleEntity(top, item));
    record.tagid = tag.text("tagid");
    return record;
}

// A card with its items, or why there is none: the card or one of its items is spoiled.
std::variant<Card, CacheMerge::Outcome> cardFrom(const ReplyObject &top, const ReplyObject &tag)
{
    Card card;
    card.card.cardOrderId = tag.text("orderid");
    card.card.tagid = tag.text("tagid");
    card.card.tagname = tag.text("tagname");
    card.card.cardTime = tag.text("time");
    card.card.strInfoResourceId = top.text("resourceid");
    const std::optional<QList<BaseCardEntity>> items = PortalReply::everyItem<BaseCardEntity>(
        tag.items("resourcetitle").value_or(QList<ReplyObject>()), [&](const ReplyObject &item) { return cardItemFrom(top, tag, item); });
    if (!items)
        return CacheMerge::Outcome::UnparseableReply;
    card.items = *items;
    if (!tag.isWhole())
        return CacheMerge::refused(tag);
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
    if (reply.object.value(QStringLiteral("tag")).metaType().id() != QMetaType::QVariantList)
        return CacheMerge::Outcome::UnparseableReply;
    // The cards are cached under their stamp: one spoiled card or item refuses them all.
    const ReplyObject top(reply.object);
    const std::optional<QString> resourceId = top.text("resourceid");
    const std::optional<QString> flag = top.text("flag");
    top.text("resname");
    if (!top.isWhole())
        return CacheMerge::refused(top);
    QList<Card> cards;
    for (const ReplyObject &tag : top.items("tag").value_or(QList<ReplyObject>())) {
        const std::variant<Card, CacheMerge::Outcome> card = cardFrom(top, tag);
        if (const CacheMerge::Outcome *refused = std::get_if<CacheMerge::Outcome>(&card))
            return *refused;
        cards.append(std::get<Card>(card));
    }

    BaseCardDao cardDao;
    return CacheMerge::merge(
        FlagEntity::of(FlagKind::CardList, resourceId, flag),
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
