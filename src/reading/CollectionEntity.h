#pragma once

#include "columns/TitleEntity.h"

// A favourite as it is written to COLLECTION: the list item's fields without its two article
// links (downurl and originalurl stay absent and are never written), with collectionTime the
// moment it was saved (milliseconds since 1970, as text).
struct CollectionEntity : TitleEntity
{
    bool operator==(const CollectionEntity &) const = default;
};
