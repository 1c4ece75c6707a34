#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/IndexedScrollView.h"

#include <QHash>
#include <QMap>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace platform {

class CollectionReusableView;
class CollectionViewCell;
class CollectionViewDataSource;
class CollectionViewDelegate;
class CollectionViewFlowLayout;

// The device's collection view with a flow layout: items of sections from a data source, laid
// out by the layout, their cells (and the section headers the layout gives room to) made from
// classes registered under reuse identifiers, asked for as they come into view and kept for
// reuse once they leave it; a touch highlights an item and a tap selects it.
class CollectionView : public IndexedScrollView
{
    Q_OBJECT
public:
    using CellFactory = std::function<CollectionViewCell *(const QRectF &frame)>;
    using ViewFactory = std::function<CollectionReusableView *(const QRectF &frame)>;

    static const QString elementKindSectionHeader;
    static const QString elementKindSectionFooter;

    // The view keeps the layout.
    CollectionView(const QRectF &frame, CollectionViewFlowLayout *layout, QWidget *parent = nullptr);
    ~CollectionView() override;

    CollectionViewFlowLayout *collectionViewLayout() const { return m_layout.get(); }
    // Neither is owned; both must outlive the view or be cleared first.
    CollectionViewDataSource *dataSource() const { return m_dataSource; }
    void setDataSource(CollectionViewDataSource *dataSource);
    CollectionViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(CollectionViewDelegate *delegate);
    // The scroll callbacks stay reachable beside the rows' delegate.
    using ScrollView::setDelegate;

    // Cells of the class are made with their frame when none is spare.
    template<typename Cell>
    void registerClass(const QString &identifier)
    {
        registerCellFactory(identifier, [](const QRectF &frame) { return new Cell(frame); });
    }
    template<typename Supplementary>
    void registerClassForSupplementaryViewOfKind(const QString &kind, const QString &identifier)
    {
        registerViewFactory(kind, identifier, [](const QRectF &frame) { return new Supplementary(frame); });
    }
    void registerCellFactory(const QString &identifier, CellFactory factory);
    void registerViewFactory(const QString &kind, const QString &identifier, ViewFactory factory);

    // A spare cell of the identifier or a new one of its class, framed for the place; none
    // (and a warning) for an identifier nobody registered.
    CollectionViewCell *dequeueReusableCellWithReuseIdentifier(const QString &identifier, const IndexPath &indexPath);
    CollectionReusableView *dequeueReusableSupplementaryViewOfKind(const QString &kind, const QString &identifier,
                                                                   const IndexPath &indexPath);

    int numberOfSections();
    int numberOfItemsInSection(int section);
    // The item's cell while it is on screen, else none.
    CollectionViewCell *cellForItemAtIndexPath(const IndexPath &indexPath) const;
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell *cell) const;
    std::optional<IndexPath> indexPathForItemAtPoint(const QPointF &point);
    QList<CollectionViewCell *> visibleCells();
    QList<IndexPath> indexPathsForVisibleItems();
    // The header of a section while it is on screen.
    CollectionReusableView *headerForSection(int section) const;

    QList<IndexPath> indexPathsForSelectedItems() const;
    void selectItemAtIndexPath(const IndexPath &indexPath);
    void deselectItemAtIndexPath(const IndexPath &indexPath);

protected:
    void reload() override;
    void contentOffsetChanged() override;
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Supplementary
    {
        QString kind;
        int section;
        friend bool operator<(const Supplementary &a, const Supplementary &b)
        {
            return std::tie(a.kind, a.section) < std::tie(b.kind, b.section);
        }
    };

    // A spare view of the pool, or a new one from the factory; none without a factory.
    template<typename View>
    View *reuseOrMake(const QString &pool, const std::function<View *(const QRectF &)> &factory,
                      const QString &identifier, const QRectF &frame);
    void layoutVisibleItems();
    void layoutSupplementary(const QString &kind, int section, const QRectF &frame, const QRectF &visible);
    void recycle(CollectionReusableView *view, const QString &poolKey);
    void cancelPress();

    std::unique_ptr<CollectionViewFlowLayout> m_layout;
    CollectionViewDataSource *m_dataSource = nullptr;
    CollectionViewDelegate *m_delegate = nullptr;
    QHash<QString, CellFactory> m_cellFactories;
    QHash<QString, ViewFactory> m_viewFactories;
    QHash<QString, QList<QPointer<CollectionReusableView>>> m_reusable;
    QMap<IndexPath, QPointer<CollectionViewCell>> m_visible;
    QMap<Supplementary, QPointer<CollectionReusableView>> m_visibleSupplementary;
    std::optional<IndexPath> m_selected;
    std::optional<IndexPath> m_pressed;
    double m_laidOutWidth = -1;
    bool m_laying = false;
};

} // namespace platform
