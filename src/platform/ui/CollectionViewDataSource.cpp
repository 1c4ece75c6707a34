#include "platform/ui/CollectionViewDataSource.h"

namespace platform {

int CollectionViewDataSource::numberOfSectionsInCollectionView(CollectionView *)
{
    return 1;
}

CollectionReusableView *CollectionViewDataSource::viewForSupplementaryElementOfKind(CollectionView *, const QString &,
                                                                                    const IndexPath &)
{
    return nullptr;
}

} // namespace platform
