#pragma once

#include "columns/BaseCardEntity.h"
#include "columns/TitleEntity.h"

// A card item carries the nineteen list-item fields of a list-item record (not the read mark
// or the two article links); these copy exactly those fields either way.
class CardListItem
{
public:
    static TitleEntity toTitle(const BaseCardEntity &item);
    static BaseCardEntity fromTitle(const TitleEntity &record);
};
