#include "platform/ui/CollectionViewFlowLayout.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"

namespace platform {

namespace {
// Sums of fractional widths must not push the last item of a full line onto the next.
constexpr double tolerance = 0.001;
} // namespace

void CollectionViewFlowLayout::prepareLayout(CollectionView *view)
{
    m_sections.clear();
    CollectionViewDataSource *dataSource = view->dataSource();
    CollectionViewDelegate *delegate = view->delegate();
    const double width = view->bounds().width();
    const int sections = dataSource ? qMax(0, dataSource->numberOfSectionsInCollectionView(view)) : 0;
    double y = 0;
    for (int s = 0; s < sections; ++s) {
        Section section;
        const QSizeF headerSize = delegate ? delegate->referenceSizeForHeaderInSection(view, this, s) : m_headerReferenceSize;
        if (headerSize.height() > 0)
            section.header = QRectF(0, y, width, headerSize.height());
        y += qMax(0.0, headerSize.height());

        const QMarginsF inset = delegate ? delegate->insetForSectionAtIndex(view, this, s) : m_sectionInset;
        const double lineSpacing = delegate ? delegate->minimumLineSpacingForSectionAtIndex(view, this, s) : m_minimumLineSpacing;
        const double itemSpacing = delegate ? delegate->minimumInteritemSpacingForSectionAtIndex(view, this, s)
                                            : m_minimumInteritemSpacing;
        const double available = width - inset.left() - inset.right();
        y += inset.top();

        const int items = qMax(0, dataSource->numberOfItemsInSection(view, s));
        QList<QSizeF> line;
        double lineWidth = 0;
        bool firstLine = true;
        auto placeLine = [&] {
            if (line.isEmpty())
                return;
            if (!firstLine)
                y += lineSpacing;
            firstLine = false;
            double lineHeight = 0;
            double used = 0;
            for (const QSizeF &size : std::as_const(line)) {
                lineHeight = qMax(lineHeight, size.height());
                used += size.width();
            }
            const qsizetype count = line.size();
            double x = inset.left() + (count == 1 ? (available - used) / 2 : 0);
            const double gap = count == 1 ? 0 : (available - used) / static_cast<double>(count - 1);
            for (const QSizeF &size : std::as_const(line)) {
                section.items.append(QRectF(x, y + (lineHeight - size.height()) / 2, size.width(), size.height()));
                x += size.width() + gap;
            }
            y += lineHeight;
            line.clear();
            lineWidth = 0;
        };
        for (int i = 0; i < items; ++i) {
            const QSizeF size = delegate ? delegate->sizeForItemAtIndexPath(view, this, IndexPath::forItem(i, s)) : m_itemSize;
            const double needed = line.isEmpty() ? size.width() : lineWidth + itemSpacing + size.width();
            if (!line.isEmpty() && needed > available + tolerance)
                placeLine();
            lineWidth = line.isEmpty() ? size.width() : lineWidth + itemSpacing + size.width();
            line.append(size);
        }
        placeLine();
        y += inset.bottom();

        const QSizeF footerSize = delegate ? delegate->referenceSizeForFooterInSection(view, this, s) : m_footerReferenceSize;
        if (footerSize.height() > 0)
            section.footer = QRectF(0, y, width, footerSize.height());
        y += qMax(0.0, footerSize.height());
        m_sections.append(section);
    }
    m_contentSize = QSizeF(width, y);
}

int CollectionViewFlowLayout::numberOfItemsInSection(int section) const
{
    return section >= 0 && section < m_sections.size() ? static_cast<int>(m_sections[section].items.size()) : 0;
}

QRectF CollectionViewFlowLayout::frameForItem(const IndexPath &indexPath) const
{
    if (indexPath.row < 0 || indexPath.row >= numberOfItemsInSection(indexPath.section))
        return {};
    return m_sections[indexPath.section].items[indexPath.row];
}

QRectF CollectionViewFlowLayout::frameForHeader(int section) const
{
    return section >= 0 && section < m_sections.size() ? m_sections[section].header : QRectF();
}

QRectF CollectionViewFlowLayout::frameForFooter(int section) const
{
    return section >= 0 && section < m_sections.size() ? m_sections[section].footer : QRectF();
}

QList<IndexPath> CollectionViewFlowLayout::indexPathsForItemsInRect(const QRectF &rect) const
{
    QList<IndexPath> found;
    for (int s = 0; s < m_sections.size(); ++s) {
        const QList<QRectF> &items = m_sections[s].items;
        for (int i = 0; i < items.size(); ++i) {
            if (items[i].intersects(rect))
                found.append(IndexPath::forItem(i, s));
        }
    }
    return found;
}

} // namespace platform
