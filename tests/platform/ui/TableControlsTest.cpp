#include "Finger.h"
#include "Scrolling.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "WindowedTest.h"

#include "platform/ui/DeviceWindow.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace platform;

namespace {

class CountedRows : public TableViewDataSource
{
public:
    int count = 0;

    int numberOfRowsInSection(TableView *, int) override { return count; }
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath) override
    {
        TableViewCell *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"));
        if (!cell)
            cell = new TableViewCell(TableViewCell::Style::Default, QStringLiteral("Cell"));
        cell->textLabel()->setText(QString::number(indexPath.row));
        return cell;
    }
};

} // namespace

class TableControlsTest : public WindowedTest
{
    Q_OBJECT

private:
    CountedRows m_rows;

    TableView *showTable(int rows)
    {
        m_rows.count = rows;
        auto *table = new TableView(QRectF(0, 64, 320, 504));
        table->setDataSource(&m_rows);
        m_root->addSubview(table);
        table->reloadData();
        return table;
    }

private slots:
    void aPullDownPastTheThresholdFiresOnce_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("fired");
        QTest::newRow("long pull on a list") << 30 << 300 << 1;
        QTest::newRow("long pull on an empty list") << 0 << 300 << 1;
        QTest::newRow("short pull") << 30 << 120 << 0;
    }

    void aPullDownPastTheThresholdFiresOnce()
    {
        QFETCH(int, rows);
        QFETCH(int, distance);
        QFETCH(int, fired);
        TableView *table = showTable(rows);
        auto *refresh = new RefreshControl;
        refresh->setAttributedTitle(QStringLiteral("下拉刷新"));
        refresh->setTintColor(Qt::white);
        table->addSubview(refresh);
        QSignalSpy changed(refresh, &RefreshControl::valueChanged);

        Finger::press(table, QPoint(160, 50));
        Finger::moveTo(table, QPoint(160, 50), QPoint(160, 50 + distance), 15);
        // Going on pulling, and easing back a little, fires nothing more.
        Finger::moveTo(table, QPoint(160, 50 + distance), QPoint(160, 40 + distance), 3);
        QCOMPARE(changed.size(), fired);
        Finger::lift(table, QPoint(160, 40 + distance), 100);
        QCOMPARE(refresh->isRefreshing(), fired == 1);
        // A refreshing control stays open above the rows; an idle list springs back.
        const double open = fired ? -RefreshControl::height : 0.0;
        QTRY_COMPARE(table->contentOffset().y(), open);
        QTRY_VERIFY(Scrolling::isResting(table));
        if (!fired)
            return;
        QCOMPARE(refresh->frame(), QRectF(0, 0, 320, RefreshControl::height));
        QCOMPARE(refresh->attributedTitle(), QStringLiteral("下拉刷新"));

        // While it refreshes, another pull fires nothing.
        Finger::drag(table, QPoint(160, 50), QPoint(160, 50 + distance), 15, 16, 100);
        QCOMPARE(changed.size(), 1);
        refresh->endRefreshing();
        QTRY_COMPARE(table->contentOffset().y(), 0.0);
        QVERIFY(!refresh->isRefreshing());
        Finger::drag(table, QPoint(160, 50), QPoint(160, 50 + distance), 15, 16, 100);
        QCOMPARE(changed.size(), 2);
    }

    void loadMoreFiresAtTheEndUntilTheScreenEndsIt_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("startAtTheEnd");
        QTest::addColumn<int>("dragUp");
        QTest::addColumn<int>("fired");
        QTest::newRow("drag up at the end of a long list") << 30 << true << 150 << 1;
        QTest::newRow("drag up from the top of a long list") << 30 << false << 150 << 0;
        QTest::newRow("drag up on a short list") << 3 << false << 150 << 1;
        QTest::newRow("pull a short list down") << 3 << false << -150 << 0;
        QTest::newRow("drag up on an empty list") << 0 << false << 150 << 0;
    }

    void loadMoreFiresAtTheEndUntilTheScreenEndsIt()
    {
        QFETCH(int, rows);
        QFETCH(bool, startAtTheEnd);
        QFETCH(int, dragUp);
        QFETCH(int, fired);
        TableView *table = showTable(rows);
        int calls = 0;
        auto *more = new LoadMoreControl(table, [&calls] { ++calls; });
        QCOMPARE(more->frame().y(), table->contentSize().height());
        // Nothing listed yet, nothing to load more of.
        QCOMPARE(more->isVisible(), rows > 0);
        if (startAtTheEnd)
            table->setContentOffset(QPointF(0, table->contentSize().height() - table->bounds().height()));

        const QPoint from(160, 300);
        Finger::press(table, from);
        Finger::moveTo(table, from, from - QPoint(0, dragUp), 10);
        Finger::moveTo(table, from - QPoint(0, dragUp), from - QPoint(0, dragUp + 40), 4);
        QCOMPARE(calls, fired);
        Finger::lift(table, from - QPoint(0, dragUp + 40), 100);
        QTRY_VERIFY(Scrolling::isResting(table));
        QCOMPARE(more->isLoading(), fired == 1);
        if (!fired)
            return;
        // The footer stays in view below the last row while it loads.
        QCOMPARE(table->contentOffset().y(), table->maximumContentOffset().y());
        QCOMPARE(more->frame().y(), table->contentSize().height() - table->contentOffset().y());
        QVERIFY(more->frame().bottom() <= table->bounds().height());

        // It waits for the screen: another drag while loading does nothing.
        Finger::drag(table, from, from - QPoint(0, dragUp), 10, 16, 100);
        QTRY_VERIFY(Scrolling::isResting(table));
        QCOMPARE(calls, 1);
        // New rows arrive and the screen ends the loading; the next drag to the end asks again.
        m_rows.count += 20;
        table->reloadData();
        more->endLoading();
        QCOMPARE(more->frame().y(), table->contentSize().height() - table->contentOffset().y());
        table->setContentOffset(QPointF(0, table->contentSize().height() - table->bounds().height()));
        Finger::drag(table, from, from - QPoint(0, dragUp), 10, 16, 100);
        QCOMPARE(calls, 2);
    }

    // The controls go with their scroll view without reaching back into it, whatever they were
    // doing; a control that goes alone gives back the room it took.
    void controlsGoWithTheirScrollView_data()
    {
        QTest::addColumn<bool>("table");
        QTest::addColumn<bool>("busy");
        QTest::newRow("bare scroll view, idle") << false << false;
        QTest::newRow("bare scroll view, refreshing and loading") << false << true;
        QTest::newRow("table, idle") << true << false;
        QTest::newRow("table, refreshing and loading") << true << true;
    }

    void controlsGoWithTheirScrollView()
    {
        QFETCH(bool, table);
        QFETCH(bool, busy);
        ScrollView *scrollView = table ? showTable(30) : new ScrollView(QRectF(0, 64, 320, 504));
        if (!table) {
            scrollView->setContentSize(QSizeF(320, 1000));
            m_root->addSubview(scrollView);
        }
        auto *refresh = new RefreshControl;
        scrollView->addSubview(refresh);
        auto *alone = new LoadMoreControl(scrollView, [] {});
        QCOMPARE(scrollView->contentInset(), QMarginsF(0, 0, 0, LoadMoreControl::height));
        delete alone;
        QCOMPARE(scrollView->contentInset(), QMarginsF());

        const QPointer<LoadMoreControl> more = new LoadMoreControl(scrollView, [] {});
        if (busy) {
            refresh->beginRefreshing();
            Scrolling::dragUpPastTheEnd(scrollView);
            QTRY_VERIFY(Scrolling::isResting(scrollView));
            QVERIFY(refresh->isRefreshing());
            QVERIFY(more->isLoading());
        }
        const QPointer<RefreshControl> refreshGone(refresh);
        delete scrollView;
        QVERIFY(refreshGone.isNull());
        QVERIFY(more.isNull());
    }
};

PORTAL_TEST(TableControlsTest)
#include "TableControlsTest.moc"
