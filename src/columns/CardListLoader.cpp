#include "columns/CardListLoader.h"

#include "columns/BaseCardService.h"
#include "util/FlagDao.h"

CardListLoader::CardListLoader(QObject *parent)
    : PagedList(EmptyRefresh::Keeps, parent)
{
}

QVariantMap CardListLoader::fields() const
{
    return {{QStringLiteral("resourceid"), m_resourceId}, {QStringLiteral("page"), m_pageSize}};
}

QString CardListLoader::storedStamp() const
{
    return FlagDao::storedStamp(FlagKind::CardList, m_resourceId);
}

void CardListLoader::fetch(const QVariantMap &params, Merged merged, Failed failed)
{
    BaseCardService(requestOwner()).requsetBaseCardList(params, std::move(merged), std::move(failed));
}

QVariantMap CardListLoader::anchorOf(Kind, const CardListSection &row) const
{
    return {{QStringLiteral("orderid"), row.baseCardEntity.cardOrderId.value_or(QString())}};
}

QList<CardListSection> CardListLoader::readPage(const QVariantMap &params)
{
    QList<CardListSection> sections;
    for (const BaseCardEntity &card : BaseCardService::findMultidOfCard(params))
        sections.append({card, BaseCardService::findMultidOfList(card)});
    return sections;
}
