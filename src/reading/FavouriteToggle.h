#pragma once

#include "columns/TitleEntity.h"
#include "reading/CollectionEntity.h"

#include <QString>

// The favourite toggle that the article screens, the photo browser and the paged reader share:
// an item is saved when COLLECTION holds its id. Each screen shows its own button pictures and
// messages for the answer.
class FavouriteToggle
{
public:
    static bool isSaved(const TitleEntity &record);
    // Saves an unsaved item or takes a saved one out; true when the item is saved afterwards.
    static bool toggle(const TitleEntity &record);
    // The record's twenty list-item fields, saved now (collectionTime = getTimeNow()).
    static CollectionEntity changeEntity(const TitleEntity &record);
    // Milliseconds since 1970, a whole number.
    static QString getTimeNow();
};
