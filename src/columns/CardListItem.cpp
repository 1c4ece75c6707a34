#include "columns/CardListItem.h"

namespace {

// Only the list-item fields travel: not the read mark, the favourite's time or the article links.
TitleEntity listItemFields(TitleEntity record)
{
    record.strInfoIsRead.reset();
    record.collectionTime.reset();
    record.downurl.reset();
    record.originalurl.reset();
    return record;
}

} // namespace

TitleEntity CardListItem::toTitle(const BaseCardEntity &item)
{
    return listItemFields(item);
}

BaseCardEntity CardListItem::fromTitle(const TitleEntity &record)
{
    BaseCardEntity item;
    static_cast<TitleEntity &>(item) = listItemFields(record);
    return item;
}
