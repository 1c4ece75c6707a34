/*
 * Exercises a table view from data to pixels: which rows it asks for, how it reuses cells, and how
 * it handles taps, row changes, scrolling, header and footer. A recording object acts as both data
 * source and delegate, and its cells report highlight and selection calls into the same object's
 * lists for the tests to compare. A helper resets that recorder and puts a 320 by 568 table into
 * the window. A smaller data source with text-fitted cells serves the checks of reused layout and
 * of gaps between rows. Tests that change rows edit the data first and tell the table second.
 */
#include "Finger.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "WindowedTest.h"

#include "platform/ui/DeviceWindow.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

#include <QDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace platform;

namespace {

// A row takes its kind by its number modulo 3, so row 4 uses the second entry. Neighbouring rows
// therefore differ in kind, and a cell reused across kinds shows up as an error.
const QStringList identifiers = {"kOnlyTitleCell_1", "kTitleTimeSourceCell_2", "kOnePicLeftCell_4"};

// A row cell that notes the table's highlight and selection hooks.
class RowCell : public TableViewCell
{
public:
    // hooks is the list of the Rows object that makes the cell; the cell only borrows it, so that
    // object must still exist whenever the cell is highlighted or selected.
    RowCell(const QString &identifier, QStringList *hooks)
        : TableViewCell(Style::Default, identifier)
        , m_hooks(hooks)
    {
    }

    void setHighlighted(bool highlighted, bool animated) override
    {
        // Repeated calls are noted too, unlike for selection, so an expected list also proves that
        // no needless highlight call was made.
        m_hooks->append(highlighted ? "highlight" : "unhighlight");
        TableViewCell::setHighlighted(highlighted, animated);
    }
    void setSelected(bool selected, bool animated) override
    {
        // The comparison has to come before the base call, which brings isSelected() up to date;
        // afterwards the two would agree and nothing would be noted.
        if (selected != isSelected())
            m_hooks->append(selected ? "select" : "deselect");
        TableViewCell::setSelected(selected, animated);
    }

private:
    QStringList *m_hooks;
};

// A list of titled rows in three cell kinds, noting everything the table asks.
class Rows : public TableViewDataSource, public TableViewDelegate
{
public:
    QStringList titles;
    // False gives 44 points to each row, true gives 50, 70 and 90 in turn.
    bool mixedHeights = false;
    // Whether the rows name their items (by their titles).
    bool namesItems = false;
    QStringList log;
    QStringList hooks;
    QList<int> selected;
    QList<int> deselected;
    QHash<QString, int> made;
    int askedOutOfView = 0;
    int wrongKind = 0;

    static QString identifierOf(int row) { return identifiers[row % 3]; }

    int numberOfRowsInSection(TableView *, int) override { return static_cast<int>(titles.size()); }

    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath) override
    {
        log.append(QStringLiteral("cell %1").arg(indexPath.row));
        // The visible rectangle in content coordinates. At offset 0 with 44-point rows and a
        // height of 568, row 12 (528 to 572) is in view and row 13 is not; a row that only touches
        // the edge does not intersect.
        const QRectF visible(table->contentOffset(), table->bounds().size());
        if (!table->rectForRowAtIndexPath(indexPath).intersects(visible))
            ++askedOutOfView;
        const QString identifier = identifierOf(indexPath.row);
        TableViewCell *cell = table->dequeueReusableCellWithIdentifier(identifier);
        // A null answer means there is no spare cell of this kind, and only then is one built. The
        // text is set on both paths, since a reused cell still carries another row's title.
        if (!cell) {
            cell = new RowCell(identifier, &hooks);
            ++made[identifier];
        } else if (cell->reuseIdentifier() != identifier) {
            ++wrongKind;
        }
        cell->textLabel()->setText(titles[indexPath.row]);
        return cell;
    }

    std::optional<QString> itemIdentifierForRowAtIndexPath(TableView *, const IndexPath &indexPath) override
    {
        // An empty optional tells the table that the row has no name of its own, and a press is
        // then kept by the row's place.
        return namesItems ? std::optional<QString>(titles[indexPath.row]) : std::nullopt;
    }

    double heightForRowAtIndexPath(TableView *, const IndexPath &indexPath) override
    {
        log.append(QStringLiteral("height %1").arg(indexPath.row));
        return mixedHeights ? 50 + 20 * (indexPath.row % 3) : 44;
    }

    void didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath) override { selected.append(indexPath.row); }
    void didDeselectRowAtIndexPath(TableView *, const IndexPath &indexPath) override { deselected.append(indexPath.row); }

    // Numbers start at 0, so a title's number is the row's index until the list is changed.
    static QStringList numbered(int count)
    {
        QStringList list;
        for (int i = 0; i < count; ++i)
            list.append(QStringLiteral("第%1行").arg(i));
        return list;
    }
};

// A cell whose wrapping label takes the height of its own text at each layout, as list cells
// place their titles.
class FittedCell : public TableViewCell
{
public:
    FittedCell()
        : TableViewCell(Style::Default, QStringLiteral("fitted"))
        , label(new Label(contentView()))
    {
        label->setNumberOfLines(0);
    }

    Label *label;

protected:
    void layoutSubviews() override
    {
        TableViewCell::layoutSubviews();
        // The height is taken from the text at layout time, so a new text without a new layout
        // would keep the old frame; the test of reused cells depends on this.
        label->setFrame(10, 10, 200, label->sizeThatFits(200).height());
    }
};

// Rows of one height showing the texts in fitted cells.
class FittedRows : public TableViewDataSource, public TableViewDelegate
{
public:
    QStringList texts;
    double height = 80;

    int numberOfRowsInSection(TableView *, int) override { return static_cast<int>(texts.size()); }

    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath) override
    {
        auto *cell = static_cast<FittedCell *>(table->dequeueReusableCellWithIdentifier(QStringLiteral("fitted")));
        if (!cell)
            cell = new FittedCell;
        cell->label->setText(texts[indexPath.row]);
        return cell;
    }

    double heightForRowAtIndexPath(TableView *, const IndexPath &) override { return height; }
};

// Reads the titles from the cells rather than from the data source, so comparing the result with
// the data shows what is on screen. The paths come from the visible rows, for which a cell is
// expected to exist.
QStringList shownTitles(TableView *table)
{
    QStringList titles;
    for (const IndexPath &path : table->indexPathsForVisibleRows())
        titles.append(table->cellForRowAtIndexPath(path)->textLabel()->text());
    return titles;
}

} // namespace

class TableViewTest : public WindowedTest
{
    Q_OBJECT

private:
    // Tables and cells are given addresses inside this member, so it is assigned over for the next
    // table rather than allocated anew.
    Rows m_rows;

    TableView *showTable(int rowCount, bool mixedHeights = false)
    {
        // Assigning a fresh value clears the records and also resets namesItems, so a test sets
        // such options after this call. The address stays the same.
        m_rows = Rows();
        m_rows.titles = Rows::numbered(rowCount);
        m_rows.mixedHeights = mixedHeights;
        auto *table = new TableView(QRectF(0, 0, 320, 568));
        table->setDataSource(&m_rows);
        table->setDelegate(&m_rows);
        m_root->addSubview(table);
        return table;
    }

    // Every row that meets the visible rectangle has its cell, and no other row has one.
    static bool cellsMatchTheView(TableView *table)
    {
        const QRectF visible(table->contentOffset(), table->bounds().size());
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            const IndexPath path = IndexPath::forRow(row, 0);
            const bool inView = table->rectForRowAtIndexPath(path).intersects(visible);
            TableViewCell *cell = table->cellForRowAtIndexPath(path);
            // One comparison catches both errors: a row in view without a cell, and a cell kept
            // for a row out of view.
            if (inView != (cell != nullptr))
                return false;
            if (cell && (cell->reuseIdentifier() != Rows::identifierOf(row) || !cell->isVisible()))
                return false;
        }
        return true;
    }

private slots:
    void onlyRowsInViewAreAskedForAndCellsAreReused_data()
    {
        QTest::addColumn<bool>("mixedHeights");
        QTest::newRow("rows of 44 points") << false;
        QTest::newRow("rows of 50, 70 and 90 points") << true;
    }

    void onlyRowsInViewAreAskedForAndCellsAreReused()
    {
        QFETCH(bool, mixedHeights);
        TableView *table = showTable(200, mixedHeights);
        QVERIFY(Touch::waitFor([&] { return !table->visibleCells().isEmpty(); }));
        // Every height comes before the first cell.
        const qsizetype firstCell = m_rows.log.indexOf(QRegularExpression("cell \\d+"));
        // The log up to the first cell request must hold exactly 200 entries, one height for each
        // row.
        QCOMPARE(m_rows.log.mid(0, firstCell).size(), 200);
        QVERIFY(cellsMatchTheView(table));
        QVERIFY(!table->cellForRowAtIndexPath(IndexPath::forRow(150, 0)));

        int mostInView = 0;
        const double end = table->maximumContentOffset().y();
        // Steps of 37 are shorter than the lowest row, so no row is jumped over, and they do not
        // divide 44, so the edges of the view cut the rows at changing points.
        for (double y = 0; y <= end; y += 37) {
            table->setContentOffset(QPointF(0, y));
            QVERIFY2(cellsMatchTheView(table), qPrintable(QStringLiteral("offset %1").arg(y)));
            mostInView = qMax(mostInView, static_cast<int>(table->visibleCells().size()));
        }
        // The loop can stop short of the end: with 44-point rows the end is 200 * 44 - 568 = 8232
        // and the last step is 8214.
        table->setContentOffset(QPointF(0, end));
        QVERIFY(table->cellForRowAtIndexPath(IndexPath::forRow(199, 0)));
        QCOMPARE(table->cellForRowAtIndexPath(IndexPath::forRow(199, 0))->textLabel()->text(), QStringLiteral("第199行"));
        QVERIFY(!table->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
        QCOMPARE(m_rows.askedOutOfView, 0);
        QCOMPARE(m_rows.wrongKind, 0);
        int made = 0;
        for (const QString &identifier : identifiers) {
            QVERIFY(m_rows.made.value(identifier) > 0);
            made += m_rows.made.value(identifier);
        }
        // Scrolling through 200 rows makes hardly more cells than fit on the screen at once.
        QVERIFY2(made <= mostInView + 3, qPrintable(QStringLiteral("%1 cells made, %2 in view").arg(made).arg(mostInView)));

        // A finger moves the rows too, and what comes into view is asked for.
        table->setContentOffset(QPointF(0, 0));
        m_rows.log.clear();
        Finger::drag(table, QPoint(160, 500), QPoint(160, 200), 10, 16, 150);
        QVERIFY(Touch::waitFor([&] { return !table->isDecelerating(); }));
        // The finger travels 300 points up, so the rows have to end past 250 once the movement has
        // settled.
        QVERIFY(table->contentOffset().y() > 250);
        QVERIFY(!m_rows.log.isEmpty());
        QVERIFY(cellsMatchTheView(table));
        QCOMPARE(m_rows.askedOutOfView, 0);
    }

    void aTapHighlightsThenSelectsAndTellsTheDelegate()
    {
        TableView *table = showTable(10);
        QVERIFY(Touch::waitFor([&] { return table->cellForRowAtIndexPath(IndexPath::forRow(2, 0)); }));
        TableViewCell *second = table->cellForRowAtIndexPath(IndexPath::forRow(2, 0));
        m_rows.hooks.clear();
        Touch::tap(second->textLabel());
        // The list must match in order and length: the highlight is taken back before the row is
        // selected.
        QCOMPARE(m_rows.hooks, QStringList({"highlight", "unhighlight", "select"}));
        QCOMPARE(m_rows.selected, QList<int>({2}));
        QCOMPARE(table->indexPathForSelectedRow(), IndexPath::forRow(2, 0));
        QVERIFY(second->selectedBackgroundView()->isVisible());

        Touch::tap(table->cellForRowAtIndexPath(IndexPath::forRow(3, 0)));
        // Selecting by tap replaces the earlier selection and reports it to the delegate, in
        // contrast to the direct call to deselect below.
        QCOMPARE(m_rows.deselected, QList<int>({2}));
        QCOMPARE(m_rows.selected, QList<int>({2, 3}));
        QVERIFY(!second->isSelected());

        // Deselecting with animation fades the selection out and tells the delegate nothing.
        TableViewCell *third = table->cellForRowAtIndexPath(IndexPath::forRow(3, 0));
        table->deselectRowAtIndexPath(IndexPath::forRow(3, 0), true);
        QVERIFY(!third->isSelected());
        QVERIFY(!table->indexPathForSelectedRow());
        // The state changes at once while the selection background is still showing; only its
        // disappearance is waited for.
        QVERIFY(third->selectedBackgroundView()->isVisible());
        QTRY_VERIFY(!third->selectedBackgroundView()->isVisible());
        QCOMPARE(m_rows.deselected, QList<int>({2}));

        // A press held still shows its row pressed before it ends.
        m_rows.hooks.clear();
        TableViewCell *fifth = table->cellForRowAtIndexPath(IndexPath::forRow(5, 0));
        Finger::press(fifth, QPoint(100, 20));
        QTRY_VERIFY(fifth->isHighlighted());
        Finger::lift(fifth, QPoint(100, 20));
        // No deselect is noted, because row 3 was already deselected above.
        QCOMPARE(m_rows.hooks, QStringList({"highlight", "unhighlight", "select"}));

        // A drag that starts on a row scrolls, selects nothing and never shows the row pressed.
        m_rows.hooks.clear();
        Finger::drag(table->cellForRowAtIndexPath(IndexPath::forRow(6, 0)), QPoint(100, 20), QPoint(100, -100), 8, 16, 100);
        QVERIFY(m_rows.hooks.isEmpty());
        QCOMPARE(m_rows.selected, QList<int>({2, 3, 5}));
    }

    // That a row was pressed belongs to the row: whichever cell the table gives it after a
    // scroll, a reload or rows coming and going above it knows, and the cells of other rows,
    // the pressed row's old cell among them, do not. Rows that name their items keep it with
    // the item when a reload of changed rows moves it; rows that do not keep it at their place.
    void aPressedRowStaysPressedWhateverCellShowsIt_data()
    {
        QTest::addColumn<QString>("then");
        QTest::addColumn<bool>("namesItems");
        QTest::addColumn<QString>("pressedAfter");
        const QString pressed = QStringLiteral("第3行");
        QTest::newRow("scrolled away and back") << "scroll" << false << pressed;
        QTest::newRow("reloaded") << "reload" << false << pressed;
        QTest::newRow("a row inserted above it") << "insert" << false << pressed;
        QTest::newRow("a row deleted above it") << "delete" << false << pressed;
        QTest::newRow("items named, scrolled away and back") << "scroll" << true << pressed;
        QTest::newRow("items named, reloaded") << "reload" << true << pressed;
        QTest::newRow("items named, a row inserted above it") << "insert" << true << pressed;
        QTest::newRow("items named, reloaded with a row added above it") << "reload after adding" << true << pressed;
        QTest::newRow("items named, reloaded with a row gone above it") << "reload after removing" << true << pressed;
        // This case runs with 10 rows, where a reversal takes the pressed row from index 3 to 6.
        // With 40 it would go to 36, 1584 points down and out of the 568-point view.
        QTest::newRow("items named, reloaded reversed") << "reload reversed" << true << pressed;
        QTest::newRow("items named, reloaded without it") << "reload without it" << true << "";
        // Without names the press stays at index 3. Adding a title at the front moves each old
        // title down by one, so index 3 now shows 第2行.
        QTest::newRow("reloaded with a row added above it") << "reload after adding" << false << "第2行";
    }

    void aPressedRowStaysPressedWhateverCellShowsIt()
    {
        QFETCH(QString, then);
        QFETCH(bool, namesItems);
        QFETCH(QString, pressedAfter);
        // Reversed, the pressed row stays on the first screen.
        TableView *table = showTable(then == QLatin1String("reload reversed") ? 10 : 40);
        // Has to follow showTable(), which replaces the whole of m_rows, this flag included.
        m_rows.namesItems = namesItems;
        QVERIFY(Touch::waitFor([&] { return table->cellForRowAtIndexPath(IndexPath::forRow(3, 0)); }));
        Touch::tap(table->cellForRowAtIndexPath(IndexPath::forRow(3, 0)));
        // The rows on screen whose cells know they were pressed, and the pressed one when shown.
        const auto pressedRows = [table] {
            QStringList pressed;
            for (TableViewCell *cell : table->visibleCells()) {
                if (cell->wasHighlighted())
                    pressed << cell->textLabel()->text();
            }
            return pressed;
        };
        const auto pressedShown = [table, this] {
            // Gives an empty list while the pressed row has no cell. It is used only in the scroll
            // case, where the titles are unchanged and the search is sure to succeed.
            TableViewCell *cell = table->cellForRowAtIndexPath(IndexPath::forRow(int(m_rows.titles.indexOf(QStringLiteral("第3行"))), 0));
            return cell ? QStringList{cell->textLabel()->text()} : QStringList();
        };
        if (then == QLatin1String("scroll")) {
            // With 40 rows the end is 1192, so the stops at 298, 596 and 1192 put row 3 (132 to
            // 176) out of view, and those at 30 and 0 bring it back.
            const double end = table->maximumContentOffset().y();
            for (double y : {end / 4, end / 2, end, end / 2, end / 4, 30.0, 0.0}) {
                table->setContentOffset(QPointF(0, y));
                QVERIFY2(pressedRows() == pressedShown(), qPrintable(QStringLiteral("at %1: %2").arg(y).arg(pressedRows().join(' '))));
            }
        } else if (then == QLatin1String("insert")) {
            // The titles change before the table is told, because the table reads its new row
            // count from them.
            m_rows.titles.insert(1, QStringLiteral("新行"));
            table->insertRowsAtIndexPaths({IndexPath::forRow(1, 0)}, TableView::RowAnimation::None);
        } else if (then == QLatin1String("delete")) {
            m_rows.titles.removeAt(1);
            table->deleteRowsAtIndexPaths({IndexPath::forRow(1, 0)}, TableView::RowAnimation::None);
        } else if (then == QLatin1String("reload after adding")) {
            m_rows.titles.insert(0, QStringLiteral("新行"));
        } else if (then == QLatin1String("reload after removing")) {
            m_rows.titles.removeAt(1);
        } else if (then == QLatin1String("reload reversed")) {
            std::reverse(m_rows.titles.begin(), m_rows.titles.end());
        } else if (then == QLatin1String("reload without it")) {
            m_rows.titles.removeAt(3);
        }
        // Every row takes a cell again.
        table->reloadData();
        QCOMPARE(pressedRows(), pressedAfter.isEmpty() ? QStringList() : QStringList{pressedAfter});
        // And keeps it as it scrolls.
        table->setContentOffset(QPointF(0, table->maximumContentOffset().y()));
        table->setContentOffset(QPointF(0, 0));
        QCOMPARE(pressedRows(), pressedAfter.isEmpty() ? QStringList() : QStringList{pressedAfter});
    }

    void rowChangesFollowTheDataSource_data()
    {
        QTest::addColumn<QList<int>>("deleted");
        QTest::addColumn<QList<int>>("inserted");
        QTest::addColumn<int>("animation");
        using A = TableView::RowAnimation;
        QTest::newRow("delete one, sliding left") << QList<int>{1} << QList<int>{} << int(A::Left);
        QTest::newRow("delete two, fading") << QList<int>{0, 2} << QList<int>{} << int(A::Fade);
        QTest::newRow("insert one at once") << QList<int>{} << QList<int>{1} << int(A::None);
        // Inserted numbers are places in the finished list: six rows plus two make eight, so 7 is
        // the last.
        QTest::newRow("insert first and last, from the right") << QList<int>{} << QList<int>{0, 7} << int(A::Right);
    }

    void rowChangesFollowTheDataSource()
    {
        QFETCH(QList<int>, deleted);
        QFETCH(QList<int>, inserted);
        QFETCH(int, animation);
        TableView *table = showTable(6);
        QVERIFY(Touch::waitFor([&] { return table->visibleCells().size() == 6; }));
        QList<TableViewCell *> leaving;
        // Collected before the change, since afterwards the table gives other cells, or none, for
        // these numbers.
        for (int row : deleted)
            leaving.append(table->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
        table->selectRowAtIndexPath(IndexPath::forRow(4, 0), false, TableView::ScrollPosition::None);
        // Deleted numbers count in the old list, so they are taken from the back: with {0, 2},
        // removing 0 first would make number 2 point at 第3行.
        for (auto it = deleted.crbegin(); it != deleted.crend(); ++it)
            m_rows.titles.removeAt(*it);
        // Inserted numbers are taken forwards, each one valid once those before it are in.
        for (int row : inserted)
            m_rows.titles.insert(row, QStringLiteral("新行%1").arg(row));
        QList<IndexPath> paths;
        for (int row : deleted.isEmpty() ? inserted : deleted)
            paths.append(IndexPath::forRow(row, 0));
        if (deleted.isEmpty())
            table->insertRowsAtIndexPaths(paths, TableView::RowAnimation(animation));
        else
            table->deleteRowsAtIndexPaths(paths, TableView::RowAnimation(animation));

        // Compared without waiting: the rows must follow the data at once, even while an animation
        // still moves the cells. Up to 8 rows of 44 fit in 568 points, so the visible titles are
        // the full list.
        QCOMPARE(shownTitles(table), m_rows.titles);
        // The selection moves with its row.
        const int selectedRow = static_cast<int>(m_rows.titles.indexOf(QStringLiteral("第4行")));
        // For deleted {0, 2} the selected title goes from index 4 to 2, for inserted {0, 7} from 4
        // to 5.
        QCOMPARE(table->indexPathForSelectedRow(), IndexPath::forRow(selectedRow, 0));
        QTRY_VERIFY(std::all_of(leaving.cbegin(), leaving.cend(), [](TableViewCell *cell) { return !cell->isVisible(); }));
        for (const IndexPath &path : table->indexPathsForVisibleRows())
            QTRY_COMPARE(table->cellForRowAtIndexPath(path)->frame(), table->rectForRowAtIndexPath(path));
        QCOMPARE(table->contentSize().height(), 44.0 * m_rows.titles.size());
    }

    void scrollToARowPlacesIt_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("position");
        QTest::addColumn<double>("offset");
        using P = TableView::ScrollPosition;
        QTest::newRow("top") << 50 << int(P::Top) << 2200.0;
        // The row's middle, 2222, is placed at half the view's height, 284, which gives 1938.
        QTest::newRow("middle") << 50 << int(P::Middle) << 2200.0 + 22 - 284;
        QTest::newRow("bottom") << 50 << int(P::Bottom) << 2244.0 - 568;
        // Coming from above, the least movement that shows the whole row puts it at the bottom
        // edge, hence the same figure as the case before.
        QTest::newRow("just into view") << 50 << int(P::None) << 2244.0 - 568;
        // The row starts at 8756, but the offset cannot go beyond 8232.
        QTest::newRow("top of the last row stops at the end") << 199 << int(P::Top) << 200 * 44.0 - 568;
        // The sum would be 22 - 284 = -262, which is held at 0.
        QTest::newRow("middle of the first row stops at the start") << 0 << int(P::Middle) << 0.0;
    }

    void scrollToARowPlacesIt()
    {
        QFETCH(int, row);
        QFETCH(int, position);
        QFETCH(double, offset);
        TableView *table = showTable(200);
        table->scrollToRowAtIndexPath(IndexPath::forRow(row, 0), TableView::ScrollPosition(position), false);
        QCOMPARE(table->contentOffset().y(), offset);
        QVERIFY(table->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
        // Back to the start, so that the animated scroll has the same way to go; for None the
        // result depends on where it begins.
        table->setContentOffset(QPointF(0, 0));
        table->scrollToRowAtIndexPath(IndexPath::forRow(row, 0), TableView::ScrollPosition(position), true);
        QTRY_COMPARE(table->contentOffset().y(), offset);
    }

    void headerAndFooterViewsFrameTheRows()
    {
        TableView *table = showTable(3);
        auto *header = new View(QRectF(0, 0, 100, 205));
        auto *footer = new View(QRectF(0, 0, 100, 60));
        table->setTableHeaderView(header);
        table->setTableFooterView(footer);
        table->reloadData();
        QCOMPARE(table->rectForRowAtIndexPath(IndexPath::forRow(0, 0)), QRectF(0, 205, 320, 44));
        // Both views were made 100 points wide; the table stretches them to its own 320 and keeps
        // their heights.
        QCOMPARE(header->frame(), QRectF(0, 0, 320, 205));
        QCOMPARE(footer->frame(), QRectF(0, 205 + 3 * 44, 320, 60));
        QCOMPARE(table->contentSize(), QSizeF(320, 205 + 3 * 44 + 60));

        // The footer follows the rows when they change; the header stays.
        m_rows.titles = Rows::numbered(5);
        table->reloadData();
        QCOMPARE(footer->frame().y(), 205.0 + 5 * 44);
        QCOMPARE(table->tableHeaderView(), header);
        QCOMPARE(shownTitles(table), m_rows.titles);
    }

    void aFooterSetOnShownRowsLeavesTheirCells()
    {
        TableView *table = showTable(30);
        QVERIFY(Touch::waitFor([&] { return !table->visibleCells().isEmpty(); }));
        // Puts the view at the very end, offset 752, where a wrong content height after the footer
        // goes would move the rows.
        table->scrollToRowAtIndexPath(IndexPath::forRow(29, 0), TableView::ScrollPosition::Bottom, false);
        const QList<TableViewCell *> shown = table->visibleCells();
        const QStringList titles = shownTitles(table);
        m_rows.log.clear();

        auto *footer = new View(QRectF(0, 0, 100, 40));
        table->setTableFooterView(footer);
        QCOMPARE(footer->frame(), QRectF(0, 30 * 44, 320, 40));
        QCOMPARE(table->contentSize(), QSizeF(320, 30 * 44 + 40));
        table->setTableFooterView(nullptr);
        // The footer is still used after the table lets go of it, so taking it off must hide it
        // and not destroy it on the spot.
        QVERIFY(!footer->isVisible());
        QCOMPARE(table->contentSize(), QSizeF(320, 30 * 44));
        QCOMPARE(table->contentOffset().y(), 30 * 44 - 568.0);

        // Nothing was asked of the rows, and their cells stay where they were.
        QCOMPARE(m_rows.log, QStringList());
        // Compares pointers, so cells swapped for others with the same titles would fail.
        QCOMPARE(table->visibleCells(), shown);
        QCOMPARE(shownTitles(table), titles);
        QVERIFY(cellsMatchTheView(table));
    }

    // A cell handed out again for a row of the same height is laid out for that row's text,
    // not left with the frames of the text it showed before.
    void aReusedCellIsLaidOutForItsNewRow()
    {
        FittedRows rows;
        // Six rows of 80 points take 480 of 568, so the six cells stay in view across the reload.
        rows.texts = QStringList(6, QStringLiteral("短标题"));
        auto *table = new TableView(QRectF(0, 0, 320, 568));
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        m_root->addSubview(table);
        QVERIFY(Touch::waitFor([&] { return table->visibleCells().size() == 6; }));
        rows.texts = QStringList(6, QStringLiteral("山河资源部发布全民爱地日宣传主题和活动安排"));
        table->reloadData();
        for (int row = 0; row < 6; ++row) {
            auto *cell = static_cast<FittedCell *>(table->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
            QVERIFY(cell);
            // First proves that the text wraps, as the height check would say little about a title
            // of one line.
            QVERIFY(cell->label->visibleLines().size() > 1);
            QCOMPARE(cell->label->frame().height(), cell->label->sizeThatFits(200).height());
        }
    }

    // Rows of fractional heights cover the table's background: no line of it shows between them.
    void rowsOfFractionalHeightsLeaveNoGap()
    {
        FittedRows rows;
        rows.texts = QStringList(8, QStringLiteral("意见"));
        // Row edges fall between pixels, the first at 20 + 63.4 = 83.4, which is where a line of
        // the grey background could show.
        rows.height = 63.4;
        auto *table = new TableView(QRectF(0, 20, 320, 548));
        table->setBackgroundColor(QColor(204, 204, 204));
        table->setSeparatorStyle(TableView::SeparatorStyle::None);
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        m_root->addSubview(table);
        QVERIFY(Touch::waitFor([&] { return table->visibleCells().size() == 8; }));
        const QImage picture = m_window->grab().toImage();
        // Column 5 lies left of the labels, which start at 10. The last pixel line read is 523,
        // inside the rows, which end at 20 + 507.2.
        for (int y = 20; y < 20 + 8 * 63; ++y)
            QVERIFY2(picture.pixelColor(5, y) == QColor(Qt::white), qPrintable(QStringLiteral("row of pixels %1").arg(y)));
    }

    void aScreenshotOfLabelledRows()
    {
        TableView *table = showTable(30);
        table->setFrame(0, 20, 320, 548);
        table->setBackgroundColor(QColor(238, 238, 238));
        QVERIFY(Touch::waitFor([&] { return table->visibleCells().size() >= 12; }));
        table->selectRowAtIndexPath(IndexPath::forRow(2, 0), false, TableView::ScrollPosition::None);
        table->cellForRowAtIndexPath(IndexPath::forRow(4, 0))->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
        const QString folder = QStringLiteral(PORTAL_BUILD_DIR "/journeys/ui-kit");
        QVERIFY(QDir().mkpath(folder));
        const QImage picture = m_window->grab().toImage();
        // Saved before the colours are checked, so a failed check still leaves the picture to look
        // at.
        QVERIFY(picture.save(folder + QStringLiteral("/table-of-labelled-rows.png")));
        // The picture shows the rows: white cells, the selected one grey.
        QCOMPARE(picture.pixelColor(300, 20 + 22), QColor(Qt::white));
        // Row 2 runs from 108 to 152 in the window and is read at its middle, 130; column 300
        // keeps clear of the short titles.
        QCOMPARE(picture.pixelColor(300, 20 + 2 * 44 + 22), QColor(217, 217, 217));
        // Separators run under the rows, from 15 points in.
        QCOMPARE(picture.pixelColor(100, 20 + 43), QColor(200, 199, 204));
        QCOMPARE(picture.pixelColor(5, 20 + 43), QColor(Qt::white));
    }
};

PORTAL_TEST(TableViewTest)
#include "TableViewTest.moc"
