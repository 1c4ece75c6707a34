#include "Finger.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "WindowedTest.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QTest>

#include <memory>

using namespace platform;

namespace {

class NameCell : public CollectionViewCell
{
public:
    explicit NameCell(const QRectF &frame)
        : CollectionViewCell(frame)
        , name(new Label(contentView()))
    {
    }
    Label *name;

protected:
    void layoutSubviews() override { name->setFrame(bounds()); }
};

class TitleHeader : public CollectionReusableView
{
public:
    using CollectionReusableView::CollectionReusableView;
};

struct Layout
{
    QSizeF itemSize;
    QMarginsF inset;
    double itemSpacing = 0;
    double lineSpacing = 0;
    QSizeF header;
    // A larger first item of each section, as the card list has.
    QSizeF firstItemSize;
};

// Items named "s-i", with the hooks of the delegate noted.
class Items : public CollectionViewDataSource, public CollectionViewDelegate
{
public:
    QList<int> counts;
    Layout layout;
    QStringList log;
    bool highlights = true;
    int headersAsked = 0;
    QHash<CollectionViewCell *, int> made;

    int numberOfSectionsInCollectionView(CollectionView *) override { return static_cast<int>(counts.size()); }
    int numberOfItemsInSection(CollectionView *, int section) override { return counts[section]; }
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *view, const IndexPath &indexPath) override
    {
        auto *cell = static_cast<NameCell *>(view->dequeueReusableCellWithReuseIdentifier(QStringLiteral("NameCell"), indexPath));
        made.insert(cell, made.value(cell) + 1);
        cell->name->setText(QStringLiteral("%1-%2").arg(indexPath.section).arg(indexPath.item()));
        return cell;
    }
    CollectionReusableView *viewForSupplementaryElementOfKind(CollectionView *view, const QString &kind,
                                                              const IndexPath &indexPath) override
    {
        ++headersAsked;
        return view->dequeueReusableSupplementaryViewOfKind(kind, QStringLiteral("TitleHeader"), indexPath);
    }

    QSizeF sizeForItemAtIndexPath(CollectionView *, CollectionViewFlowLayout *, const IndexPath &indexPath) override
    {
        return indexPath.item() == 0 && !layout.firstItemSize.isEmpty() ? layout.firstItemSize : layout.itemSize;
    }
    QMarginsF insetForSectionAtIndex(CollectionView *, CollectionViewFlowLayout *, int) override { return layout.inset; }
    double minimumLineSpacingForSectionAtIndex(CollectionView *, CollectionViewFlowLayout *, int) override
    {
        return layout.lineSpacing;
    }
    double minimumInteritemSpacingForSectionAtIndex(CollectionView *, CollectionViewFlowLayout *, int) override
    {
        return layout.itemSpacing;
    }
    QSizeF referenceSizeForHeaderInSection(CollectionView *, CollectionViewFlowLayout *, int) override { return layout.header; }

    bool shouldHighlightItemAtIndexPath(CollectionView *, const IndexPath &) override { return highlights; }
    void didHighlightItemAtIndexPath(CollectionView *, const IndexPath &indexPath) override
    {
        log.append(QStringLiteral("highlight %1").arg(indexPath.item()));
    }
    void didUnhighlightItemAtIndexPath(CollectionView *, const IndexPath &indexPath) override
    {
        log.append(QStringLiteral("unhighlight %1").arg(indexPath.item()));
    }
    void didSelectItemAtIndexPath(CollectionView *, const IndexPath &indexPath) override
    {
        log.append(QStringLiteral("select %1").arg(indexPath.item()));
    }
};

} // namespace

Q_DECLARE_METATYPE(Layout)

class CollectionViewTest : public WindowedTest
{
    Q_OBJECT

private:
    Items m_items;

    CollectionView *showGrid(const QList<int> &counts, const Layout &layout, double height = 504)
    {
        m_items = Items();
        m_items.counts = counts;
        m_items.layout = layout;
        auto *grid = new CollectionView(QRectF(0, 64, 320, height), new CollectionViewFlowLayout);
        grid->registerClass<NameCell>(QStringLiteral("NameCell"));
        grid->registerClassForSupplementaryViewOfKind<TitleHeader>(CollectionView::elementKindSectionHeader,
                                                                   QStringLiteral("TitleHeader"));
        grid->setDataSource(&m_items);
        grid->setDelegate(&m_items);
        m_root->addSubview(grid);
        return grid;
    }

private slots:
    void theFlowLayoutPlacesItemsInLines_data()
    {
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<Layout>("layout");
        QTest::addColumn<QList<IndexPath>>("items");
        QTest::addColumn<QList<QRectF>>("frames");
        QTest::addColumn<double>("contentHeight");

        const double menuWidth = (280.0 - 42 - 42) / 3;
        QTest::newRow("home menu: three to a line, the lone last item centred")
            << QList<int>{7} << Layout{QSizeF(menuWidth, 80), QMarginsF(21, 20, 21, 0), 21, 20, {}, {}}
            << QList<IndexPath>{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 6}}
            << QList<QRectF>{QRectF(21, 20, menuWidth, 80), QRectF(21 + menuWidth + 41, 20, menuWidth, 80),
                             QRectF(299 - menuWidth, 20, menuWidth, 80), QRectF(21, 120, menuWidth, 80),
                             QRectF(160 - menuWidth / 2, 220, menuWidth, 80)}
            << 300.0;
        QTest::newRow("card list: header, a tall first item, no spacing")
            << QList<int>{3, 2} << Layout{QSizeF(306, 90), {}, 0, 0, QSizeF(320, 50), QSizeF(306, 170)}
            << QList<IndexPath>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}}
            << QList<QRectF>{QRectF(7, 50, 306, 170), QRectF(7, 220, 306, 90), QRectF(7, 310, 306, 90),
                             QRectF(7, 450, 306, 170), QRectF(7, 620, 306, 90)}
            << 710.0;
        QTest::newRow("tiles: two to a line, spread to the insets")
            << QList<int>{3} << Layout{QSizeF(145, 60), QMarginsF(10, 10, 10, 10), 10, 10, {}, {}}
            << QList<IndexPath>{{0, 0}, {0, 1}, {0, 2}}
            << QList<QRectF>{QRectF(10, 10, 145, 60), QRectF(165, 10, 145, 60), QRectF(87.5, 80, 145, 60)}
            << 150.0;
    }

    void theFlowLayoutPlacesItemsInLines()
    {
        QFETCH(QList<int>, counts);
        QFETCH(Layout, layout);
        QFETCH(QList<IndexPath>, items);
        QFETCH(QList<QRectF>, frames);
        QFETCH(double, contentHeight);
        CollectionView *grid = showGrid(counts, layout, 1000);
        QVERIFY(Touch::waitFor([&] { return !grid->visibleCells().isEmpty(); }));
        for (int i = 0; i < items.size(); ++i) {
            const QRectF frame = grid->collectionViewLayout()->frameForItem(items[i]);
            QVERIFY2(qAbs(frame.x() - frames[i].x()) < 0.01 && frame.y() == frames[i].y() && frame.size() == frames[i].size(),
                     qPrintable(QStringLiteral("item %1-%2").arg(items[i].section).arg(items[i].item())));
            QCOMPARE(grid->cellForItemAtIndexPath(items[i])->frame().topLeft().toPoint(), frames[i].topLeft().toPoint());
        }
        QCOMPARE(grid->contentSize().height(), contentHeight);
        // Headers are asked for only where the layout gives them room.
        QCOMPARE(m_items.headersAsked, layout.header.isEmpty() ? 0 : static_cast<int>(counts.size()));
        if (!layout.header.isEmpty()) {
            QCOMPARE(grid->headerForSection(1)->frame(), QRectF(0, 400, 320, 50));
            QCOMPARE(grid->headerForSection(1)->reuseIdentifier(), QStringLiteral("TitleHeader"));
        }
    }

    void cellsAreMadeAsItemsComeIntoViewAndReused()
    {
        CollectionView *grid = showGrid({100}, Layout{QSizeF(100, 100), {}, 10, 10, {}, {}});
        QVERIFY(Touch::waitFor([&] { return !grid->visibleCells().isEmpty(); }));
        QVERIFY(!grid->cellForItemAtIndexPath(IndexPath::forItem(60, 0)));
        int mostInView = 0;
        for (double y = 0; y <= grid->maximumContentOffset().y(); y += 45) {
            grid->setContentOffset(QPointF(0, y));
            const QRectF visible(grid->contentOffset(), grid->bounds().size());
            const QList<IndexPath> expected = grid->collectionViewLayout()->indexPathsForItemsInRect(visible);
            QCOMPARE(grid->indexPathsForVisibleItems(), expected);
            mostInView = qMax(mostInView, static_cast<int>(expected.size()));
        }
        QCOMPARE(static_cast<NameCell *>(grid->cellForItemAtIndexPath(IndexPath::forItem(99, 0)))->name->text(),
                 QStringLiteral("0-99"));
        QVERIFY2(m_items.made.size() <= mostInView + 3, qPrintable(QString::number(m_items.made.size())));
        QVERIFY(grid->visibleCells().first()->reuseIdentifier() == QStringLiteral("NameCell"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no cell class registered"));
        QVERIFY(!grid->dequeueReusableCellWithReuseIdentifier(QStringLiteral("Product3Cell"), IndexPath::forItem(0, 0)));
    }

    void aTouchHighlightsAndATapSelects_data()
    {
        QTest::addColumn<bool>("highlights");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("highlighting item") << true << QStringList{"highlight 4", "unhighlight 4", "select 4"};
        QTest::newRow("item that may not highlight") << false << QStringList{};
    }

    void aTouchHighlightsAndATapSelects()
    {
        QFETCH(bool, highlights);
        QFETCH(QStringList, log);
        CollectionView *grid = showGrid({9}, Layout{QSizeF(90, 90), QMarginsF(10, 10, 10, 10), 10, 10, {}, {}});
        m_items.highlights = highlights;
        QVERIFY(Touch::waitFor([&] { return grid->cellForItemAtIndexPath(IndexPath::forItem(4, 0)); }));
        auto *cell = static_cast<NameCell *>(grid->cellForItemAtIndexPath(IndexPath::forItem(4, 0)));
        auto *look = new View;
        look->setBackgroundColor(QColor(198, 198, 198));
        cell->setSelectedBackgroundView(look);
        Finger::press(cell->name, QPoint(10, 10));
        QCOMPARE(cell->isHighlighted(), highlights);
        QCOMPARE(look->isVisible(), highlights);
        Finger::lift(cell->name, QPoint(10, 10));
        QCOMPARE(m_items.log, log);
        QCOMPARE(cell->isSelected(), highlights);
        QCOMPARE(grid->indexPathsForSelectedItems().size(), highlights ? 1 : 0);
    }

    void aShortGridStillBouncesVertically()
    {
        CollectionView *grid = showGrid({3}, Layout{QSizeF(90, 90), {}, 10, 10, {}, {}});
        grid->setAlwaysBounceVertical(true);
        QList<double> offsets;
        QObject listening;
        connect(grid, &ScrollView::didScroll, &listening, [&] { offsets.append(grid->contentOffset().y()); });
        Finger::drag(grid, QPoint(160, 300), QPoint(160, 400), 8, 16, 100);
        QVERIFY(!offsets.isEmpty());
        QVERIFY(*std::min_element(offsets.cbegin(), offsets.cend()) < -20);
        QTRY_COMPARE(grid->contentOffset().y(), 0.0);

        // Without the switch a grid that fits does not move.
        grid->setAlwaysBounceVertical(false);
        offsets.clear();
        Finger::drag(grid, QPoint(160, 300), QPoint(160, 400), 8, 16, 100);
        QVERIFY(offsets.isEmpty());
    }
};

PORTAL_TEST(CollectionViewTest)
#include "CollectionViewTest.moc"
