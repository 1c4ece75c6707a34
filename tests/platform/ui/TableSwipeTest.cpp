/*
 * Drives swipeable table rows with simulated touches and checks when a row's context menu opens,
 * closes and reports its buttons. A list controller serves five names from a string list and
 * records opened rows and menu choices, so the tests can compare what reached it. Touches go to a
 * cell, whose buttons call the cell's delegate, which is that same controller; a delete then flows
 * back into the list and the table. A fresh window and controller are built before each test and
 * dropped after it.
 */
#include "Finger.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/Label.h"
#include "platform/ui/SwipeTableViewCell.h"
#include "platform/ui/SwipeTableViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

#include <QTest>

#include <memory>

using namespace platform;

namespace {

// A subscription-like row: a name, and two 40-point round buttons under it.
class MenuCell : public SwipeTableViewCell
{
public:
    MenuCell()
        : SwipeTableViewCell(Style::Default, QStringLiteral("Cell"))
        , name(new Label(actualContentView()))
        , more(new Button(contextMenuView()))
        , remove(new Button(contextMenuView()))
    {
        more->setTitle(QStringLiteral("置顶"));
        remove->setTitle(QStringLiteral("删除"));
        // The button is the context object of its own connection, so the connection ends with the
        // button. The delegate is looked up at the tap, not here, since it is set only after
        // construction.
        QObject::connect(more, &Button::touchUpInside, more, [this] { delegate()->contextMenuCellDidSelectMoreOption(this); });
        QObject::connect(remove, &Button::touchUpInside, remove, [this] {
            if (delegate() && delegate()->answersContextMenuCellDidSelectDeleteOption())
                delegate()->contextMenuCellDidSelectDeleteOption(this);
        });
    }

    // The open row is expected to rest at -110, 30 points past this width; a change here calls for
    // new distances in the drag cases.
    double contextMenuWidth() const override { return 80; }

    Label *name;
    Button *more;
    Button *remove;

protected:
    void layoutSubviews() override
    {
        SwipeTableViewCell::layoutSubviews();
        const double width = bounds().width();
        // Offsets count from the right edge: remove covers the strip from 50 to 10 points before
        // it and more the one from 105 to 65, both inside the 110 points an open row uncovers.
        remove->setFrame(width - 50, 15, 40, 40);
        more->setFrame(width - 105, 15, 40, 40);
        name->setFrame(73, 23, 200, 20);
    }
};

class Subscriptions : public SwipeTableViewController
{
public:
    QStringList names;
    QStringList choices;
    QList<int> opened;

    int numberOfRowsInSection(TableView *, int) override { return static_cast<int>(names.size()); }
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath) override
    {
        // Only MenuCell objects are made under this identifier, which is what makes the cast
        // valid.
        auto *cell = static_cast<MenuCell *>(table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell")));
        if (!cell)
            cell = new MenuCell;
        cell->setDelegate(this);
        cell->name->setText(names[indexPath.row]);
        return cell;
    }
    double heightForRowAtIndexPath(TableView *, const IndexPath &) override { return 70; }
    void didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath) override { opened.append(indexPath.row); }

    void contextMenuCellDidSelectMoreOption(SwipeTableViewCell *cell) override
    {
        choices.append("more " + static_cast<MenuCell *>(cell)->name->text());
    }
    void contextMenuCellDidSelectDeleteOption(SwipeTableViewCell *cell) override
    {
        SwipeTableViewController::contextMenuCellDidSelectDeleteOption(cell);
        // The row is looked up at the moment of the tap, because earlier deletions shift the rows
        // below them. The name must leave the list before the table is told, as the table counts
        // its rows from names.
        const int row = tableView()->indexPathForCell(cell)->row;
        choices.append("delete " + names.takeAt(row));
        tableView()->deleteRowsAtIndexPaths({IndexPath::forRow(row, 0)}, TableView::RowAnimation::Left);
    }
};

} // namespace

class TableSwipeTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DeviceWindow> m_window;
    Subscriptions *m_list = nullptr;

    MenuCell *row(int index)
    {
        return static_cast<MenuCell *>(m_list->tableView()->cellForRowAtIndexPath(IndexPath::forRow(index, 0)));
    }

    static double place(MenuCell *cell) { return cell->actualContentView()->frame().x(); }

    void openRow(MenuCell *cell)
    {
        Touch::swipe(cell, QPoint(250, 35), QPoint(200, 35), 5);
        QTRY_VERIFY(!cell->isContextMenuHidden());
    }

private slots:
    void init()
    {
        m_window = std::make_unique<DeviceWindow>();
        m_list = new Subscriptions;
        m_list->names = {"山河资源", "矿产资源", "地质环境", "海洋", "测绘"};
        m_window->setRootViewController(m_list);
        m_window->show();
        // row() gives null until the table has made a cell, so waiting for the last of the five
        // rows lets the tests use the rows without a check.
        QVERIFY(Touch::waitFor([&] { return row(4); }));
    }

    void cleanup()
    {
        m_window.reset();
        m_list = nullptr;
    }

    void aDragOpensOrClosesTheMenuByDistanceAndSpeed_data()
    {
        QTest::addColumn<bool>("startOpen");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<bool>("slowly");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("reachesTheEnd");
        QTest::newRow("a left flick opens it fully") << false << -30 << 0 << false << true << false;
        QTest::newRow("a slow drag under 40 points closes again") << false << -30 << 0 << true << false << false;
        QTest::newRow("a slow drag past 40 points opens it") << false << -60 << 0 << true << true << false;
        QTest::newRow("a drag beyond 110 points stops there") << false << -200 << 0 << true << true << true;
        QTest::newRow("a vertical drag leaves it closed") << false << -5 << -150 << true << false << false;
        QTest::newRow("slowly right to -60 leaves it open") << true << 50 << 0 << true << true << true;
        QTest::newRow("slowly right past -24 closes it") << true << 100 << 0 << true << false << true;
    }

    void aDragOpensOrClosesTheMenuByDistanceAndSpeed()
    {
        QFETCH(bool, startOpen);
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(bool, slowly);
        QFETCH(bool, open);
        QFETCH(bool, reachesTheEnd);
        MenuCell *cell = row(1);
        if (startOpen)
            openRow(cell);
        // Starting from the present place lets the cases that begin open count as having reached
        // -110, although their drag only moves right.
        double leftmost = place(cell);
        const QPoint from(200, 35);
        if (slowly) {
            Finger::press(cell, from);
            // Under 100 points a second: the distance decides, not the speed.
            const int steps = 25;
            for (int step = 1; step <= steps; ++step) {
                // Both ends are worked out from the whole distance, multiplied before dividing, so
                // rounding does not add up: for dx -30 the first step ends at -1 (from -1.2) and
                // the last exactly at -30.
                Finger::moveTo(cell, from + QPoint(dx, dy) * (step - 1) / steps, from + QPoint(dx, dy) * step / steps, 1, 40);
                leftmost = qMin(leftmost, place(cell));
            }
            Finger::lift(cell, from + QPoint(dx, dy), 120);
        } else {
            Touch::swipe(cell, from, from + QPoint(dx, dy), 4);
        }
        QTRY_COMPARE(place(cell), open ? -110.0 : 0.0);
        QTRY_COMPARE(cell->isContextMenuHidden(), !open);
        // The row never goes past the menu and its bounce.
        QVERIFY(leftmost >= -110);
        // Places are sampled only while a slow drag moves. A flick, or a slow drag to -60, comes
        // to rest at -110 after the lift, yet its leftmost stays 0 or -60 and does not count as
        // reaching the end.
        QCOMPARE(leftmost == -110, reachesTheEnd);
        QCOMPARE(m_list->isEditing(), open);
        QCOMPARE(m_list->cellDisplayingMenuOptions(), open ? cell : nullptr);
        QCOMPARE(m_list->tableView()->isScrollEnabled(), !open);
        QVERIFY(m_list->opened.isEmpty());
    }

    void aTouchElsewhereClosesTheOpenRow()
    {
        MenuCell *cell = row(1);
        openRow(cell);
        QVERIFY(cell->more->isVisible());
        // Neither highlight nor selection reaches an open row.
        cell->setHighlighted(true);
        QVERIFY(!cell->isHighlighted());
        // This tap is used up by closing the menu: row 3 is not opened, while the same tap after
        // the close does open it.
        Touch::tap(row(3)->name);
        QTRY_VERIFY(cell->isContextMenuHidden());
        QCOMPARE(place(cell), 0.0);
        QVERIFY(m_list->opened.isEmpty());
        QVERIFY(!m_list->isEditing());
        QVERIFY(m_list->tableView()->isScrollEnabled());
        // Once closed, rows are tapped as usual.
        Touch::tap(row(3)->name);
        QCOMPARE(m_list->opened, QList<int>({3}));
    }

    void theMenuButtonsReachTheController()
    {
        MenuCell *cell = row(2);
        openRow(cell);
        Touch::tap(cell->more);
        QCOMPARE(m_list->choices, QStringList({"more 地质环境"}));
        Touch::tap(cell->remove);
        QCOMPARE(m_list->choices, QStringList({"more 地质环境", "delete 地质环境"}));
        QVERIFY(!m_list->isEditing());
        // The deleted row slides out first, so its cell is waited for; the next name then answers
        // at index 2.
        QTRY_VERIFY(!cell->isVisible());
        QCOMPARE(row(2)->name->text(), QStringLiteral("海洋"));
    }

    void aReusedCellShowsClosedAtOnce()
    {
        MenuCell *cell = row(0);
        openRow(cell);
        // Called directly on the open cell. The checks after it do not wait, so the close has to
        // take effect before this call returns.
        cell->prepareForReuse();
        QCOMPARE(place(cell), 0.0);
        QVERIFY(cell->isContextMenuHidden());
        QVERIFY(!m_list->isEditing());
    }
};

PORTAL_TEST(TableSwipeTest)
#include "TableSwipeTest.moc"
