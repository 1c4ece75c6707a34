#pragma once

#include "columns/BaseCardEntity.h"
#include "util/BaseDAO.h"

#include <QList>
#include <QVariantMap>

// MULTIDOFCARD (the cards of every card list) and MULTIDOFLIST (the items of every card).
// Values are always bound; id lists bind one "?" per id.
class BaseCardDao : public BaseDAO
{
public:
    [[nodiscard]] bool doInsertToeCard(const BaseCardEntity &card);
    [[nodiscard]] bool doInsertToeList(const BaseCardEntity &item);
    // The card list's cards, or items; the whole table when no id is given.
    [[nodiscard]] bool cleanToeCard(const std::optional<QString> &resourceId);
    [[nodiscard]] bool cleanToeList(const std::optional<QString> &resourceId);
    // A page of the cards of params["resourceid"] (a comma-separated id list) in ascending
    // order value, only those above params["orderid"] when it is not blank.
    QList<BaseCardEntity> findMultidOfCard(const QVariantMap &params, int pageNo, int pageSize);
    // Every item of the card, in ascending order value.
    QList<BaseCardEntity> findMultidOfList(const BaseCardEntity &card);
    // True when no stored card has the card's tag id and card-list id, each compared as text
    // (the card-list id left out when it is empty); never for a card without a tag id.
    bool checkSame(const BaseCardEntity &card);
};
