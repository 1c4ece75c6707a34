#include "platform/ui/CollectionView.h"

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ReusableViews.h"
#include "platform/ui/TapCancelEvent.h"

#include <QDebug>
#include <QMouseEvent>

namespace platform {

const QString CollectionView::elementKindSectionHeader = QStringLiteral("UICollectionElementKindSectionHeader");
const QString CollectionView::elementKindSectionFooter = QStringLiteral("UICollectionElementKindSectionFooter");

namespace {
QString supplementaryPool(const QString &kind, const QString &identifier)
{
    return kind + QLatin1Char('/') + identifier;
}
} // namespace

CollectionView::CollectionView(const QRectF &frame, CollectionViewFlowLayout *layout, QWidget *parent)
    : IndexedScrollView(frame, parent)
    , m_layout(layout)
{
    setBackgroundColor(Qt::black);
}

CollectionView::~CollectionView() = default;

void CollectionView::setDataSource(CollectionViewDataSource *dataSource)
{
    m_dataSource = dataSource;
    reloadWhenLaidOut();
}

void CollectionView::setDelegate(CollectionViewDelegate *delegate)
{
    m_delegate = delegate;
    setNeedsReload();
}

void CollectionView::registerCellFactory(const QString &identifier, CellFactory factory)
{
    m_cellFactories.insert(identifier, std::move(factory));
}

void CollectionView::registerViewFactory(const QString &kind, const QString &identifier, ViewFactory factory)
{
    m_viewFactories.insert(supplementaryPool(kind, identifier), std::move(factory));
}

template<typename View>
View *CollectionView::reuseOrMake(const QString &pool, const std::function<View *(const QRectF &)> &factory,
                                  const QString &identifier, const QRectF &frame)
{
    if (View *view = ReusableViews::takeSpare<View>(m_reusable[pool])) {
        view->setFrame(frame);
        return view;
    }
    if (!factory)
        return nullptr;
    View *view = factory(frame);
    view->m_reuseIdentifier = identifier;
    return view;
}

CollectionViewCell *CollectionView::dequeueReusableCellWithReuseIdentifier(const QString &identifier, const IndexPath &indexPath)
{
    CollectionViewCell *cell = reuseOrMake(identifier, m_cellFactories.value(identifier), identifier,
                                           m_layout->frameForItem(indexPath));
    if (!cell)
        qWarning() << "no cell class registered under" << identifier;
    return cell;
}

CollectionReusableView *CollectionView::dequeueReusableSupplementaryViewOfKind(const QString &kind, const QString &identifier,
                                                                               const IndexPath &indexPath)
{
    const QRectF frame = kind == elementKindSectionFooter ? m_layout->frameForFooter(indexPath.section)
                                                          : m_layout->frameForHeader(indexPath.section);
    const QString pool = supplementaryPool(kind, identifier);
    CollectionReusableView *view = reuseOrMake(pool, m_viewFactories.value(pool), identifier, frame);
    if (!view)
        qWarning() << "no view class registered for" << kind << "under" << identifier;
    return view;
}

void CollectionView::reload()
{
    cancelPress();
    m_selected.reset();
    for (const QPointer<CollectionViewCell> &cell : std::exchange(m_visible, {})) {
        if (cell)
            recycle(cell, cell->reuseIdentifier());
    }
    const auto supplementary = std::exchange(m_visibleSupplementary, {});
    for (auto it = supplementary.cbegin(); it != supplementary.cend(); ++it) {
        if (it.value())
            recycle(it.value(), supplementaryPool(it.key().kind, it.value()->reuseIdentifier()));
    }
    m_layout->prepareLayout(this);
    m_laidOutWidth = bounds().width();
    setContentSize(m_layout->collectionViewContentSize());
    clampOffset();
    layoutVisibleItems();
}

void CollectionView::recycle(CollectionReusableView *view, const QString &poolKey)
{
    view->hide();
    m_reusable[poolKey].append(view);
}

void CollectionView::layoutVisibleItems()
{
    if (m_laying || !isLoaded() || !m_dataSource)
        return;
    m_laying = true;
    const QRectF visible(contentOffset(), bounds().size());
    const QList<IndexPath> needed = m_layout->indexPathsForItemsInRect(visible);
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (it.value() && needed.contains(it.key())) {
            ++it;
            continue;
        }
        if (it.value())
            recycle(it.value(), it.value()->reuseIdentifier());
        it = m_visible.erase(it);
    }
    for (const IndexPath &indexPath : needed) {
        if (m_visible.contains(indexPath))
            continue;
        CollectionViewCell *cell = m_dataSource->cellForItemAtIndexPath(this, indexPath);
        if (!cell) {
            qWarning() << "collection data source gave no cell for section" << indexPath.section << "item" << indexPath.row;
            continue;
        }
        if (cell->parentWidget() != contentWidget())
            cell->setParent(contentWidget());
        cell->setFrame(m_layout->frameForItem(indexPath));
        cell->setSelected(m_selected == indexPath);
        cell->show();
        m_visible.insert(indexPath, cell);
    }
    for (int s = 0; s < m_layout->numberOfSections(); ++s) {
        layoutSupplementary(elementKindSectionHeader, s, m_layout->frameForHeader(s), visible);
        layoutSupplementary(elementKindSectionFooter, s, m_layout->frameForFooter(s), visible);
    }
    m_laying = false;
}

void CollectionView::layoutSupplementary(const QString &kind, int section, const QRectF &frame, const QRectF &visible)
{
    const Supplementary key{kind, section};
    const bool inView = !frame.isEmpty() && frame.intersects(visible);
    QPointer<CollectionReusableView> shown = m_visibleSupplementary.value(key);
    if (!inView) {
        if (shown)
            recycle(shown, supplementaryPool(kind, shown->reuseIdentifier()));
        m_visibleSupplementary.remove(key);
        return;
    }
    if (shown)
        return;
    CollectionReusableView *view = m_dataSource->viewForSupplementaryElementOfKind(this, kind, IndexPath::forItem(0, section));
    if (!view)
        return;
    if (view->parentWidget() != contentWidget())
        view->setParent(contentWidget());
    view->setFrame(frame);
    view->show();
    m_visibleSupplementary.insert(key, view);
}

int CollectionView::numberOfSections()
{
    ensureLoaded();
    return m_layout->numberOfSections();
}

int CollectionView::numberOfItemsInSection(int section)
{
    ensureLoaded();
    return m_layout->numberOfItemsInSection(section);
}

CollectionViewCell *CollectionView::cellForItemAtIndexPath(const IndexPath &indexPath) const
{
    return m_visible.value(indexPath);
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell *cell) const
{
    return ReusableViews::indexPathOf(m_visible, cell);
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(const QPointF &point)
{
    ensureLoaded();
    const QList<IndexPath> found = m_layout->indexPathsForItemsInRect(QRectF(point, QSizeF(0.01, 0.01)));
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

QList<CollectionViewCell *> CollectionView::visibleCells()
{
    ensureLoaded();
    return ReusableViews::liveCells(m_visible);
}

QList<IndexPath> CollectionView::indexPathsForVisibleItems()
{
    ensureLoaded();
    return m_visible.keys();
}

CollectionReusableView *CollectionView::headerForSection(int section) const
{
    return m_visibleSupplementary.value(Supplementary{elementKindSectionHeader, section});
}

QList<IndexPath> CollectionView::indexPathsForSelectedItems() const
{
    return m_selected ? QList<IndexPath>{*m_selected} : QList<IndexPath>{};
}

void CollectionView::selectItemAtIndexPath(const IndexPath &indexPath)
{
    if (m_selected)
        deselectItemAtIndexPath(*m_selected);
    m_selected = indexPath;
    if (CollectionViewCell *cell = cellForItemAtIndexPath(indexPath))
        cell->setSelected(true);
}

void CollectionView::deselectItemAtIndexPath(const IndexPath &indexPath)
{
    if (m_selected != indexPath)
        return;
    m_selected.reset();
    if (CollectionViewCell *cell = cellForItemAtIndexPath(indexPath))
        cell->setSelected(false);
}

void CollectionView::contentOffsetChanged()
{
    if (!isLoaded())
        return;
    if (!qFuzzyCompare(m_laidOutWidth + 1, bounds().width() + 1)) {
        reloadData();
        return;
    }
    layoutVisibleItems();
}

bool CollectionView::event(QEvent *event)
{
    // A touch that stopped being a tap selects nothing, and its row shows no press from then on.
    if (event->type() == TapCancelEvent::eventType()) {
        cancelPress();
        return true;
    }
    return IndexedScrollView::event(event);
}

void CollectionView::mousePressEvent(QMouseEvent *event)
{
    const std::optional<IndexPath> indexPath = event->button() == Qt::LeftButton
        ? indexPathForItemAtPoint(event->position() + contentOffset())
        : std::nullopt;
    CollectionViewCell *cell = indexPath ? cellForItemAtIndexPath(*indexPath) : nullptr;
    if (!cell || (m_delegate && !m_delegate->shouldHighlightItemAtIndexPath(this, *indexPath))) {
        event->ignore();
        return;
    }
    cancelPress();
    m_pressed = indexPath;
    cell->setHighlighted(true);
    if (m_delegate)
        m_delegate->didHighlightItemAtIndexPath(this, *indexPath);
    event->accept();
}

void CollectionView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    const IndexPath pressed = *m_pressed;
    cancelPress();
    if (indexPathForItemAtPoint(event->position() + contentOffset()) != pressed)
        return;
    if (m_delegate && !m_delegate->shouldSelectItemAtIndexPath(this, pressed))
        return;
    const std::optional<IndexPath> previous = m_selected;
    if (previous && *previous != pressed) {
        deselectItemAtIndexPath(*previous);
        if (m_delegate)
            m_delegate->didDeselectItemAtIndexPath(this, *previous);
    }
    selectItemAtIndexPath(pressed);
    if (m_delegate)
        m_delegate->didSelectItemAtIndexPath(this, pressed);
}

void CollectionView::cancelPress()
{
    if (!m_pressed)
        return;
    const IndexPath pressed = *m_pressed;
    m_pressed.reset();
    if (CollectionViewCell *cell = cellForItemAtIndexPath(pressed))
        cell->setHighlighted(false);
    if (m_delegate)
        m_delegate->didUnhighlightItemAtIndexPath(this, pressed);
}

} // namespace platform
