#pragma once

#include "platform/ui/IndexPath.h"

#include <QList>
#include <QMarginsF>
#include <QRectF>

namespace platform {

class CollectionView;

// The device's vertical flow layout: a section's header across the view, then its items in
// lines from the left inset, as many to a line as fit with the minimum spacing between them.
// A line of several items is spread to both insets; an item alone on its line is centred
// between them; items are centred vertically in their line. The delegate may give sizes,
// insets and spacings per item or section; otherwise the layout's own values hold.
class CollectionViewFlowLayout
{
public:
    QSizeF itemSize() const { return m_itemSize; }
    void setItemSize(const QSizeF &size) { m_itemSize = size; }
    double minimumLineSpacing() const { return m_minimumLineSpacing; }
    void setMinimumLineSpacing(double spacing) { m_minimumLineSpacing = spacing; }
    double minimumInteritemSpacing() const { return m_minimumInteritemSpacing; }
    void setMinimumInteritemSpacing(double spacing) { m_minimumInteritemSpacing = spacing; }
    // Qt's order: left, top, right, bottom.
    QMarginsF sectionInset() const { return m_sectionInset; }
    void setSectionInset(const QMarginsF &inset) { m_sectionInset = inset; }
    // Only the height counts: headers and footers span the view.
    QSizeF headerReferenceSize() const { return m_headerReferenceSize; }
    void setHeaderReferenceSize(const QSizeF &size) { m_headerReferenceSize = size; }
    QSizeF footerReferenceSize() const { return m_footerReferenceSize; }
    void setFooterReferenceSize(const QSizeF &size) { m_footerReferenceSize = size; }

    // Lays out every section of the view, asking its delegate.
    void prepareLayout(CollectionView *view);
    QSizeF collectionViewContentSize() const { return m_contentSize; }
    QRectF frameForItem(const IndexPath &indexPath) const;
    // Empty when the section has no header.
    QRectF frameForHeader(int section) const;
    QRectF frameForFooter(int section) const;
    QList<IndexPath> indexPathsForItemsInRect(const QRectF &rect) const;
    int numberOfSections() const { return static_cast<int>(m_sections.size()); }
    int numberOfItemsInSection(int section) const;

private:
    struct Section
    {
        QRectF header;
        QRectF footer;
        QList<QRectF> items;
    };

    QSizeF m_itemSize = QSizeF(50, 50);
    double m_minimumLineSpacing = 10;
    double m_minimumInteritemSpacing = 10;
    QMarginsF m_sectionInset;
    QSizeF m_headerReferenceSize;
    QSizeF m_footerReferenceSize;
    QList<Section> m_sections;
    QSizeF m_contentSize;
};

} // namespace platform
