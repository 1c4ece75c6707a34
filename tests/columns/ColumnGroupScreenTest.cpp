/*
 * Exercises the column-group screen and its row cell: where its rows come from, how its bar
 * follows the opener, what a tap opens and which rows show a card. Tests prepare the cache and the
 * portal first, then push the screen, because the push makes it read the one and, depending on the
 * opener, ask the other. A group opened with the side menu marker shows the cache and then the
 * reply; without the marker it asks only when nothing is cached. The card tests share one idea:
 * the table reuses cells, so a picture must be checked against the row a cell shows now.
 */
#include "ColumnFixtures.h"
#include "Finger.h"
#include "ListScreenTest.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "columns/BaseCardListViewController.h"
#include "columns/BaseMultiColumnViewController.h"
#include "columns/BaseTableDemoViewController.h"
#include "columns/MultiColumnDao.h"
#include "scaffold/OpenerMarkers.h"
#include "columns/TitleCell.h"
#include "columns/ScreenMakers.h"
#include "util/FlagDao.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SideMenuController.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>

using namespace platform;

namespace {


// Group "21" of the sample portal holds six sub-columns, the first a nested group "211".
const QStringList portalNames{QStringLiteral("机构设置"), QStringLiteral("政策文件"), QStringLiteral("规划计划"),
                              QStringLiteral("统计信息"), QStringLiteral("图片新闻"), QStringLiteral("专题专栏")};

// Stores one row under its group through parentsID. tappedRowOpensItsScreen() counts on the rows
// standing in the order of these calls. A failed QVERIFY in a helper marks the test as failed but
// returns from the helper alone, so the caller goes on.
void cacheRow(const QString &groupId, const QString &id, const QString &name, const QString &type,
              const QString &commontype = {}, const QString &hudongtype = {})
{
    MultiColumnEntity row;
    row.resourceId = id;
    row.resourceName = name;
    row.resourceType = type;
    row.commontype = commontype;
    row.hudongtype = hudongtype;
    row.bannerid = QStringLiteral("1001");
    row.parentsID = groupId;
    QVERIFY(MultiColumnDao().doInsert(row));
}

// A stamp the portal's flag never equals: its reply replaces the group.
void stampStale(const QString &groupId)
{
    QVERIFY(FlagDao().doInsert({QStringLiteral("stale"), QStringLiteral("4"), groupId}));
}

QStringList names(const QList<MultiColumnEntity> &rows)
{
    return ListScreenStage::texts(rows, &MultiColumnEntity::resourceName);
}

// Group "21" as the home menu or another group opens it.
BaseMultiColumnViewController *governmentAffairs(const ScreenMakers &makers, const QString &isFrom = {})
{
    // The caller still has to push the screen, and can set more values, such as isNavgation,
    // before it does. An empty isFrom means it was opened without the side menu marker.
    auto *screen = new BaseMultiColumnViewController(makers);
    screen->setResourceId(QStringLiteral("21"));
    screen->setResourceName(QStringLiteral("政务公开"));
    screen->setIsFrom(isFrom);
    return screen;
}

} // namespace

// The column-group screen: its top bar by opener, the cache and the portal, its rows and taps.
class ColumnGroupScreenTest : public ListScreenTest
{
    Q_OBJECT

private slots:
    // leftTap is what a tap on the left button must lead to: a recorded callback, a pop, or
    // nothing where there is no bar. The third row separates two rules: the marker picks the
    // button's image, while a missing callback turns the tap into a pop.
    void frameFollowsTheOpener_data()
    {
        QTest::addColumn<QString>("isFrom");
        QTest::addColumn<QString>("isNavgation");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QString>("leftImage");
        QTest::addColumn<QRectF>("tableFrame");
        QTest::addColumn<QString>("leftTap");

        const QRectF full(0, 64, 320, 504);
        QTest::newRow("home menu") << OpenerMarkers::sideMenu << "" << true << "home_left_image.png" << full << "home menu";
        QTest::newRow("column router") << "" << "" << false << "backButton.png" << full << "pop";
        QTest::newRow("marker, nobody answering") << OpenerMarkers::sideMenu << "" << false << "home_left_image.png" << full << "pop";
        // Inside a channel tab the table starts at y 0 and is 464 high, instead of the 504 below a
        // 64-high bar.
        QTest::newRow("channel tab") << OpenerMarkers::sideMenu << "NO_NAVIGATION" << false << "" << QRectF(0, 0, 320, 464) << "";
    }

    void frameFollowsTheOpener()
    {
        QFETCH(QString, isFrom);
        QFETCH(QString, isNavgation);
        QFETCH(bool, answers);
        QFETCH(QString, leftImage);
        QFETCH(QRectF, tableFrame);
        QFETCH(QString, leftTap);

        QStringList calls;
        auto *screen = governmentAffairs(m_stage->makers, isFrom);
        screen->setIsNavgation(isNavgation);
        if (answers)
            screen->setDelegate({[&] { calls << QStringLiteral("home menu"); }, [&] { calls << QStringLiteral("user menu"); }});
        auto *root = m_stage->push(screen);

        QTRY_VERIFY(screen->isOnScreen());
        QCOMPARE(screen->multiTableView()->frame(), tableFrame);
        QCOMPARE(screen->view()->backgroundColor(), QColor(241, 241, 241));
        // The side menus follow the marker even in a channel tab, where the screen has no bar of
        // its own.
        QCOMPARE(screen->shouldDisplayLeftMenu(), isFrom == OpenerMarkers::sideMenu);
        QCOMPARE(screen->shouldDisplayRightMenu(), isFrom == OpenerMarkers::sideMenu);
        TopView *bar = screen->navigationBar();
        // Without a bar there is nothing to tap, so the row ends here.
        if (leftImage.isEmpty()) {
            QVERIFY(!bar);
            return;
        }
        ListScreenStage::checkTopBar(bar, QStringLiteral("政务公开"), leftImage, isFrom == OpenerMarkers::sideMenu);
        QCOMPARE(bar->backgroundColor(), QColor(49, 104, 183));
        // The depth of the root's stack shows a pop, the recorded calls show a callback, so both
        // are handed over.
        ListScreenStage::tapTopBar(bar, calls, answers, leftTap, root);
    }

    // With the marker: the cache at once, then the merged reply; without it: the cache only,
    // unless nothing is cached (the catalogue's group), which asks for its own.
    void subColumnsFromCacheAndPortal_data()
    {
        QTest::addColumn<QString>("isFrom");
        QTest::addColumn<bool>("cachedBefore");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<QStringList>("finalNames");
        QTest::addColumn<int>("posts");

        const QStringList cached{QStringLiteral("旧的栏目")};
        QTest::newRow("home menu, reply replaces the cache") << OpenerMarkers::sideMenu << true << "" << portalNames << 1;
        // The request fails, and the old row must survive it. One post is still expected, which
        // tells this row from one that never asked.
        QTest::newRow("home menu, failure keeps the cache") << OpenerMarkers::sideMenu << true << "drop" << cached << 1;
        QTest::newRow("another group, cache only") << "" << true << "" << cached << 0;
        QTest::newRow("another group, nothing cached") << "" << false << "" << portalNames << 1;
    }

    void subColumnsFromCacheAndPortal()
    {
        QFETCH(QString, isFrom);
        QFETCH(bool, cachedBefore);
        QFETCH(QString, behaviour);
        QFETCH(QStringList, finalNames);
        QFETCH(int, posts);

        if (cachedBefore) {
            cacheRow(QStringLiteral("21"), QStringLiteral("999"), QStringLiteral("旧的栏目"), QStringLiteral("2"));
            // Without an outdated stamp the reply could count as unchanged, and the cached row
            // would rightly stay.
            stampStale(QStringLiteral("21"));
        }
        // Set before the push, since the request goes out once the screen is pushed.
        if (!behaviour.isEmpty())
            m_stage->harness.portal().setBehaviour(ColumnFixtures::catesPath, RouteBehaviour::fromName(behaviour));
        auto *screen = governmentAffairs(m_stage->makers, isFrom);
        m_stage->push(screen);

        // No waiting here: cached rows must be there as soon as the push returns, and an empty
        // cache must give no rows.
        QCOMPARE(names(screen->multiColumnData()), cachedBefore ? QStringList{QStringLiteral("旧的栏目")} : QStringList());
        // In the failure row the names already equal the final ones, so the next comparison would
        // pass before anything was sent. Waiting for the post first rules that out.
        if (posts)
            QTRY_VERIFY(!m_stage->harness.portal().posted(ColumnFixtures::catesPath).isEmpty());
        QTRY_COMPARE(names(screen->multiColumnData()), finalNames);
        if (!posts) {
            // Absence cannot be waited for, so a stray request gets 50 milliseconds to turn up.
            QTest::qWait(50);
            QVERIFY(m_stage->harness.portal().posted(ColumnFixtures::catesPath).isEmpty());
        } else
            QCOMPARE(m_stage->harness.portal().posted(ColumnFixtures::catesPath).first().field(QStringLiteral("cateid")), QStringLiteral("21"));

        TableView *table = screen->multiTableView();
        QCOMPARE(table->numberOfRowsInSection(0), finalNames.size());
        // The last row is the one to look at: with six names it is row 5, which a table still
        // holding the single cached row would not have.
        auto *cell = qobject_cast<TitleCell *>(table->cellForRowAtIndexPath(IndexPath::forRow(finalNames.size() - 1, 0)));
        QVERIFY(cell);
        QCOMPARE(cell->reuseIdentifier(), QStringLiteral("Cell"));
        QCOMPARE(cell->titleLabel()->text(), finalNames.last());
        QCOMPARE(table->rectForRowAtIndexPath(IndexPath::forRow(0, 0)).height(), 72.0);
    }

    // A row nobody has touched shows no card, also after the list is shown again: the group from
    // the home menu or a channel tab shows its cached rows, then the portal's in the same cells.
    void untouchedRowsShowNoCardAfterAReload_data()
    {
        QTest::addColumn<QString>("isNavgation");
        QTest::newRow("home menu") << "";
        QTest::newRow("channel tab") << "NO_NAVIGATION";
    }

    void untouchedRowsShowNoCardAfterAReload()
    {
        QFETCH(QString, isNavgation);
        // The name doubles as the id, which merely has to differ between the rows.
        for (const QString &name : {QStringLiteral("旧的栏目一"), QStringLiteral("旧的栏目二"), QStringLiteral("旧的栏目三")})
            cacheRow(QStringLiteral("21"), name, name, QStringLiteral("2"));
        // Makes the reply replace the three rows, so the table is loaded a second time.
        stampStale(QStringLiteral("21"));
        auto *screen = governmentAffairs(m_stage->makers, OpenerMarkers::sideMenu);
        screen->setIsNavgation(isNavgation);
        m_stage->push(screen);
        TableView *table = screen->multiTableView();
        // The three cached rows must be on screen before the reply is awaited; otherwise the table
        // would be filled once and no cell would be used again.
        QTRY_COMPARE(table->visibleCells().size(), 3);
        QTRY_COMPARE(names(screen->multiColumnData()), portalNames);
        QTRY_COMPARE(table->visibleCells().size(), int(portalNames.size()));
        for (TableViewCell *row : table->visibleCells()) {
            auto *cell = qobject_cast<TitleCell *>(row);
            QVERIFY(cell);
            // Compares with no picture at all, not with the released card: a cell reset by turning
            // its highlight off would show "normal_cell" and fail here.
            QVERIFY2(cell->cellBackgrounds()->image().isNull(), qPrintable(cell->titleLabel()->text()));
        }
    }

    // The card a released press leaves stays with its row: the table hands its few cells from
    // row to row as the list scrolls and as it is shown again, and no other row shows a card.
    void onlyThePressedRowShowsItsCard_data()
    {
        // Seven rows of 72 fill the table's 504 points, so row 2 is on the first screen, while row
        // 13 starts at 936 and is met in a cell that has already served other rows.
        QTest::addColumn<int>("pressed");
        QTest::newRow("a row of the first screen") << 2;
        QTest::newRow("a row reached by scrolling") << 13;
    }

    void onlyThePressedRowShowsItsCard()
    {
        QFETCH(int, pressed);
        // More sub-columns than the screen shows, each a group with nothing cached, which a tap
        // does not open.
        for (int i = 1; i <= 24; ++i)
            cacheRow(QStringLiteral("21"), QStringLiteral("21%1").arg(i, 2, 10, QLatin1Char('0')),
                     QStringLiteral("长列表栏目%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("1"));
        auto *screen = governmentAffairs(m_stage->makers);
        auto *root = m_stage->push(screen);
        QTRY_VERIFY(screen->isOnScreen());
        TableView *table = screen->multiTableView();
        QCOMPARE(table->numberOfRowsInSection(0), 24);
        const QImage card = Image::named(QStringLiteral("normal_cell")).toImage();
        // What differs from "only the pressed row shows its card" among the rows on screen.
        const auto strayCards = [&] {
            // Looks for both kinds of mistake: the pressed row without its exact card, and any
            // other row with some picture. It sees visible rows only, so an empty result says
            // nothing about a pressed row that is off screen.
            QStringList found;
            for (const IndexPath &path : table->indexPathsForVisibleRows()) {
                auto *cell = qobject_cast<TitleCell *>(table->cellForRowAtIndexPath(path));
                const QPixmap shown = cell->cellBackgrounds()->image();
                if (path.row == pressed ? shown.toImage() != card : !shown.isNull())
                    found << cell->titleLabel()->text();
            }
            return found.join(QLatin1Char(' '));
        };
        // Two rows at a time from one offset to another, so that cells go and come back in turns:
        // the first offset at which a row's look is wrong, and how.
        const auto scrollThrough = [&](double from, double to) {
            // Rounds up so that no step exceeds two rows. With 72-point rows a span of 1224 gives
            // 1224 / 144 = 8.5, so 9 steps of 136 each. A span of zero gives no steps and checks
            // nothing.
            const int steps = int(std::ceil(std::abs(to - from) / (2 * BaseMultiColumnViewController::rowHeight)));
            for (int i = 1; i <= steps; ++i) {
                const double y = from + (to - from) * i / steps;
                table->setContentOffset(QPointF(0, y));
                // Checked after each step, because a wrong picture on a reused cell may be gone
                // again by the end of the scroll.
                if (const QString stray = strayCards(); !stray.isEmpty())
                    return QStringLiteral("at %1: %2").arg(y).arg(stray);
            }
            return QString();
        };

        // Without animation, so the offset read next is already the final one.
        table->scrollToRowAtIndexPath(IndexPath::forRow(pressed, 0), TableView::ScrollPosition::Middle, false);
        const double pressedAt = table->contentOffset().y();
        // Row rectangles are in content coordinates and taps in the table's own, hence the
        // subtraction. At an offset of 720, row 13's centre at 972 is tapped at 252.
        Touch::tap(table, (table->rectForRowAtIndexPath(IndexPath::forRow(pressed, 0)).center() - table->contentOffset()).toPoint());
        QTRY_COMPARE(strayCards(), QString());
        // The tap must not open a screen. A push would come a little later, so the depth is read
        // after a short wait: the root and this group make two.
        QTest::qWait(50);
        QCOMPARE(root->viewControllers().size(), 2);

        const double end = table->maximumContentOffset().y();
        // Goes down and back up, reloads at the top, goes down, reloads at the end and goes up
        // again. The reloads at both ends hand out cells to different rows, and the row must keep
        // its card through each of them.
        QCOMPARE(scrollThrough(pressedAt, end), QString());
        QCOMPARE(scrollThrough(end, 0), QString());
        table->reloadData();
        QCOMPARE(strayCards(), QString());
        QCOMPARE(scrollThrough(0, end), QString());
        table->reloadData();
        QCOMPARE(strayCards(), QString());
        QCOMPARE(scrollThrough(end, 0), QString());
        table->setContentOffset(QPointF(0, pressedAt));
        // Makes sure the pressed row is back on screen, as the check after it would otherwise have
        // no pressed row to look at.
        QVERIFY(table->cellForRowAtIndexPath(IndexPath::forRow(pressed, 0)));
        QCOMPARE(strayCards(), QString());
    }

    // A finger that rests on a row and then drags rightwards opens the home menu: the pan that
    // begins ends the row's press, and once the menu has closed again no row shows a card, as
    // none was tapped.
    void aDragThatOpensTheMenuLeavesNoCard()
    {
        auto *screen = governmentAffairs(m_stage->makers, OpenerMarkers::sideMenu);
        SideMenuController *frame = m_stage->push(screen);
        // The drag can only open a menu that exists, so an empty screen serves as the left one.
        frame->setLeftMenu(new ViewController);
        // The finger must not go down before the portal's rows are in, as a reload in the middle
        // of the press would disturb it.
        QTRY_COMPARE(names(screen->multiColumnData()), portalNames);
        TableView *table = screen->multiTableView();
        // The last of the six rows, index 5, found by name so that the test follows the sample
        // data.
        const IndexPath row = IndexPath::forRow(int(portalNames.indexOf(QStringLiteral("专题专栏"))), 0);
        QTRY_VERIFY(table->cellForRowAtIndexPath(row));
        auto *cell = qobject_cast<TitleCell *>(table->cellForRowAtIndexPath(row));
        const QPoint from = (table->rectForRowAtIndexPath(row).center() - table->contentOffset()).toPoint();
        const QPoint to = from + QPoint(200, 0);

        Finger::press(table, from);
        // Proves that the press really highlighted the row. Without this the final check could
        // pass because no card had ever been shown.
        QTRY_COMPARE(cell->cellBackgrounds()->image().toImage(), Image::named(QStringLiteral("selected_cell")).toImage());
        // 200 points to the right and none down, so the move reads as a sideways pan and not as
        // scrolling.
        Finger::moveTo(table, from, to);
        Finger::lift(table, to);
        // Waits for the animation to end, not just for the side to be set; closing below is
        // awaited in the same way, down to 0.0.
        QTRY_VERIFY(frame->openMenuSide() == SideMenuController::Menu::Left && frame->menuProgress() == 1.0);
        frame->closeMenu();
        QTRY_VERIFY(!frame->isMenuOpen() && frame->menuProgress() == 0.0);
        // Still the root and the group: the released finger did not count as a tap on the row.
        QCOMPARE(frame->viewControllers().size(), 2);
        QStringList cards;
        // Looks at all visible rows, not just the pressed one, in case the card has moved to
        // another cell.
        for (TableViewCell *shown : table->visibleCells()) {
            auto *titled = qobject_cast<TitleCell *>(shown);
            if (!titled->cellBackgrounds()->image().isNull())
                cards << titled->titleLabel()->text();
        }
        QCOMPARE(cards, QStringList());
    }

    // The card a press left belongs to the sub-column, not to the place: fresh rows that come
    // in another order after the press leave it on the pressed sub-column, wherever that now
    // stands, and on no other row.
    void aPressedSubColumnKeepsItsCardWhenFreshRowsMoveIt_data()
    {
        // The texts choose the branch that alters the reply; "reverse" is the one left over for
        // the else. In each case the pressed sub-column leaves index 2.
        QTest::addColumn<QString>("change");
        QTest::newRow("a sub-column added first") << "add first";
        QTest::newRow("a sub-column above it gone") << "remove above";
        QTest::newRow("the sub-columns reversed") << "reverse";
    }

    void aPressedSubColumnKeepsItsCardWhenFreshRowsMoveIt()
    {
        QFETCH(QString, change);
        SamplePortal &portal = m_stage->harness.portal();
        // Nothing cached: the screen asks the portal for its rows.
        auto *screen = governmentAffairs(m_stage->makers);
        auto *root = m_stage->push(screen);
        QTRY_COMPARE(names(screen->multiColumnData()), portalNames);
        TableView *table = screen->multiTableView();
        const QString pressed = QStringLiteral("规划计划");
        const QImage card = Image::named(QStringLiteral("normal_cell")).toImage();
        // The rows showing a card, and any that shows another picture than the released card.
        const auto cards = [&] {
            // A picture other than the released card adds "(?)" to the name, so one comparison
            // checks both which row has a card and that it is the right one.
            QStringList shown;
            for (const IndexPath &path : table->indexPathsForVisibleRows()) {
                auto *cell = qobject_cast<TitleCell *>(table->cellForRowAtIndexPath(path));
                const QPixmap image = cell->cellBackgrounds()->image();
                if (!image.isNull())
                    shown << cell->titleLabel()->text() + (image.toImage() == card ? QString() : QStringLiteral("(?)"));
            }
            return shown;
        };

        // The list opens, and the group is shown again with the pressed row's card.
        Touch::tap(table, table->rectForRowAtIndexPath(IndexPath::forRow(int(portalNames.indexOf(pressed)), 0)).center().toPoint());
        // Three screens: the root, the group and the list just opened. Popping the list brings the
        // group back with its press already finished.
        QTRY_COMPARE(root->viewControllers().size(), 3);
        root->popViewController(false);
        QTRY_VERIFY(screen->isOnScreen());
        QTRY_COMPARE(cards(), QStringList{pressed});

        // The portal's next answer, under a new flag.
        const RouteReply first = portal.replyFor({.path = ColumnFixtures::catesPath, .fields = {{QStringLiteral("cateid"), QStringLiteral("21")}}});
        QJsonObject reply = QJsonDocument::fromJson(first.body).object();
        QJsonArray resource = reply.value(QStringLiteral("resource")).toArray();
        if (change == QLatin1String("add first")) {
            // Copying an existing entry keeps its other fields, such as the parent; a new id and
            // name make it a different sub-column. The pressed one moves from index 2 to 3.
            QJsonObject added = resource.first().toObject();
            added.insert(QStringLiteral("resourceid"), QStringLiteral("299"));
            added.insert(QStringLiteral("resourcename"), QStringLiteral("新设栏目"));
            resource.prepend(added);
        } else if (change == QLatin1String("remove above")) {
            for (qsizetype i = 0; i < resource.size(); ++i) {
                // "政策文件" stands at index 1, above the pressed sub-column, which therefore moves up
                // from 2 to 1.
                if (resource.at(i).toObject().value(QStringLiteral("resourcename")) == QStringLiteral("政策文件"))
                    resource.removeAt(i);
            }
        } else {
            QJsonArray reversed;
            // Putting each item in front of the earlier ones reverses the order, so among six own
            // rows index 2 becomes 5 - 2 = 3.
            for (const QJsonValue &item : std::as_const(resource))
                reversed.prepend(item);
            resource = reversed;
        }
        // The group's own rows; the reply carries its nested groups' rows too.
        QStringList fresh;
        for (const QJsonValue &item : std::as_const(resource)) {
            if (item.toObject().value(QStringLiteral("parid")) == QStringLiteral("21"))
                fresh << item.toObject().value(QStringLiteral("resourcename")).toString();
        }
        // Guards the test itself: if the place had not changed, a card tied to the row number
        // would pass as well.
        QVERIFY(fresh.indexOf(pressed) != portalNames.indexOf(pressed));
        reply.insert(QStringLiteral("resource"), resource);
        // The flag must differ from the one stored with the first reply, or the changed rows could
        // be taken for old ones. Going through a variant gives text whether the flag is a number
        // or a string.
        reply.insert(QStringLiteral("flag"), reply.value(QStringLiteral("flag")).toVariant().toString() + QStringLiteral("新"));
        portal.setBehaviour(ColumnFixtures::catesPath, RouteBehaviour::serving(QJsonDocument(reply).toJson()));

        // Asks again on the same screen, so its table and its memory of the press carry over,
        // which a newly made screen would not show.
        screen->rerquestDataSource();
        QTRY_COMPARE(names(screen->multiColumnData()), fresh);
        // Even seven rows of 72 just fit into 504 points, so all rows are visible and cards()
        // misses none.
        QCOMPARE(table->visibleCells().size(), fresh.size());
        QCOMPARE(cards(), QStringList{pressed});
    }

    // The row numbers follow the order in which the test fills the cache. An empty class name
    // means that the tap must open nothing.
    void tappedRowOpensItsScreen_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("title");

        QTest::newRow("nested group with cached rows") << 0 << "BaseMultiColumnViewController" << "机构设置";
        QTest::newRow("nested group never cached") << 1 << "" << "";
        QTest::newRow("article list") << 2 << "BaseTableDemoViewController" << "图片新闻";
        QTest::newRow("card list") << 3 << "BaseCardListViewController" << "专题专栏";
        QTest::newRow("interaction 101") << 4 << "" << "";
    }

    void tappedRowOpensItsScreen()
    {
        QFETCH(int, row);
        QFETCH(QString, opened);
        QFETCH(QString, title);

        // "211" and "212" are both groups, but the last call gives just "211" a row of its own.
        // That is the whole difference between the one that opens and the one that does not. The
        // fifth sub-column has a hudongtype that leads to no screen.
        cacheRow(QStringLiteral("21"), QStringLiteral("211"), QStringLiteral("机构设置"), QStringLiteral("1"));
        cacheRow(QStringLiteral("21"), QStringLiteral("212"), QStringLiteral("空的栏目组"), QStringLiteral("1"));
        cacheRow(QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("图片新闻"), QStringLiteral("2"), QStringLiteral("2"));
        cacheRow(QStringLiteral("21"), QStringLiteral("23"), QStringLiteral("专题专栏"), QStringLiteral("2"), QStringLiteral("3"));
        cacheRow(QStringLiteral("21"), QStringLiteral("24"), QStringLiteral("在线访谈"), QStringLiteral("3"), {}, QStringLiteral("101"));
        cacheRow(QStringLiteral("211"), QStringLiteral("201"), QStringLiteral("人事信息"), QStringLiteral("2"), QStringLiteral("1"));
        auto *screen = governmentAffairs(m_stage->makers);
        auto *root = m_stage->push(screen);
        QTRY_VERIFY(screen->isOnScreen());
        QCOMPARE(screen->multiColumnData().size(), 5);

        TableView *table = screen->multiTableView();
        Touch::tap(table, table->rectForRowAtIndexPath(IndexPath::forRow(row, 0)).center().toPoint());
        // The row must not stay selected after the tap, whether or not it opens something.
        QVERIFY(!table->indexPathForSelectedRow());
        if (opened.isEmpty()) {
            QTest::qWait(50);
            QCOMPARE(root->viewControllers().size(), 2);
            return;
        }
        QTRY_COMPARE(root->viewControllers().size(), 3);
        ViewController *top = root->topViewController();
        // The class name is compared exactly, so a subclass would not pass. At most one of the
        // blocks below then applies, as each casts to a different screen.
        QCOMPARE(QString::fromLatin1(top->metaObject()->className()), opened);
        if (auto *group = qobject_cast<BaseMultiColumnViewController *>(top)) {
            QCOMPARE(group->resourceName(), title);
            // The nested group is opened without the marker, which is why it relies on its cached
            // row and sends no request.
            QVERIFY(group->isFrom().isEmpty());
            QTRY_VERIFY(group->isOnScreen());
            // Opened from another group: the cache only, no request.
            QCOMPARE(names(group->multiColumnData()), QStringList{QStringLiteral("人事信息")});
            QVERIFY(m_stage->harness.portal().posted(ColumnFixtures::catesPath).isEmpty());
        }
        if (auto *list = qobject_cast<BaseTableDemoViewController *>(top)) {
            QCOMPARE(list->titleName(), title);
            QCOMPARE(list->resourceId(), QStringLiteral("22"));
            // The expected values come from the cached row for "22": its commontype and the
            // bannerid that cacheRow() gives to each row.
            QCOMPARE(list->tStyle(), QStringLiteral("2"));
            QCOMPARE(list->commontype(), QStringLiteral("2"));
            QCOMPARE(list->bannerid(), QStringLiteral("1001"));
            QVERIFY(list->isFrom().isEmpty());
        }
        if (auto *cards = qobject_cast<BaseCardListViewController *>(top)) {
            QCOMPARE(cards->titleName(), title);
            QCOMPARE(cards->resourceId(), QStringLiteral("23"));
            QCOMPARE(cards->pageSize(), QStringLiteral("2"));
            QVERIFY(cards->isNavgation());
            QVERIFY(cards->isFrom().isEmpty());
        }
    }

    // Tests the cell alone, without a table. The other tests rest on the pictures fixed here: none
    // before any touch, one while pressed and another after release.
    void rowLooksFollowTouch()
    {
        TitleCell cell(QStringLiteral("Cell"));
        cell.setFrame(0, 0, 320, 72);
        cell.show();
        QCOMPARE(cell.selectionStyle(), TableViewCell::SelectionStyle::None);
        // Awaited because the subviews get their frames after the cell is shown. The card leaves
        // 10 points free at the top and fills the other 62 of the row's 72.
        QTRY_COMPARE(cell.cellBackgrounds()->frame(), QRectF(0, 10, 320, 62));
        QCOMPARE(cell.titleLabel()->frame(), QRectF(40, 32, 250, 18));
        QCOMPARE(cell.cellArrow()->frame(), QRectF(280, 26, 20, 30));
        QVERIFY(cell.cellBackgrounds()->image().isNull());
        QVERIFY(cell.cellArrow()->image().isNull());

        cell.setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
        QCOMPARE(cell.cellArrow()->image().toImage(), Image::named(QStringLiteral("BaseMultileft_arrow")).toImage());
        // The arrow belongs to the disclosure indicator alone, so any picture from the type set
        // before must be taken away.
        cell.setAccessoryType(TableViewCell::AccessoryType::Checkmark);
        QVERIFY(cell.cellArrow()->image().isNull());

        cell.setHighlighted(true);
        QCOMPARE(cell.cellBackgrounds()->image().toImage(), Image::named(QStringLiteral("selected_cell")).toImage());
        // Ending the highlight does not bring back the empty look: the released card stays. A cell
        // that is given to another row therefore needs more than this call.
        cell.setHighlighted(false);
        QCOMPARE(cell.cellBackgrounds()->image().toImage(), Image::named(QStringLiteral("normal_cell")).toImage());
    }

    // The home menu's column-group entry and a channel's group tab both make this screen.
    void openersMakeTheScreen()
    {
        bool homeMenu = false;
        const BaseMultiColumnViewControllerArgs route{.resourceId = QStringLiteral("21"),
                                                      .resourceName = QStringLiteral("政务公开"),
                                                      .delegate = ScreenDelegate::Opener,
                                                      .isFrom = OpenerMarkers::sideMenu};
        // The maker hands over a bare pointer; since this screen is never pushed, the test owns
        // and deletes it. Only the first callback is given, and the second must stay empty.
        std::unique_ptr<ViewController> made(m_stage->makers.make(route, {[&] { homeMenu = true; }, {}}));
        auto *group = qobject_cast<BaseMultiColumnViewController *>(made.get());
        QVERIFY(group);
        QCOMPARE(group->resourceId(), QStringLiteral("21"));
        QCOMPARE(group->resourceName(), QStringLiteral("政务公开"));
        QCOMPARE(group->isFrom(), OpenerMarkers::sideMenu);
        QVERIFY(group->isNavgation().isEmpty());
        QVERIFY(!group->delegate().backToRightViewController);
        // Called by hand to show that it is the opener's own callback that was passed on, not just
        // some callback.
        group->delegate().backToViewController();
        QVERIFY(homeMenu);
    }

    void screenshot()
    {
        auto *screen = governmentAffairs(m_stage->makers, OpenerMarkers::sideMenu);
        m_stage->push(screen);
        QTRY_COMPARE(names(screen->multiColumnData()), portalNames);
        TableView *table = screen->multiTableView();
        // The highlight is set on a cell that exists, so all six rows must be on screen first. It
        // puts the pressed look into the picture beside the plain rows.
        QTRY_COMPARE(table->visibleCells().size(), 6);
        table->cellForRowAtIndexPath(IndexPath::forRow(1, 0))->setHighlighted(true);

        QVERIFY(!m_stage->screenshot(QStringLiteral("column-group.png")).isNull());
    }
};

PORTAL_TEST(ColumnGroupScreenTest)
#include "ColumnGroupScreenTest.moc"
