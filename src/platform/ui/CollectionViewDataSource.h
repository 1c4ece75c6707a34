#pragma once

#include "platform/ui/IndexPath.h"

#include <QString>

namespace platform {

class CollectionReusableView;
class CollectionView;
class CollectionViewCell;

// Where a collection view gets its sections, items, cells and section headers. Cells and
// headers are dequeued from the classes registered with the view.
class CollectionViewDataSource
{
public:
    virtual ~CollectionViewDataSource() = default;

    virtual int numberOfSectionsInCollectionView(CollectionView *view);
    virtual int numberOfItemsInSection(CollectionView *view, int section) = 0;
    virtual CollectionViewCell *cellForItemAtIndexPath(CollectionView *view, const IndexPath &indexPath) = 0;
    // Asked only for headers (or footers) the layout gives a size; none by default.
    virtual CollectionReusableView *viewForSupplementaryElementOfKind(CollectionView *view, const QString &kind,
                                                                      const IndexPath &indexPath);
};

} // namespace platform
