#include "platform/ui/CollectionViewDelegate.h"

#include "platform/ui/CollectionViewFlowLayout.h"

namespace platform {

QSizeF CollectionViewDelegate::sizeForItemAtIndexPath(CollectionView *, CollectionViewFlowLayout *layout, const IndexPath &)
{
    return layout->itemSize();
}

QMarginsF CollectionViewDelegate::insetForSectionAtIndex(CollectionView *, CollectionViewFlowLayout *layout, int)
{
    return layout->sectionInset();
}

double CollectionViewDelegate::minimumLineSpacingForSectionAtIndex(CollectionView *, CollectionViewFlowLayout *layout, int)
{
    return layout->minimumLineSpacing();
}

double CollectionViewDelegate::minimumInteritemSpacingForSectionAtIndex(CollectionView *, CollectionViewFlowLayout *layout, int)
{
    return layout->minimumInteritemSpacing();
}

QSizeF CollectionViewDelegate::referenceSizeForHeaderInSection(CollectionView *, CollectionViewFlowLayout *layout, int)
{
    return layout->headerReferenceSize();
}

QSizeF CollectionViewDelegate::referenceSizeForFooterInSection(CollectionView *, CollectionViewFlowLayout *layout, int)
{
    return layout->footerReferenceSize();
}

bool CollectionViewDelegate::shouldHighlightItemAtIndexPath(CollectionView *, const IndexPath &)
{
    return true;
}

void CollectionViewDelegate::didHighlightItemAtIndexPath(CollectionView *, const IndexPath &)
{
}

void CollectionViewDelegate::didUnhighlightItemAtIndexPath(CollectionView *, const IndexPath &)
{
}

bool CollectionViewDelegate::shouldSelectItemAtIndexPath(CollectionView *, const IndexPath &)
{
    return true;
}

void CollectionViewDelegate::didSelectItemAtIndexPath(CollectionView *, const IndexPath &)
{
}

void CollectionViewDelegate::didDeselectItemAtIndexPath(CollectionView *, const IndexPath &)
{
}

} // namespace platform
