#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/IndexedScrollView.h"
#include "platform/ui/TableViewCell.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QTimer>

#include <optional>

namespace platform {

class TableViewDataSource;
class TableViewDelegate;

// The device's plain table: sections of rows from a data source, row heights from the
// delegate, cells asked for only as their rows come into view and kept for reuse by
// identifier once they leave it, a header and a footer view around the rows, one selected row,
// and rows inserted or deleted with an animation.
class TableView : public IndexedScrollView
{
    Q_OBJECT
public:
    enum class SeparatorStyle { None, SingleLine };
    enum class RowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
    enum class ScrollPosition { None, Top, Middle, Bottom };

    explicit TableView(QWidget *parent = nullptr);
    explicit TableView(const QRectF &frame, QWidget *parent = nullptr);

    // Neither is owned; both must outlive the table or be cleared first.
    TableViewDataSource *dataSource() const { return m_dataSource; }
    void setDataSource(TableViewDataSource *dataSource);
    TableViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(TableViewDelegate *delegate);
    // The scroll callbacks stay reachable beside the rows' delegate.
    using ScrollView::setDelegate;

    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height) { m_rowHeight = height; }
    SeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(SeparatorStyle style);
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor &color);
    // Where the separators start from the row's left edge: the device's inset by default.
    double separatorLeftInset() const { return m_separatorLeftInset; }
    void setSeparatorLeftInset(double inset);
    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }

    // Laid above the first section and below the last, at their own heights and the table's
    // width; a replaced view is hidden and stays with the table. A new header moves the rows, so
    // they load again; a new footer only changes the room below them, and the rows keep their
    // cells, as on the device.
    QWidget *tableHeaderView() const { return m_tableHeaderView; }
    void setTableHeaderView(QWidget *view);
    QWidget *tableFooterView() const { return m_tableFooterView; }
    void setTableFooterView(QWidget *view);
    // Lies behind the rows over the table's whole frame and stays put while they scroll; a
    // replaced one goes.
    QWidget *backgroundView() const { return m_backgroundView; }
    void setBackgroundView(QWidget *view);

    // A cell of the identifier that left the screen, ready for another row; none when there is
    // none to spare.
    TableViewCell *dequeueReusableCellWithIdentifier(const QString &identifier);

    int numberOfSections();
    int numberOfRowsInSection(int section);
    // The row's cell while the row is on screen, else none.
    TableViewCell *cellForRowAtIndexPath(const IndexPath &indexPath);
    std::optional<IndexPath> indexPathForCell(const TableViewCell *cell) const;
    // At a point of the content.
    std::optional<IndexPath> indexPathForRowAtPoint(const QPointF &point);
    QList<TableViewCell *> visibleCells();
    QList<IndexPath> indexPathsForVisibleRows();
    // In content coordinates.
    QRectF rectForRowAtIndexPath(const IndexPath &indexPath);

    // The data source has already changed; the table follows it with the animation.
    void insertRowsAtIndexPaths(const QList<IndexPath> &indexPaths, RowAnimation animation);
    void deleteRowsAtIndexPaths(const QList<IndexPath> &indexPaths, RowAnimation animation);
    void scrollToRowAtIndexPath(const IndexPath &indexPath, ScrollPosition position, bool animated);

    std::optional<IndexPath> indexPathForSelectedRow() const { return m_selected; }
    // Neither tells the delegate, as on the device.
    void selectRowAtIndexPath(const IndexPath &indexPath, bool animated, ScrollPosition position);
    void deselectRowAtIndexPath(const IndexPath &indexPath, bool animated);

    static constexpr double defaultRowHeight = 44;
    static constexpr double rowAnimationSeconds = 0.3;

protected:
    void reload() override;
    void contentOffsetChanged() override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Section
    {
        double headerY = 0;
        double headerHeight = 0;
        QPointer<QWidget> header;
        QList<double> rowY;
        QList<double> rowHeights;
        double footerY = 0;
        double footerHeight = 0;
        QPointer<QWidget> footer;
    };

    void replaceTableView(QPointer<QWidget> &slot, QWidget *view);
    void rebuildLayout();
    void layoutSupplementaryViews();
    void layoutVisibleRows();
    void placeCell(TableViewCell *cell, const IndexPath &indexPath);
    void recycle(TableViewCell *cell);
    void applyRowChanges(const QList<IndexPath> &deleted, const QList<IndexPath> &inserted, RowAnimation animation);
    void animateOut(TableViewCell *cell, RowAnimation animation);
    void animateIn(TableViewCell *cell, RowAnimation animation);
    void cancelPress();
    void showPressedLook();
    void followHighlightedRows();
    bool isValid(const IndexPath &indexPath) const;

    TableViewDataSource *m_dataSource = nullptr;
    TableViewDelegate *m_delegate = nullptr;
    double m_rowHeight = defaultRowHeight;
    SeparatorStyle m_separatorStyle = SeparatorStyle::SingleLine;
    QColor m_separatorColor = QColor(200, 199, 204);
    double m_separatorLeftInset = TableViewCell::defaultSeparatorLeftInset;
    bool m_allowsSelection = true;
    QPointer<QWidget> m_tableHeaderView;
    QPointer<QWidget> m_tableFooterView;
    QPointer<QWidget> m_backgroundView;
    QList<Section> m_sections;
    double m_contentHeight = 0;
    bool m_laying = false;
    QMap<IndexPath, QPointer<TableViewCell>> m_visible;
    QHash<QString, QList<QPointer<TableViewCell>>> m_reusable;
    std::optional<IndexPath> m_selected;
    std::optional<IndexPath> m_pressed;
    // The rows a released press has highlighted since they were loaded, each with the id of its
    // item when the data source names one: their look is theirs, not their cells'.
    QHash<IndexPath, std::optional<QString>> m_highlightedRows;
    // Holds a pressed row's highlight back until the press has stayed a tap for a moment.
    QTimer m_pressLook;
};

} // namespace platform
