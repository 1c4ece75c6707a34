#pragma once

#include "columns/TitleEntity.h"

// A card of a card list or an item of a card: one record for both. A card carries the card
// list's id and the card fields (tagid, tagname, cardTime, cardOrderId); an item carries the
// list-item fields and the id of its card in tagid. Every field is text.
struct BaseCardEntity : TitleEntity
{
    Text tagid;
    Text tagname;
    Text cardTime;
    Text cardOrderId;

    bool operator==(const BaseCardEntity &) const = default;
};
