#pragma once

#include "columns/BaseCardEntity.h"
#include "scaffold/PagedList.h"

#include <QList>

// One card of a card list and its items, in the order the card tables give them.
struct CardListSection
{
    BaseCardEntity baseCardEntity;
    QList<BaseCardEntity> resourcetitle;
};

// The pages of a card list: "cardinfolist.do" with the column's "resourceid" and "page" (cards a
// page), merged into the card tables under the list's stamp, read back a page of cards with each
// card's items. The anchor "orderid" is a card's order id. A refresh that reads no card keeps
// the cards shown.
class CardListLoader : public PagedList<CardListSection>
{
public:
    explicit CardListLoader(QObject *parent);

    // The column's id: posted as "resourceid" and the id of its stamp.
    QString resourceId() const { return m_resourceId; }
    void setResourceId(const QString &resourceId) { m_resourceId = resourceId; }
    // Cards a page, posted as "page".
    QString pageSize() const { return m_pageSize; }
    void setPageSize(const QString &pageSize) { m_pageSize = pageSize; }

protected:
    QVariantMap fields() const override;
    QString storedStamp() const override;
    void fetch(const QVariantMap &params, Merged merged, Failed failed) override;
    QVariantMap anchorOf(Kind kind, const CardListSection &row) const override;
    QList<CardListSection> readPage(const QVariantMap &params) override;

private:
    QString m_resourceId;
    QString m_pageSize;
};
