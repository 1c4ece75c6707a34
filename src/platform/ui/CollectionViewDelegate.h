#pragma once

#include "platform/ui/IndexPath.h"

#include <QMarginsF>
#include <QSizeF>

namespace platform {

class CollectionView;
class CollectionViewFlowLayout;

// What a collection view with a flow layout asks and tells about its items. Every call has the
// device's answer for a delegate that does not implement it: the layout's own sizes, insets
// and spacings, items that highlight and select, and nothing done on a touch.
class CollectionViewDelegate
{
public:
    virtual ~CollectionViewDelegate() = default;

    virtual QSizeF sizeForItemAtIndexPath(CollectionView *view, CollectionViewFlowLayout *layout, const IndexPath &indexPath);
    virtual QMarginsF insetForSectionAtIndex(CollectionView *view, CollectionViewFlowLayout *layout, int section);
    virtual double minimumLineSpacingForSectionAtIndex(CollectionView *view, CollectionViewFlowLayout *layout, int section);
    virtual double minimumInteritemSpacingForSectionAtIndex(CollectionView *view, CollectionViewFlowLayout *layout, int section);
    virtual QSizeF referenceSizeForHeaderInSection(CollectionView *view, CollectionViewFlowLayout *layout, int section);
    virtual QSizeF referenceSizeForFooterInSection(CollectionView *view, CollectionViewFlowLayout *layout, int section);

    virtual bool shouldHighlightItemAtIndexPath(CollectionView *view, const IndexPath &indexPath);
    virtual void didHighlightItemAtIndexPath(CollectionView *view, const IndexPath &indexPath);
    virtual void didUnhighlightItemAtIndexPath(CollectionView *view, const IndexPath &indexPath);
    virtual bool shouldSelectItemAtIndexPath(CollectionView *view, const IndexPath &indexPath);
    virtual void didSelectItemAtIndexPath(CollectionView *view, const IndexPath &indexPath);
    virtual void didDeselectItemAtIndexPath(CollectionView *view, const IndexPath &indexPath);
};

} // namespace platform
