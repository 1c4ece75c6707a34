/*
 * Drives the tiled columns page inside a real window and checks both what it shows and what it
 * posts to the test portal. Each test goes through open(), which builds a new navigation stack
 * with the page on top and keeps it in m_navigation, so the size of that stack tells whether a tap
 * pushed or popped a screen. Cached rows and the portal's behaviour have to be set before open(),
 * because the page reads its cache and sends its request from there on.
 */
#include "ColumnFixtures.h"
#include "ListScreenTest.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "columns/BaseTableDemoViewController.h"
#include "columns/TiledDao.h"
#include "columns/TiledPageCell.h"
#include "columns/TiledPageViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SideMenuController.h"

#include "RouteBehaviour.h"

#include <QTest>

using namespace platform;

namespace {


QStringList tileNames(const QList<TiledEntity> &tiles)
{
    return ListScreenStage::texts(tiles, &TiledEntity::resourceName);
}

} // namespace

// The tiled columns page: cached tiles, the portal's tiles, the grid's look and the taps.
class TiledScreenTest : public ListScreenTest
{
    Q_OBJECT

private slots:
    void showsThePortalsColumnsAsTiles()
    {
        TiledPageViewController *page = open(QStringLiteral("1"));
        const QStringList expected{"要闻", "政务公开", "通知公告", "政策法规", "地方动态", "图片新闻", "视频", "专题"};
        QTRY_COMPARE(tileNames(page->dataSource()), expected);
        QCOMPARE(m_stage->harness.portal().posted(ColumnFixtures::chancatesPath).last().field(QStringLiteral("channelid")), QStringLiteral("1"));

        QCOMPARE(page->navigationBar()->titleLabel()->text(), QStringLiteral("平铺栏目"));
        QCOMPARE(page->navigationBar()->frame(), QRectF(0, 0, 320, 64));
        CollectionView *grid = page->picCollectionView();
        QCOMPARE(grid->frame(), QRectF(0, 64, 320, 504));
        // Eight tiles make four lines, 10 + 4 * 60 + 3 * 10 = 280 points high. That fits in the
        // grid's 504, so each tile has a visible cell without scrolling.
        QTRY_COMPARE(grid->visibleCells().size(), expected.size());

        // Two tiles a line, 10 points in from both edges, lines 10 apart.
        auto *first = static_cast<TiledPageCell *>(grid->cellForItemAtIndexPath(IndexPath::forItem(0, 0)));
        auto *second = static_cast<TiledPageCell *>(grid->cellForItemAtIndexPath(IndexPath::forItem(1, 0)));
        auto *third = static_cast<TiledPageCell *>(grid->cellForItemAtIndexPath(IndexPath::forItem(2, 0)));
        // The width is what three gaps of 10 leave for two tiles: (320 - 30) / 2 = 145. The second
        // tile then starts at 10 + 145 + 10 = 165, and the second line at 10 + 60 + 10 = 80.
        QCOMPARE(first->frame(), QRectF(10, 10, 145, 60));
        QCOMPARE(second->frame(), QRectF(165, 10, 145, 60));
        QCOMPARE(third->frame(), QRectF(10, 80, 145, 60));
        QCOMPARE(first->tiledName()->text(), QStringLiteral("要闻"));
        QCOMPARE(first->tiledName()->frame(), QRectF(55, 20, 80, 20));
        QCOMPARE(first->tiledImage()->frame(), QRectF(15, 15, 30, 30));
        // Pictures may arrive after the cells do, so this polls for up to 8 seconds. The
        // screenshot below is taken after it so that it shows the tiles with their pictures.
        QVERIFY(Touch::waitFor([&] {
            for (CollectionViewCell *cell : grid->visibleCells()) {
                if (static_cast<TiledPageCell *>(cell)->tiledImage()->image().isNull())
                    return false;
            }
            return true;
        }, 8000));

        QVERIFY(!m_stage->screenshot(QStringLiteral("tiled-page.png")).isNull());

        // A tile opens its column's list, untitled.
        Touch::tap(second);
        // Three screens: the empty root, the tiled page and the list just pushed.
        QTRY_COMPARE(m_navigation->viewControllers().size(), 3);
        auto *list = qobject_cast<BaseTableDemoViewController *>(m_navigation->viewControllers().last());
        QVERIFY(list);
        QCOMPARE(list->resourceId(), QStringLiteral("102"));
        QCOMPARE(list->titleName(), QString());
    }

    void cachedTilesStayWhenThePortalGivesNone_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::newRow("connection dropped") << "drop";
        QTest::newRow("errorCode reply") << "errorCode";
        QTest::newRow("broken reply") << "brokenJson";
    }

    void cachedTilesStayWhenThePortalGivesNone()
    {
        QFETCH(QString, behaviour);
        TiledDao dao;
        const QStringList cached{"存档甲", "存档乙"};
        for (int i = 0; i < cached.size(); ++i) {
            TiledEntity tile;
            tile.resourceId = QString::number(900 + i);
            tile.resourceName = cached.at(i);
            tile.parentsID = QStringLiteral("2");
            // QVERIFY leaves the test function on failure, so the page is never opened on a
            // half-filled cache.
            QVERIFY(dao.doInsert(tile));
        }
        m_stage->harness.portal().setBehaviour(ColumnFixtures::chancatesPath, RouteBehaviour::fromName(behaviour));
        TiledPageViewController *page = open(QStringLiteral("2"));
        // Compared without waiting: the cached rows have to be in place by the time open()
        // returns, ahead of any reply.
        QCOMPARE(tileNames(page->dataSource()), cached);
        QTRY_VERIFY(!m_stage->harness.portal().posted(ColumnFixtures::chancatesPath).isEmpty());
        // Let the reply (or the dropped connection) come back before looking again.
        QTest::qWait(300);
        QCOMPARE(tileNames(page->dataSource()), cached);
        QCOMPARE(page->picCollectionView()->numberOfItemsInSection(0), 2);
    }

    void backButton_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::newRow("opener answers") << true;
        QTest::newRow("nobody answers: the page pops itself") << false;
    }

    void backButton()
    {
        QFETCH(bool, answers);
        int calls = 0;
        TiledPageViewController *page = open(QStringLiteral("1"));
        if (answers)
            page->setDelegate({[&] { ++calls; }});
        // The page is pushed without animation, but the tap still waits until it is on screen.
        QTRY_VERIFY(page->isOnScreen());
        Touch::tap(page->navigationBar()->leftButton());
        if (answers) {
            QCOMPARE(calls, 1);
            // With a delegate set, the page leaves the popping to it. This delegate only counts,
            // so the root and the page both stay.
            QCOMPARE(m_navigation->viewControllers().size(), 2);
        } else {
            QTRY_COMPARE(m_navigation->viewControllers().size(), 1);
        }
    }

private:
    TiledPageViewController *open(const QString &channel)
    {
        // The root navigation, on which a tile opens its list.
        m_navigation = new SideMenuController(new ViewController);
        m_stage->window->setRootViewController(m_navigation);
        auto *page = new TiledPageViewController(m_stage->makers);
        page->setParentsID(channel);
        m_navigation->pushViewController(page, false);
        // The returned view is not used. Asking for it here makes the page build its view before
        // open() returns, which the cached tiles test relies on when it reads dataSource() at
        // once.
        page->view();
        return page;
    }

    // A QPointer turns null by itself when the controller is destroyed, and each open() points it
    // at a new one.
    QPointer<NavigationController> m_navigation;
};

PORTAL_TEST(TiledScreenTest)
#include "TiledScreenTest.moc"
