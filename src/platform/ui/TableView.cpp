#include "platform/ui/TableView.h"

#include "platform/ui/ReusableViews.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TapCancelEvent.h"
#include "platform/ui/ViewAnimation.h"

#include <QDebug>
#include <QMouseEvent>
#include <QSet>

#include <algorithm>

namespace platform {

namespace {
// How long the device's scroll views hold a touch back before their content sees it.
constexpr int touchHoldMilliseconds = 150;

void placeSupplementary(QWidget *view, QWidget *content, const QRectF &frame)
{
    if (!view)
        return;
    if (view->parentWidget() != content)
        view->setParent(content);
    Layer::of(view)->setFrame(frame);
    view->show();
}

// The first row whose bottom lies below the line y.
qsizetype firstRowReaching(const QList<double> &rowY, const QList<double> &heights, double y)
{
    auto after = std::upper_bound(rowY.begin(), rowY.end(), y);
    qsizetype row = std::max<qsizetype>(0, (after - rowY.begin()) - 1);
    while (row < rowY.size() && rowY[row] + heights[row] <= y && rowY[row] < y)
        ++row;
    return row;
}
} // namespace

TableView::TableView(QWidget *parent)
    : IndexedScrollView(parent)
{
    setBackgroundColor(Qt::white);
    // Tables always answer a vertical drag, so an empty or short list can still be pulled.
    setAlwaysBounceVertical(true);
    // A drag that starts on a row never shows it pressed: the highlight waits until the touch
    // has stayed a tap for the hold, or has ended as one.
    m_pressLook.setSingleShot(true);
    m_pressLook.setInterval(touchHoldMilliseconds);
    connect(&m_pressLook, &QTimer::timeout, this, &TableView::showPressedLook);
}

TableView::TableView(const QRectF &frame, QWidget *parent)
    : TableView(parent)
{
    setFrame(frame);
}

void TableView::setDataSource(TableViewDataSource *dataSource)
{
    m_dataSource = dataSource;
    reloadWhenLaidOut();
}

void TableView::setDelegate(TableViewDelegate *delegate)
{
    m_delegate = delegate;
    setNeedsReload();
}

void TableView::setSeparatorStyle(SeparatorStyle style)
{
    m_separatorStyle = style;
    for (const QPointer<TableViewCell> &cell : std::as_const(m_visible)) {
        if (cell)
            cell->setSeparator(style == SeparatorStyle::SingleLine, m_separatorColor, m_separatorLeftInset);
    }
}

void TableView::setSeparatorLeftInset(double inset)
{
    m_separatorLeftInset = inset;
    setSeparatorStyle(m_separatorStyle);
}

void TableView::setSeparatorColor(const QColor &color)
{
    m_separatorColor = color;
    setSeparatorStyle(m_separatorStyle);
}

void TableView::setTableHeaderView(QWidget *view)
{
    replaceTableView(m_tableHeaderView, view);
}

void TableView::setTableFooterView(QWidget *view)
{
    if (!isLoaded()) {
        replaceTableView(m_tableFooterView, view);
        return;
    }
    const double rowsEnd = m_contentHeight - (m_tableFooterView ? Layer::of(m_tableFooterView)->frame().height() : 0);
    if (m_tableFooterView && m_tableFooterView != view)
        m_tableFooterView->hide();
    m_tableFooterView = view;
    m_contentHeight = rowsEnd + (view ? Layer::of(view)->frame().height() : 0);
    setContentSize(QSizeF(bounds().width(), m_contentHeight));
    layoutSupplementaryViews();
    clampOffset();
}

void TableView::replaceTableView(QPointer<QWidget> &slot, QWidget *view)
{
    if (slot && slot != view)
        slot->hide();
    slot = view;
    if (isLoaded())
        reloadData();
    else if (view)
        placeSupplementary(view, contentWidget(), QRectF(0, 0, bounds().width(), Layer::of(view)->frame().height()));
}

void TableView::reload()
{
    cancelPress();
    m_selected.reset();
    const QMap<IndexPath, QPointer<TableViewCell>> shown = std::exchange(m_visible, {});
    for (const QPointer<TableViewCell> &cell : shown) {
        if (cell)
            recycle(cell);
    }
    rebuildLayout();
    followHighlightedRows();
    clampOffset();
    layoutVisibleRows();
}

void TableView::followHighlightedRows()
{
    // A row known by its item goes where the reload put that item, or goes with it; a row known
    // by its place stays there while the place is still a row.
    const QHash<IndexPath, std::optional<QString>> remembered = std::exchange(m_highlightedRows, {});
    std::optional<QHash<QString, IndexPath>> rowOfItem;
    for (auto it = remembered.cbegin(); it != remembered.cend(); ++it) {
        if (!it.value()) {
            if (isValid(it.key()))
                m_highlightedRows.insert(it.key(), std::nullopt);
            continue;
        }
        if (!rowOfItem) {
            rowOfItem.emplace();
            for (int s = 0; s < m_sections.size(); ++s) {
                for (int r = 0; r < m_sections[s].rowY.size(); ++r) {
                    const IndexPath row = IndexPath::forRow(r, s);
                    const std::optional<QString> item = m_dataSource->itemIdentifierForRowAtIndexPath(this, row);
                    if (item && !rowOfItem->contains(*item))
                        rowOfItem->insert(*item, row);
                }
            }
        }
        if (const auto found = rowOfItem->constFind(*it.value()); found != rowOfItem->cend())
            m_highlightedRows.insert(*found, it.value());
    }
}

void TableView::rebuildLayout()
{
    QSet<QWidget *> previous;
    for (const Section &section : std::as_const(m_sections)) {
        previous << section.header << section.footer;
    }
    m_sections.clear();
    double y = m_tableHeaderView ? Layer::of(m_tableHeaderView)->frame().height() : 0;
    const int sections = m_dataSource ? qMax(0, m_dataSource->numberOfSectionsInTableView(this)) : 0;
    for (int s = 0; s < sections; ++s) {
        Section section;
        section.headerY = y;
        if (m_delegate) {
            section.headerHeight = m_delegate->heightForHeaderInSection(this, s);
            if (section.headerHeight > 0)
                section.header = m_delegate->viewForHeaderInSection(this, s);
        }
        y += section.headerHeight;
        const int rows = qMax(0, m_dataSource->numberOfRowsInSection(this, s));
        for (int r = 0; r < rows; ++r) {
            const double height = m_delegate ? m_delegate->heightForRowAtIndexPath(this, IndexPath::forRow(r, s)) : m_rowHeight;
            section.rowY.append(y);
            section.rowHeights.append(height);
            y += height;
        }
        section.footerY = y;
        if (m_delegate) {
            section.footerHeight = m_delegate->heightForFooterInSection(this, s);
            if (section.footerHeight > 0)
                section.footer = m_delegate->viewForFooterInSection(this, s);
        }
        y += section.footerHeight;
        previous.remove(section.header);
        previous.remove(section.footer);
        m_sections.append(section);
    }
    // Section views the delegate no longer gives are gone, as on the device.
    for (QWidget *view : std::as_const(previous)) {
        if (view && view != m_tableHeaderView && view != m_tableFooterView)
            view->deleteLater();
    }
    m_contentHeight = y + (m_tableFooterView ? Layer::of(m_tableFooterView)->frame().height() : 0);
    setContentSize(QSizeF(bounds().width(), m_contentHeight));
    layoutSupplementaryViews();
}

void TableView::layoutSupplementaryViews()
{
    const double width = bounds().width();
    QWidget *content = contentWidget();
    if (m_tableHeaderView)
        placeSupplementary(m_tableHeaderView, content, QRectF(0, 0, width, Layer::of(m_tableHeaderView)->frame().height()));
    for (const Section &section : std::as_const(m_sections)) {
        placeSupplementary(section.header, content, QRectF(0, section.headerY, width, section.headerHeight));
        placeSupplementary(section.footer, content, QRectF(0, section.footerY, width, section.footerHeight));
    }
    if (m_tableFooterView) {
        const double height = Layer::of(m_tableFooterView)->frame().height();
        placeSupplementary(m_tableFooterView, content, QRectF(0, m_contentHeight - height, width, height));
    }
}

void TableView::layoutVisibleRows()
{
    if (m_laying || !isLoaded())
        return;
    m_laying = true;
    const double top = contentOffset().y();
    const double bottom = top + bounds().height();
    QList<IndexPath> needed;
    for (int s = 0; s < m_sections.size(); ++s) {
        const Section &section = m_sections[s];
        for (qsizetype r = firstRowReaching(section.rowY, section.rowHeights, top); r < section.rowY.size(); ++r) {
            if (section.rowY[r] >= bottom)
                break;
            if (section.rowY[r] + section.rowHeights[r] > top)
                needed.append(IndexPath::forRow(static_cast<int>(r), s));
        }
    }
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (!it.value()) {
            it = m_visible.erase(it);
        } else if (!needed.contains(it.key())) {
            recycle(it.value());
            it = m_visible.erase(it);
        } else {
            ++it;
        }
    }
    for (const IndexPath &indexPath : std::as_const(needed)) {
        if (m_visible.contains(indexPath))
            continue;
        TableViewCell *cell = m_dataSource->cellForRowAtIndexPath(this, indexPath);
        if (!cell) {
            qWarning() << "table data source gave no cell for section" << indexPath.section << "row" << indexPath.row;
            continue;
        }
        m_visible.insert(indexPath, cell);
        placeCell(cell, indexPath);
        if (m_delegate)
            m_delegate->willDisplayCell(this, cell, indexPath);
    }
    m_laying = false;
}

void TableView::placeCell(TableViewCell *cell, const IndexPath &indexPath)
{
    if (cell->parentWidget() != contentWidget())
        cell->setParent(contentWidget());
    cell->setFrame(rectForRowAtIndexPath(indexPath));
    // As on the device a cell is laid out for the row it now shows: a reused cell of the same
    // height gets no resize, and would keep the frames it took for its former row's texts.
    cell->layoutSubviews();
    cell->setSeparator(m_separatorStyle == SeparatorStyle::SingleLine, m_separatorColor, m_separatorLeftInset);
    cell->setSelected(m_selected == indexPath);
    cell->setWasHighlighted(m_highlightedRows.contains(indexPath));
    cell->show();
}

void TableView::recycle(TableViewCell *cell)
{
    cell->hide();
    if (cell->reuseIdentifier().isEmpty()) {
        cell->deleteLater();
        return;
    }
    m_reusable[cell->reuseIdentifier()].append(cell);
}

TableViewCell *TableView::dequeueReusableCellWithIdentifier(const QString &identifier)
{
    return ReusableViews::takeSpare<TableViewCell>(m_reusable[identifier]);
}

int TableView::numberOfSections()
{
    ensureLoaded();
    return static_cast<int>(m_sections.size());
}

int TableView::numberOfRowsInSection(int section)
{
    ensureLoaded();
    return section >= 0 && section < m_sections.size() ? static_cast<int>(m_sections[section].rowY.size()) : 0;
}

bool TableView::isValid(const IndexPath &indexPath) const
{
    return indexPath.section >= 0 && indexPath.section < m_sections.size() && indexPath.row >= 0
        && indexPath.row < m_sections[indexPath.section].rowY.size();
}

TableViewCell *TableView::cellForRowAtIndexPath(const IndexPath &indexPath)
{
    return m_visible.value(indexPath);
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell *cell) const
{
    return ReusableViews::indexPathOf(m_visible, cell);
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(const QPointF &point)
{
    ensureLoaded();
    if (point.x() < 0 || point.x() >= bounds().width())
        return std::nullopt;
    for (int s = 0; s < m_sections.size(); ++s) {
        const Section &section = m_sections[s];
        const qsizetype r = firstRowReaching(section.rowY, section.rowHeights, point.y());
        if (r < section.rowY.size() && section.rowY[r] <= point.y() && point.y() < section.rowY[r] + section.rowHeights[r])
            return IndexPath::forRow(static_cast<int>(r), s);
    }
    return std::nullopt;
}

QList<TableViewCell *> TableView::visibleCells()
{
    ensureLoaded();
    return ReusableViews::liveCells(m_visible);
}

QList<IndexPath> TableView::indexPathsForVisibleRows()
{
    ensureLoaded();
    return m_visible.keys();
}

QRectF TableView::rectForRowAtIndexPath(const IndexPath &indexPath)
{
    ensureLoaded();
    if (!isValid(indexPath))
        return {};
    const Section &section = m_sections[indexPath.section];
    return QRectF(0, section.rowY[indexPath.row], bounds().width(), section.rowHeights[indexPath.row]);
}

void TableView::insertRowsAtIndexPaths(const QList<IndexPath> &indexPaths, RowAnimation animation)
{
    applyRowChanges({}, indexPaths, animation);
}

void TableView::deleteRowsAtIndexPaths(const QList<IndexPath> &indexPaths, RowAnimation animation)
{
    applyRowChanges(indexPaths, {}, animation);
}

void TableView::applyRowChanges(const QList<IndexPath> &deleted, const QList<IndexPath> &inserted, RowAnimation animation)
{
    if (!isLoaded()) {
        reloadData();
        return;
    }
    cancelPress();
    QList<int> expected;
    for (const Section &section : std::as_const(m_sections))
        expected.append(static_cast<int>(section.rowY.size()));
    for (const IndexPath &path : deleted) {
        if (path.section < expected.size())
            --expected[path.section];
    }
    for (const IndexPath &path : inserted) {
        if (path.section < expected.size())
            ++expected[path.section];
    }
    QList<IndexPath> insertedInOrder = inserted;
    std::sort(insertedInOrder.begin(), insertedInOrder.end());
    // Deleted rows count in the old numbering, inserted ones in the new, as on the device.
    auto moved = [&](const IndexPath &old) -> std::optional<IndexPath> {
        if (deleted.contains(old))
            return std::nullopt;
        int row = old.row;
        for (const IndexPath &path : deleted) {
            if (path.section == old.section && path.row < old.row)
                --row;
        }
        for (const IndexPath &path : std::as_const(insertedInOrder)) {
            if (path.section == old.section && path.row <= row)
                ++row;
        }
        return IndexPath::forRow(row, old.section);
    };

    rebuildLayout();
    QList<int> counts;
    for (const Section &section : std::as_const(m_sections))
        counts.append(static_cast<int>(section.rowY.size()));
    if (counts != expected) {
        qWarning() << "table rows changed by" << counts << "instead of" << expected << "; reloading";
        reloadData();
        return;
    }

    const QMap<IndexPath, QPointer<TableViewCell>> shown = std::exchange(m_visible, {});
    const double duration = animation == RowAnimation::None ? 0 : rowAnimationSeconds;
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        TableViewCell *cell = it.value();
        if (!cell)
            continue;
        const std::optional<IndexPath> now = moved(it.key());
        if (!now) {
            animateOut(cell, animation);
            continue;
        }
        m_visible.insert(*now, cell);
        ViewAnimation::finishAll(cell);
        if (duration > 0)
            ViewAnimation::move(cell, rectForRowAtIndexPath(*now), duration);
        else
            cell->setFrame(rectForRowAtIndexPath(*now));
    }
    if (m_selected)
        m_selected = moved(*m_selected);
    const QHash<IndexPath, std::optional<QString>> highlighted = std::exchange(m_highlightedRows, {});
    for (auto it = highlighted.cbegin(); it != highlighted.cend(); ++it) {
        if (const std::optional<IndexPath> now = moved(it.key()))
            m_highlightedRows.insert(*now, it.value());
    }
    clampOffset();
    const QList<IndexPath> before = m_visible.keys();
    layoutVisibleRows();
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it) {
        if (!before.contains(it.key()) && inserted.contains(it.key()) && it.value())
            animateIn(it.value(), animation);
    }
}

void TableView::animateOut(TableViewCell *cell, RowAnimation animation)
{
    ViewAnimation::finishAll(cell);
    if (animation == RowAnimation::None) {
        recycle(cell);
        return;
    }
    cell->lower();
    QPointer<TableViewCell> leaving(cell);
    auto done = [this, leaving](bool) {
        if (!leaving)
            return;
        Layer::of(leaving)->setOpacity(1);
        recycle(leaving);
    };
    const QRectF frame = cell->frame();
    if (animation == RowAnimation::Left)
        ViewAnimation::move(cell, frame.translated(-frame.width(), 0), rowAnimationSeconds, done);
    else if (animation == RowAnimation::Right)
        ViewAnimation::move(cell, frame.translated(frame.width(), 0), rowAnimationSeconds, done);
    else
        ViewAnimation::fade(cell, 0, rowAnimationSeconds, done);
}

void TableView::animateIn(TableViewCell *cell, RowAnimation animation)
{
    const QRectF frame = cell->frame();
    switch (animation) {
    case RowAnimation::None:
        return;
    case RowAnimation::Left:
        cell->setFrame(frame.translated(-frame.width(), 0));
        ViewAnimation::move(cell, frame, rowAnimationSeconds);
        return;
    case RowAnimation::Right:
        cell->setFrame(frame.translated(frame.width(), 0));
        ViewAnimation::move(cell, frame, rowAnimationSeconds);
        return;
    default:
        Layer::of(cell)->setOpacity(0);
        ViewAnimation::fade(cell, 1, rowAnimationSeconds);
        return;
    }
}

void TableView::scrollToRowAtIndexPath(const IndexPath &indexPath, ScrollPosition position, bool animated)
{
    ensureLoaded();
    if (!isValid(indexPath))
        return;
    const QRectF row = rectForRowAtIndexPath(indexPath);
    const double visible = bounds().height();
    double y = contentOffset().y();
    switch (position) {
    case ScrollPosition::Top:
        y = row.top();
        break;
    case ScrollPosition::Middle:
        y = row.center().y() - visible / 2;
        break;
    case ScrollPosition::Bottom:
        y = row.bottom() - visible;
        break;
    case ScrollPosition::None:
        scrollRectToVisible(row, animated);
        return;
    }
    y = qBound(minimumContentOffset().y(), y, maximumContentOffset().y());
    setContentOffset(QPointF(contentOffset().x(), y), animated);
}

void TableView::selectRowAtIndexPath(const IndexPath &indexPath, bool animated, ScrollPosition position)
{
    ensureLoaded();
    if (!isValid(indexPath))
        return;
    if (m_selected && *m_selected != indexPath) {
        if (TableViewCell *previous = cellForRowAtIndexPath(*m_selected))
            previous->setSelected(false, animated);
    }
    m_selected = indexPath;
    if (position != ScrollPosition::None)
        scrollToRowAtIndexPath(indexPath, position, animated);
    if (TableViewCell *cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(true, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath &indexPath, bool animated)
{
    if (m_selected != indexPath)
        return;
    m_selected.reset();
    if (TableViewCell *cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(false, animated);
}

void TableView::setBackgroundView(QWidget *view)
{
    if (m_backgroundView == view)
        return;
    if (m_backgroundView)
        m_backgroundView->deleteLater();
    m_backgroundView = view;
    if (!view)
        return;
    ScrollView::pinToScrollView(view);
    view->setParent(this);
    view->setGeometry(rect());
    view->lower();
    view->show();
}

void TableView::resizeEvent(QResizeEvent *event)
{
    IndexedScrollView::resizeEvent(event);
    if (m_backgroundView)
        m_backgroundView->setGeometry(rect());
}

void TableView::contentOffsetChanged()
{
    if (!isLoaded())
        return;
    if (!qFuzzyCompare(contentSize().width() + 1, bounds().width() + 1)) {
        setContentSize(QSizeF(bounds().width(), m_contentHeight));
        layoutSupplementaryViews();
        for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it) {
            if (it.value())
                it.value()->setFrame(rectForRowAtIndexPath(it.key()));
        }
    }
    layoutVisibleRows();
}

bool TableView::event(QEvent *event)
{
    // A touch that stopped being a tap selects nothing, and its row shows no press from then on.
    if (event->type() == TapCancelEvent::eventType()) {
        cancelPress();
        return true;
    }
    return IndexedScrollView::event(event);
}

void TableView::mousePressEvent(QMouseEvent *event)
{
    if (!m_allowsSelection || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const std::optional<IndexPath> indexPath = indexPathForRowAtPoint(event->position() + contentOffset());
    TableViewCell *cell = indexPath ? cellForRowAtIndexPath(*indexPath) : nullptr;
    if (!cell || (m_delegate && !m_delegate->shouldHighlightRowAtIndexPath(this, *indexPath))) {
        event->ignore();
        return;
    }
    cancelPress();
    m_pressed = indexPath;
    m_pressLook.start();
    event->accept();
}

void TableView::showPressedLook()
{
    m_pressLook.stop();
    if (TableViewCell *cell = m_pressed ? cellForRowAtIndexPath(*m_pressed) : nullptr)
        cell->setHighlighted(true);
}

void TableView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    // A tap shows its row pressed, however short.
    if (m_pressLook.isActive())
        showPressedLook();
    const IndexPath pressed = *m_pressed;
    m_pressed.reset();
    TableViewCell *cell = cellForRowAtIndexPath(pressed);
    if (!cell)
        return;
    // A released press leaves its look with its row.
    m_highlightedRows.insert(pressed, m_dataSource->itemIdentifierForRowAtIndexPath(this, pressed));
    cell->setHighlighted(false);
    if (indexPathForRowAtPoint(event->position() + contentOffset()) != pressed)
        return;
    const std::optional<IndexPath> previous = m_selected;
    if (previous && *previous != pressed) {
        m_selected.reset();
        if (TableViewCell *old = cellForRowAtIndexPath(*previous))
            old->setSelected(false);
        if (m_delegate)
            m_delegate->didDeselectRowAtIndexPath(this, *previous);
    }
    m_selected = pressed;
    cell->setSelected(true);
    if (m_delegate)
        m_delegate->didSelectRowAtIndexPath(this, pressed);
}

void TableView::cancelPress()
{
    m_pressLook.stop();
    if (!m_pressed)
        return;
    // A press that became a drag leaves its row as it found it: a row whose highlight was held
    // back keeps the look it had, and a highlighted one goes back to it.
    if (TableViewCell *cell = cellForRowAtIndexPath(*m_pressed); cell && cell->isHighlighted()) {
        cell->setHighlighted(false);
        cell->setWasHighlighted(m_highlightedRows.contains(*m_pressed));
    }
    m_pressed.reset();
}

} // namespace platform
