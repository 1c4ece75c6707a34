/*
 * Pushes a column's list screen over a plain root and checks how its top bar depends on the opener
 * and the delegate, and which cell each of nine differently styled rows gets. open() builds the
 * navigation and the screen in m_stage's window and keeps the navigation in m_navigation for the
 * tap check. The mixed-style test installs its rows on m_stage before calling open(), so they are
 * in place when the screen asks for them. Both tests wait for the screen or its rows before they
 * measure.
 */
#include "ListScreenTest.h"
#include "TestRegistry.h"

#include "columns/BaseTableDemoViewController.h"
#include "scaffold/OpenerMarkers.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <QTest>

using namespace platform;

// The full-screen list of one column: its top bar by opener, and how its rows look.
class ColumnListScreenTest : public ListScreenTest
{
    Q_OBJECT

private slots:
    void topBarFollowsTheOpener_data()
    {
        // The rows below can fill QString columns with plain literals because Qt Test converts
        // them to QString.
        QTest::addColumn<QString>("isFrom");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QString>("leftImage");
        QTest::addColumn<bool>("hasExtra");
        QTest::addColumn<QString>("leftTap");

        // The four rows cross the opener marker with an answering delegate. The left image and the
        // extra part follow the marker alone, while the result of the left tap follows the
        // delegate alone: "home menu" when it answers, "pop" when it does not.
        QTest::newRow("home menu") << "侧边栏推出" << true << "home_left_image.png" << true << "home menu";
        QTest::newRow("list item") << "" << false << "backButton.png" << false << "pop";
        QTest::newRow("list item, delegate answering") << "" << true << "backButton.png" << false << "home menu";
        QTest::newRow("side marker, nobody answering") << "侧边栏推出" << false << "home_left_image.png" << true << "pop";
    }

    void topBarFollowsTheOpener()
    {
        QFETCH(QString, isFrom);
        QFETCH(bool, answers);
        QFETCH(QString, leftImage);
        QFETCH(bool, hasExtra);
        QFETCH(QString, leftTap);
        QStringList calls;
        auto *screen = open(isFrom);
        if (answers) {
            // The first callback stands for the home menu, the second for the user menu. Both
            // write into calls, which is how the tap check can tell which of them ran.
            screen->setDelegate({[&] { calls << QStringLiteral("home menu"); }, [&] { calls << QStringLiteral("user menu"); }});
        }
        QTRY_VERIFY(screen->isOnScreen());
        // Both side menus are offered exactly when the screen was opened with the marker, whether
        // or not a delegate answers.
        QCOMPARE(screen->shouldDisplayLeftMenu(), isFrom == QStringLiteral("侧边栏推出"));
        QCOMPARE(screen->shouldDisplayRightMenu(), isFrom == QStringLiteral("侧边栏推出"));
        // The list starts below a strip of 64 and ends at 64 + 504 = 568.
        QCOMPARE(screen->infoTable()->view()->frame(), QRectF(0, 64, 320, 504));

        TopView *bar = screen->navigationBar();
        // The bar's look is checked before the tap, because in the "pop" rows the tap takes the
        // screen off the navigation.
        ListScreenStage::checkTopBar(bar, QStringLiteral("政务要闻"), leftImage, hasExtra);
        ListScreenStage::tapTopBar(bar, calls, answers, leftTap, m_navigation);
    }

    void mixedStylesLookRight()
    {
        const QString a = m_stage->pictureUrl("a.png"), b = m_stage->pictureUrl("b.png"), c = m_stage->pictureUrl("c.png");
        // Copies the addresses, because the stage keeps this function and runs it when a request
        // comes in. The request itself is ignored, so repeated requests get the same nine rows.
        m_stage->items = [=](const PostedRequest &) {
            // The fourth argument is the row's style and the fifth its pictures, several of them
            // joined by commas. The styles run 2, 4, 6, 5, 3, 7, 8, 1, 9, the order in which the
            // expected cells are listed further down.
            return QVariantList{
                ListScreenStage::item("1", 1, QStringLiteral("山河资源部召开2015年第一季度例行新闻发布会"), "2"),
                ListScreenStage::item("2", 2, QStringLiteral("全国山河资源系统深入推进节约集约用地工作"), "4", a),
                ListScreenStage::item("3", 3, QStringLiteral("图片新闻：春耕时节的高标准农田建设现场"), "6", QStringList{b, c, a}.join(',')),
                ListScreenStage::item("4", 4, QStringLiteral("视频：不动产统一登记制度实施一周年"), "5", c, "6"),
                ListScreenStage::item("5", 5, QStringLiteral("关于开展2015年度土地变更调查工作的通知"), "3"),
                ListScreenStage::item("6", 6, QStringLiteral("山河资源部网上办事大厅正式开通"), "7", b, "5"),
                ListScreenStage::item("7", 7, QString(), "8", QStringList{a, b, c}.join(',')),
                ListScreenStage::item("8", 8, QStringLiteral("专题：地质灾害防治"), "1", QString(), "8"),
                ListScreenStage::item("9", 9, QString(), "9", QStringList{c, a, b}.join(',')),
            };
        };
        auto *screen = open(OpenerMarkers::sideMenu, QStringLiteral("新闻中心"));
        QTRY_COMPARE(screen->infoTable()->tableDataList().size(), 9);
        TableView *table = screen->infoTable()->tableView();

        // Without this wait the picture could be taken while images are still loading.
        QVERIFY(ListScreenStage::waitForPictures(table));
        QVERIFY(!m_stage->screenshot(QStringLiteral("column-list-mixed-styles-1.png")).isNull());
        // Row numbers count from zero, so this brings the sixth item to the top. The scroll is not
        // animated, and the pictures of the newly shown rows need a wait of their own.
        table->scrollToRowAtIndexPath(IndexPath::forRow(5, 0), TableView::ScrollPosition::Top, false);
        QVERIFY(ListScreenStage::waitForPictures(table));
        QVERIFY(!m_stage->screenshot(QStringLiteral("column-list-mixed-styles-2.png")).isNull());

        // Each row's cell is the one its style calls for, at its height.
        const QStringList expected{"kTitleTimeSourceCell_2", "kOnePicLeftCell_4", "kThreePicTextCell_6",
                                   "kOnePicRightCell_5",     "kHaveDetailCell_3", "kOnePicLargerCell_7",
                                   "kOnlyPicLeftOneCell_8",  "kOnlyTitleCell_1",  "kOnlyPicLeftTwoCell_9"};
        for (int row = 0; row < expected.size(); ++row) {
            // Each row is scrolled into view before its cell is asked for, since nine rows need
            // not be on screen together.
            table->scrollToRowAtIndexPath(IndexPath::forRow(row, 0), TableView::ScrollPosition::Top, false);
            TableViewCell *cell = table->cellForRowAtIndexPath(IndexPath::forRow(row, 0));
            QVERIFY(cell);
            // The digit at the end of the identifier is the item's style: the second item has
            // style "4" and gets kOnePicLeftCell_4.
            QCOMPARE(cell->reuseIdentifier(), expected.at(row));
        }
        // Row 5 is the item of style "7" and row 6 the one of style "8"; their heights are fixed
        // at 210 and 160.
        QCOMPARE(table->rectForRowAtIndexPath(IndexPath::forRow(5, 0)).height(), 210.0);
        QCOMPARE(table->rectForRowAtIndexPath(IndexPath::forRow(6, 0)).height(), 160.0);
    }

private:
    // Sets the screen's values before the push, so that they are there when it first appears. The
    // returned screen is already on the navigation, and a delegate can still be set on it
    // afterwards.
    BaseTableDemoViewController *open(const QString &isFrom, const QString &title = QStringLiteral("政务要闻"))
    {
        // An empty controller lies at the bottom of the stack, so that a pop has something to
        // return to.
        auto *root = new ViewController;
        m_navigation = new NavigationController(root);
        m_stage->window->setRootViewController(m_navigation);
        auto *screen = new BaseTableDemoViewController(m_stage->makers);
        screen->setResourceId(QStringLiteral("11"));
        screen->setTitleName(title);
        screen->setTStyle(QStringLiteral("2"));
        screen->setIsFrom(isFrom);
        m_navigation->pushViewController(screen, false);
        return screen;
    }

    // Replaced by each open(). As a QPointer it turns null when the navigation is destroyed, so it
    // does not dangle.
    QPointer<NavigationController> m_navigation;
};

PORTAL_TEST(ColumnListScreenTest)
#include "ColumnListScreenTest.moc"
