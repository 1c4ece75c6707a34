/*
 * Tests the component catalogue at three depths: its static list of sections, the route
 * CatalogueRouter gives for an item name, and the launched application, where a tap or openItem()
 * swaps the catalogue for a sample. In the launched application a root navigation holds the
 * container, and the container holds either the catalogue or a navigation controller with one
 * sample in it. Screens that a sample opens itself are pushed on the root navigation instead. The
 * application object is shared, so it is reset around each test, and launch() has to succeed
 * before the delegate's container is used.
 */
#include "DatabaseTest.h"
#include "RouteText.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "columns/BaseInfoTableViewController.h"
#include "columns/BaseMultiColumnViewController.h"
#include "columns/BaseScrollDemoViewController.h"
#include "columns/BaseTableDemoViewController.h"
#include "columns/TiledPageCell.h"
#include "columns/TiledPageViewController.h"
#include "columns/TopicBase.h"
#include "letters/InterActiveViewController.h"
#include "reading/BaseInfoPageViewController.h"
#include "shell/CatalogueAppDelegate.h"
#include "shell/CatalogueRouter.h"
#include "shell/SlideUICollectionView.h"
#include "shell/SlideUIcollectionHeader.h"
#include "shell/SlideUIcollectonCell.h"
#include "util/ServerAddresses.h"
#include "weather/WeaterViewController.h"
#include "platform/core/Application.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuContentController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "widgets/TopView.h"

#include <QPointer>
#include <QTest>

using namespace platform;

namespace {

// Also passed to CatalogueRouter::route(), so that the frame in the expected reader arguments
// matches.
const QRectF catalogueBounds(0, 0, 320, 568);

// The route expected for an article item. Only the style differs between the items; the rest has
// to equal the router's sample field by field, because the test compares complete routes.
MaybeRoute<CatalogueRoute> reader(int style)
{
    TitleEntity article;
    article.strInfoId = QStringLiteral("101011");
    article.strInfoTitle = QStringLiteral("山河资源部发布年度国土绿化状况公报");
    article.strSource = QStringLiteral("山河资源导报");
    article.strInfoTime = QStringLiteral("1394092266000");
    return BaseInfoPageViewControllerArgs{.frame = catalogueBounds,
                                          .indexOfPage = 0,
                                          .dataList = {article},
                                          .pageSize = 1,
                                          .articalStyle = style,
                                          .url = QStringLiteral("/Interface/art/article.jsp")};
}

// Looks through the cells on screen only, so an item that is scrolled out gives null; scrollTo()
// brings it into view first. The name has to match exactly.
SlideUIcollectonCell *cellNamed(CollectionView *grid, const QString &name)
{
    for (CollectionViewCell *cell : grid->visibleCells()) {
        auto *item = static_cast<SlideUIcollectonCell *>(cell);
        if (item->nameLable()->text() == name)
            return item;
    }
    return nullptr;
}

} // namespace

// The component catalogue: its sections and items, what each item opens, and how a tap hands
// the sample to the side-menu container holding the catalogue.
class CatalogueTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    // The application object outlives a single test, so it is reset here in case something else in
    // the same run left it in use.
    void init()
    {
        DatabaseTest::init();
        Application::sharedApplication().reset();
    }

    // Undoes init() in reverse: the application goes first, while what DatabaseTest::init() set up
    // is still there.
    void cleanup()
    {
        Application::sharedApplication().reset();
        DatabaseTest::cleanup();
    }

    void theSectionsHoldTheirItemsInOrder()
    {
        const QList<QPair<QString, QStringList>> expected = {
            {"封面组件", {"封面1", "封面2"}},
            {"栏目组件", {"左右栏目", "多级栏目", "平级栏目", "平铺栏目"}},
            {"列表组件", {"专题列表", "纯标题", "标题来源", "标题摘要", "左侧图一", "右侧图一", "三张图文", "一张大图", "纯图左一", "纯图左二"}},
            {"文章组件", {"经典文章", "斗状文章", "创意文章", "酷图文章"}},
            {"注册登录", {"普通登录注册", "社交网站登录注册", "手机登录注册"}},
            {"互动模块组件", {"微博圈", "领导信箱", "意见征集", "网上调查", "在线访谈", "文章评论", "报料", "我的中心"}},
            {"便民服务组件", {"号码通", "天气预报", "消息中心", "地图导航", "街景", "公交小哥", "我的周边"}},
            {"实用查询组件", {"水电煤缴费", "公积金查询", "社保查询", "违章查询"}},
        };
        const QVariantList sections = SlideUICollectionView::catalogue();
        // Compared before the loop, which indexes the expected list by the catalogue's own section
        // number.
        QCOMPARE(sections.size(), expected.size());
        for (qsizetype s = 0; s < sections.size(); ++s) {
            const QVariantMap section = sections.at(s).toMap();
            QCOMPARE(section.value(QStringLiteral("indexTitle")).toString(), expected.at(s).first);
            QCOMPARE(section.value(QStringLiteral("data")).toStringList(), expected.at(s).second);
        }
        // The item number comes first, then the section: (0, 2) is the first item of the third
        // section, and (3, 7) below is the last item of the last one.
        QVERIFY(SlideUICollectionView::indexPathOfItem(QStringLiteral("专题列表")) == IndexPath::forItem(0, 2));
        QVERIFY(SlideUICollectionView::indexPathOfItem(QStringLiteral("违章查询")) == IndexPath::forItem(3, 7));
        // An unknown name gives an empty optional, which scrollTo() relies on.
        QVERIFY(!SlideUICollectionView::indexPathOfItem(QStringLiteral("封面3")));
    }

    void theCatalogueShowsItsSectionsUnderItsTitle()
    {
        CatalogueAppDelegate delegate;
        QVERIFY(launch(delegate));
        // Until an item is opened, the container's content is the catalogue itself, without a
        // navigation controller around it.
        auto *catalogue = qobject_cast<SlideUICollectionView *>(delegate.container()->contentViewController());
        QVERIFY(catalogue);
        QCOMPARE(catalogue->dataSource(), SlideUICollectionView::catalogue());
        QCOMPARE(catalogue->navigationBar()->frame(), QRectF(0, 0, 320, 64));
        QCOMPARE(catalogue->navigationBar()->titleLabel()->text(), SlideUICollectionView::title);
        QVERIFY(!catalogue->navigationBar()->leftButton() && !catalogue->navigationBar()->extraButton());
        CollectionView *grid = catalogue->picCollectionView();
        // The grid takes what the 64-high bar leaves of the 568-high screen: 504.
        QCOMPARE(grid->frame(), QRectF(0, 64, 320, 504));
        QCOMPARE(grid->numberOfSections(), 8);
        QCOMPARE(grid->numberOfItemsInSection(2), 10);

        auto *header = static_cast<SlideUIcollectionHeader *>(grid->headerForSection(1));
        QVERIFY(header);
        QCOMPARE(header->headLable()->text(), QStringLiteral("栏目组件"));
        QCOMPARE(header->frame().height(), 40.0);
        QCOMPARE(header->headLable()->frame(), QRectF(10, 20, 260, 20));
        // The line ends just above the label, which starts at 20.
        QCOMPARE(header->line()->frame(), QRectF(0, 19, 260, 0.5));
        QCOMPARE(header->line()->backgroundColor(), QColor(62, 187, 252));

        SlideUIcollectonCell *first = cellNamed(grid, QStringLiteral("封面1"));
        QVERIFY(first);
        // The height of 80 is the 60-high picture plus the 20-high name below it.
        QCOMPARE(first->frame(), QRectF(10, 50, 60, 80));
        QCOMPARE(first->slideImage()->frame(), QRectF(0, 0, 60, 60));
        QVERIFY(!first->slideImage()->image().isNull());
        // The name starts under the picture and may reach into the room beside the item, so
        // that a long name is not cut.
        const QRectF name = first->nameLable()->frame();
        QCOMPARE(name.topLeft(), QPointF(5, 60));
        QCOMPARE(name.height(), 20.0);
        // A lower bound only, since the label may be wider than its cell.
        QVERIFY(name.width() >= 60);
        QCOMPARE(first->nameLable()->textColor(), QColor(Qt::white));
    }

    // The expected route for each item name. A default-made Route() stands for an item that opens
    // nothing.
    void eachItemOpensItsSample_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<MaybeRoute<CatalogueRoute>>("route");

        using Route = MaybeRoute<CatalogueRoute>;
        QTest::newRow("左右栏目") << "左右栏目" << Route(BaseScrollDemoViewControllerArgs{});
        QTest::newRow("多级栏目") << "多级栏目"
                              << Route(BaseMultiColumnViewControllerArgs{
                                     .resourceId = "83", .resourceName = QStringLiteral("多级栏目"), .isFrom = QStringLiteral("根栏目")});
        QTest::newRow("平级栏目") << "平级栏目" << Route(TiledPageViewControllerArgs{});
        QTest::newRow("专题列表") << "专题列表"
                              << Route(TopicBaseArgs{.url = "/Interface/BaseTopic/BaseTopic.jsp", .resid = "1", .pagesize = 10});
        const QStringList lists = {"纯标题", "标题来源", "标题摘要", "左侧图一", "右侧图一", "三张图文", "一张大图", "纯图左一", "纯图左二"};
        // The style is the position in this list counted from 1, sent as text: 纯标题 gets "1" and
        // 纯图左二 gets "9". Reordering the names would change the styles expected.
        for (qsizetype i = 0; i < lists.size(); ++i)
            QTest::newRow(qPrintable(lists.at(i))) << lists.at(i) << Route(BaseTableDemoViewControllerArgs{.tStyle = QString::number(i + 1)});
        // The reader styles run from 0 to 2; the fourth article item, 酷图文章, is among the names
        // below that open nothing.
        QTest::newRow("经典文章") << "经典文章" << reader(0);
        QTest::newRow("斗状文章") << "斗状文章" << reader(1);
        QTest::newRow("创意文章") << "创意文章" << reader(2);
        QTest::newRow("号码通") << "号码通"
                             << Route(HMTCXViewControllerArgs{.url = "/Interface/HMT/HMTCX.jsp",
                                                              .resourceId = "1",
                                                              .resourceName = QStringLiteral("号码通"),
                                                              .hmtdInfoUrl = "/Interface/HMT/HMTList.jsp",
                                                              .htmDetailUrl = "/Interface/HMT/HMTArtical.jsp"});
        QTest::newRow("天气预报") << "天气预报" << Route(WeaterViewControllerArgs{});
        QTest::newRow("微博圈") << "微博圈" << Route(BaseWeiboViewControllerArgs{});
        QTest::newRow("意见征集") << "意见征集" << Route(SurveyViewControllerArgs{});
        QTest::newRow("网上调查") << "网上调查" << Route(OnlineTableViewControllerArgs{});
        QTest::newRow("领导信箱") << "领导信箱" << Route(InterActiveViewControllerArgs{});
        QTest::newRow("公积金查询") << "公积金查询"
                               << Route(GJJCXViewControllerArgs{.gjjcxUrl = "/Interface/GJJCX/GJJCX.jsp",
                                                                .gjjzhUrl = "/Interface/GJJCX/GJJZH.jsp",
                                                                .grdkzhUrl = "/Interface/GJJCX/GJJDKZH.jsp",
                                                                .navigationTitle = QStringLiteral("公积金查询")});
        QTest::newRow("社保查询") << "社保查询"
                              << Route(SBGRCXViewControllerArgs{.url = "/Interface/SBCX/SBCX.jsp", .navigationTitle = QStringLiteral("社保查询")});
        // Catalogue items without a sample, then two names the catalogue does not hold. The one
        // with a trailing space shows that names are matched exactly, without trimming.
        for (const char *item : {"封面1", "封面2", "平铺栏目", "酷图文章", "普通登录注册", "社交网站登录注册", "手机登录注册", "在线访谈",
                                 "文章评论", "报料", "我的中心", "消息中心", "地图导航", "街景", "公交小哥", "我的周边", "水电煤缴费", "违章查询",
                                 "平级栏目 ", "Unknown"})
            QTest::addRow("%s opens nothing", item) << QString::fromUtf8(item) << Route();
    }

    void eachItemOpensItsSample()
    {
        QFETCH(QString, item);
        QFETCH(MaybeRoute<CatalogueRoute>, route);
        // No application is launched: the router answers from the name and the bounds alone. The
        // arguments are compared as a whole, so a change to any compared field has to be repeated
        // in the data above.
        QCOMPARE(CatalogueRouter::route(item, catalogueBounds), route.route);
    }

    // The screen column holds a class name as Qt's meta-object reports it, so renaming a screen
    // class means changing it here too. An empty name means the tap must leave the catalogue in
    // place.
    void aTapPutsTheSampleInPlaceOfTheCatalogue_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("screen");

        QTest::newRow("channel") << "左右栏目" << "BaseScrollDemoViewController";
        QTest::newRow("column group") << "多级栏目" << "BaseMultiColumnViewController";
        QTest::newRow("tiled page") << "平级栏目" << "TiledPageViewController";
        QTest::newRow("topic list") << "专题列表" << "TopicBase";
        QTest::newRow("title only list") << "纯标题" << "BaseTableDemoViewController";
        QTest::newRow("pictures-only list") << "纯图左二" << "BaseTableDemoViewController";
        QTest::newRow("classic article") << "经典文章" << "BaseInfoPageViewController";
        QTest::newRow("creative article") << "创意文章" << "BaseInfoPageViewController";
        QTest::newRow("micro-blog circle") << "微博圈" << "BaseWeiboViewController";
        QTest::newRow("tiled-looking item") << "平铺栏目" << "";
        QTest::newRow("weather") << "天气预报" << "WeaterViewController";
        QTest::newRow("letters hub") << "领导信箱" << "InterActiveViewController";
        QTest::newRow("cover") << "封面1" << "";
    }

    void aTapPutsTheSampleInPlaceOfTheCatalogue()
    {
        QFETCH(QString, item);
        QFETCH(QString, screen);
        CatalogueAppDelegate delegate;
        QVERIFY(launch(delegate));
        MenuContentController *container = delegate.container();
        // A QPointer turns null once its object is destroyed, which is how the end of this test
        // sees that the catalogue is gone.
        QPointer<SlideUICollectionView> catalogue = qobject_cast<SlideUICollectionView *>(container->contentViewController());
        QVERIFY(catalogue);

        // Most items start below the visible part of the grid, and a tap needs a cell that exists
        // on screen.
        SlideUIcollectonCell *cell = scrollTo(catalogue, item);
        QVERIFY(cell);
        // The middle of the 60 by 60 picture.
        Touch::tap(cell, QPoint(30, 30));

        if (screen.isEmpty()) {
            // The same object must still be there, not a new catalogue.
            QCOMPARE(container->contentViewController(), static_cast<ViewController *>(catalogue.data()));
            return;
        }
        auto *navigation = qobject_cast<NavigationController *>(container->contentViewController());
        QVERIFY(navigation);
        // The sample comes wrapped in a navigation controller of its own, a child of the
        // container, with the bar hidden and nothing beneath the sample to go back to.
        QCOMPARE(navigation->parentViewController(), static_cast<ViewController *>(container));
        QVERIFY(navigation->isNavigationBarHidden());
        QCOMPARE(navigation->viewControllers().size(), 1);
        ViewController *sample = navigation->topViewController();
        QCOMPARE(QString::fromLatin1(sample->metaObject()->className()), screen);
        QTRY_VERIFY(sample->isOnScreen());
        // Destruction may come a little after the swap, so it is waited for.
        QTRY_VERIFY(!catalogue);
        checkValues(item, sample);
    }

    void theShowcaseOpensSampleAfterSample()
    {
        CatalogueAppDelegate delegate;
        QVERIFY(launch(delegate));
        // openItem() takes the name directly, with no scrolling or tapping, and reports whether a
        // sample was opened.
        QVERIFY(delegate.openItem(QStringLiteral("平级栏目")));
        auto *navigation = qobject_cast<NavigationController *>(delegate.container()->contentViewController());
        QVERIFY(navigation);
        QVERIFY(qobject_cast<TiledPageViewController *>(navigation->topViewController()));

        // A fresh catalogue comes back for the next item.
        QVERIFY(delegate.openItem(QStringLiteral("专题列表")));
        // Fetched again: the earlier pointer belongs to the content that the second item has just
        // replaced.
        navigation = qobject_cast<NavigationController *>(delegate.container()->contentViewController());
        QVERIFY(navigation);
        auto *topics = qobject_cast<TopicBase *>(navigation->topViewController());
        QVERIFY(topics);
        QTRY_VERIFY(topics->isOnScreen());
        // The sample asks the lookup server for its topics.
        QTRY_VERIFY(!m_harness->portal().posted(QStringLiteral("/Interface/BaseTopic/BaseTopic.jsp")).isEmpty());

        // A name outside the catalogue is refused.
        QVERIFY(!delegate.openItem(QStringLiteral("封面3")));
    }

    // A list-style sample asks for its list without a column, as the catalogue gives it none, and
    // shows the rows the sample portal answers in its own cell style, so that its cells can be seen.
    void aListSampleShowsRowsInItsStyle_data()
    {
        // The cells column is the reuse identifier the list must use. Its last digit is the item's
        // style number, the same one eachItemOpensItsSample_data() expects in the route.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("cells");
        QTest::newRow("title only") << "纯标题" << "kOnlyTitleCell_1";
        QTest::newRow("title and source") << "标题来源" << "kTitleTimeSourceCell_2";
        QTest::newRow("title and summary") << "标题摘要" << "kHaveDetailCell_3";
        QTest::newRow("picture left") << "左侧图一" << "kOnePicLeftCell_4";
        QTest::newRow("picture right") << "右侧图一" << "kOnePicRightCell_5";
        QTest::newRow("three pictures") << "三张图文" << "kThreePicTextCell_6";
        QTest::newRow("large picture") << "一张大图" << "kOnePicLargerCell_7";
        QTest::newRow("pictures, large left") << "纯图左一" << "kOnlyPicLeftOneCell_8";
        QTest::newRow("pictures, large right") << "纯图左二" << "kOnlyPicLeftTwoCell_9";
    }

    void aListSampleShowsRowsInItsStyle()
    {
        QFETCH(QString, item);
        QFETCH(QString, cells);
        CatalogueAppDelegate delegate;
        QVERIFY(launch(delegate));
        QVERIFY(delegate.openItem(item));
        auto *navigation = qobject_cast<NavigationController *>(delegate.container()->contentViewController());
        QVERIFY(navigation);
        auto *list = qobject_cast<BaseTableDemoViewController *>(navigation->topViewController());
        QVERIFY(list);
        TableView *table = list->infoTable()->tableView();
        // The rows come from the portal after the screen opens, so they are waited for. More than
        // two are asked for, which makes sure the two rows checked below exist.
        QVERIFY(Touch::waitFor([table] { return table->numberOfRowsInSection(0) > 2; }, 15000));
        const QList<PostedRequest> asked = m_harness->portal().posted(QStringLiteral("/app/interfaces/infolist.do"));
        QVERIFY(!asked.isEmpty());
        // The first request is the one the sample makes by itself. The comparison treats a null
        // and an empty string alike, so a field sent empty is enough.
        QCOMPARE(asked.first().field(QStringLiteral("resourceid")), QString());
        for (int row = 0; row < 2; ++row) {
            const TableViewCell *cell = table->cellForRowAtIndexPath(IndexPath::forRow(row, 0));
            QVERIFY(cell);
            // The identifier tells the styles apart without looking at the cell's contents.
            QCOMPARE(cell->reuseIdentifier(), cells);
        }
    }

    // The tiled sample shows the tiles of the channel the sample portal keeps for it; a tile
    // opens its column's list, untitled, on the catalogue's root navigation, and that list's
    // back button brings the sample back.
    void theTiledSampleShowsTilesThatOpenTheirLists()
    {
        CatalogueAppDelegate delegate;
        QVERIFY(launch(delegate));
        auto *tiles = qobject_cast<TiledPageViewController *>(tapItem(delegate, QStringLiteral("平级栏目")));
        QVERIFY(tiles);
        // Reads the names afresh on each call, because QTRY_COMPARE evaluates it repeatedly until
        // the portal's tiles have arrived. A tile without a name counts as an empty string, which
        // would fail the comparison.
        const auto tileNames = [tiles] {
            QStringList names;
            for (const TiledEntity &tile : tiles->dataSource())
                names << tile.resourceName.value_or(QString());
            return names;
        };
        QTRY_COMPARE(tileNames(), QStringList({"要闻", "政务公开", "政策法规", "地方动态", "图片新闻", "人事信息", "规划计划", "统计信息"}));
        TiledPageCell *tile = nullptr;
        QVERIFY(Touch::waitFor([&] {
            // Looked up again on each attempt: the cell can be null or hidden until the grid has
            // laid itself out.
            tile = static_cast<TiledPageCell *>(tiles->picCollectionView()->cellForItemAtIndexPath(IndexPath::forItem(1, 0)));
            return tile && tile->isVisible();
        }));
        Touch::tap(tile);

        SideMenuController *root = delegate.rootNavigation();
        // The container stays at the bottom and the tile's list lies on top of it, which makes
        // two.
        QTRY_COMPARE(root->viewControllers().size(), 2);
        auto *list = qobject_cast<BaseTableDemoViewController *>(root->topViewController());
        QVERIFY(list);
        // The second tile, 政务公开, was tapped, and this is the id of its column.
        QCOMPARE(list->resourceId(), QStringLiteral("102"));
        QVERIFY(list->titleName().isEmpty());
        QTRY_VERIFY(list->isOnScreen());
        QTRY_VERIFY(!list->infoTable()->tableDataList().isEmpty());

        Touch::tap(list->navigationBar()->leftButton());
        // Back leaves only the container, which still holds the same tiled sample, so the old
        // pointer can be checked for being on screen.
        QTRY_COMPARE(root->viewControllers().size(), 1);
        QTRY_VERIFY(tiles->isOnScreen());
    }

    // What a sample's own screens open goes on the root navigation, over the catalogue's
    // container, and is shown: a channel item of the channel sample's first tab.
    void whatASampleOpensIsShown()
    {
        CatalogueAppDelegate delegate;
        QVERIFY(launch(delegate));
        auto *channel = qobject_cast<BaseScrollDemoViewController *>(tapItem(delegate, QStringLiteral("左右栏目")));
        QVERIFY(channel);
        BaseInfoTableViewController *list = nullptr;
        QVERIFY(Touch::waitFor([&] {
            // value(0) gives null while the first tab has no content yet, and the cast passes null
            // on, so the wait simply tries again.
            list = qobject_cast<BaseInfoTableViewController *>(channel->controller()->contents().value(0));
            return list && !list->tableDataList().isEmpty();
        }));
        // A copy of the rows, so that the iterator found below stays valid even if the list
        // reloads meanwhile.
        const QList<TitleEntity> rows = list->tableDataList();
        // The row is searched for by its type rather than by a fixed position, so the sample data
        // may be reordered.
        const auto found = std::find_if(rows.cbegin(), rows.cend(), [](const TitleEntity &row) { return row.infoType == QStringLiteral("9"); });
        QVERIFY(found != rows.cend());
        const IndexPath row = IndexPath::forRow(int(found - rows.cbegin()), 0);
        TableView *table = list->tableView();
        // The row may lie outside the visible part; it is brought to the middle, without
        // animation, before its place is worked out.
        table->scrollToRowAtIndexPath(row, TableView::ScrollPosition::Middle, false);
        // The row's rectangle is in content coordinates while the tap is in the table's own, so
        // the scroll offset is taken off: a row centred at 700 with an offset of 500 is tapped at
        // 200.
        Touch::tap(table, table->rectForRowAtIndexPath(row).center().toPoint() - QPoint(0, int(table->contentOffset().y())));

        SideMenuController *root = delegate.rootNavigation();
        QTRY_COMPARE(root->viewControllers().size(), 2);
        auto *opened = qobject_cast<BaseScrollDemoViewController *>(root->topViewController());
        QVERIFY(opened);
        // Ties the opened screen to the tapped row: its channel has to be the one that row names.
        QCOMPARE(opened->channelid(), found->ztid.value_or(QString()));
        QTRY_VERIFY(opened->isOnScreen());
        // The first channel is covered, not replaced: it remains in the container below the new
        // screen.
        QTRY_VERIFY(!channel->isOnScreen());

        // The showcase's next sample takes the place of all of it.
        QVERIFY(delegate.openItem(QStringLiteral("专题列表")));
        // Checked without waiting: the pushed screen has to be gone by the time openItem()
        // returns.
        QCOMPARE(root->viewControllers().size(), 1);
        auto *navigation = qobject_cast<NavigationController *>(delegate.container()->contentViewController());
        QVERIFY(navigation && qobject_cast<TopicBase *>(navigation->topViewController()));
    }

private:
    // Taps the catalogue's item as a person would and answers the sample it puts in the container.
    static ViewController *tapItem(CatalogueAppDelegate &delegate, const QString &item)
    {
        // Null when the container no longer shows the catalogue. The steps after it pass null on
        // as well, so a caller's single QVERIFY on the result covers them.
        auto *catalogue = qobject_cast<SlideUICollectionView *>(delegate.container()->contentViewController());
        SlideUIcollectonCell *cell = catalogue ? scrollTo(catalogue, item) : nullptr;
        if (!cell)
            return nullptr;
        Touch::tap(cell, QPoint(30, 30));
        // Read straight after the tap, so the sample has to be in place by then. An item that
        // opens nothing leaves the catalogue there, the cast fails and the answer is null.
        auto *navigation = qobject_cast<NavigationController *>(delegate.container()->contentViewController());
        return navigation ? navigation->topViewController() : nullptr;
    }

    // Starts the application with the test's delegate and answers whether the expected structure
    // stands. The delegate has to be set before launch(), and the checks stop at the first that
    // fails, so the container and the root navigation are not used before they are known to exist.
    static bool launch(CatalogueAppDelegate &delegate)
    {
        Application &application = Application::sharedApplication();
        application.setDelegate(&delegate);
        if (!application.launch())
            return false;
        // The container sits at the root of the root navigation.
        return delegate.window() && QTest::qWaitForWindowExposed(delegate.window()) && delegate.container()
            && delegate.rootNavigation() && delegate.window()->rootViewController() == delegate.rootNavigation()
            && delegate.rootNavigation()->viewControllers() == QList<ViewController *>{delegate.container()};
    }

    // Scrolls the catalogue until the item's cell is in view.
    static SlideUIcollectonCell *scrollTo(SlideUICollectionView *catalogue, const QString &item)
    {
        CollectionView *grid = catalogue->picCollectionView();
        const std::optional<IndexPath> indexPath = SlideUICollectionView::indexPathOfItem(item);
        if (!indexPath)
            return nullptr;
        // The layout knows the place of items that have no cell yet, so the target can be computed
        // before anything is scrolled.
        const double top = grid->collectionViewLayout()->frameForItem(*indexPath).top();
        // Clamped to the furthest the grid can scroll: with a maximum of 900, an item at 1100
        // stops at 900 and is seen lower on the screen.
        grid->setContentOffset(QPointF(0, qMin(grid->maximumContentOffset().y(), top)));
        SlideUIcollectonCell *cell = nullptr;
        // The cell may appear only after the grid has laid out its new position. The search is
        // repeated until it turns up; if time runs out, cell is still null and the caller sees
        // that.
        Touch::waitFor([&] { return (cell = cellNamed(grid, item)) != nullptr; });
        return cell;
    }

    // Compares the values the opened sample carries, choosing the checks by the screen's class; a
    // class without a branch, such as the micro-blog circle, gets none. A failed check returns
    // from this helper only, but the test still counts as failed.
    static void checkValues(const QString &item, ViewController *sample)
    {
        if (auto *group = qobject_cast<BaseMultiColumnViewController *>(sample)) {
            QCOMPARE(group->resourceName(), QStringLiteral("多级栏目"));
            QCOMPARE(group->resourceId(), QStringLiteral("83"));
            QCOMPARE(group->isFrom(), QStringLiteral("根栏目"));
            // Nothing has cached the sample group: it asks the portal, which knows it.
            QTRY_VERIFY(!group->multiColumnData().isEmpty());
        } else if (auto *list = qobject_cast<BaseTableDemoViewController *>(sample)) {
            // Only two list items reach this check from the tap test, the first style and the
            // last, hence 1 or 9.
            QCOMPARE(list->tStyle(), item == QStringLiteral("纯标题") ? QStringLiteral("1") : QStringLiteral("9"));
            QVERIFY(list->resourceId().isEmpty());
            QVERIFY(list->titleName().isEmpty());
            QVERIFY(list->isFrom().isEmpty());
        } else if (auto *topics = qobject_cast<TopicBase *>(sample)) {
            QCOMPARE(topics->url(), QStringLiteral("/Interface/BaseTopic/BaseTopic.jsp"));
            QCOMPARE(topics->resid(), QStringLiteral("1"));
            QCOMPARE(topics->pagesize(), 10);
            // The catalogue passes no callbacks, so both have to be unset.
            QVERIFY(!topics->delegate().refreshDtaListWithResid && !topics->delegate().actionBack);
        } else if (auto *reader = qobject_cast<BaseInfoPageViewController *>(sample)) {
            // The lookup server's article page, on that server; the one sample article on screen.
            QCOMPARE(reader->url(), ServerAddresses::lookup() + QStringLiteral("/Interface/art/article.jsp"));
            // Two articles are tapped: the classic one with style 0 and the creative one with
            // style 2.
            QCOMPARE(reader->articalStyle(), item == QStringLiteral("经典文章") ? 0 : 2);
            QCOMPARE(reader->pageSize(), 1);
            QCOMPARE(reader->indexOfPage(), 0);
            QCOMPARE(reader->infoPageDataList(), QList<TitleEntity>{CatalogueRouter::sampleArticle()});
            QVERIFY(reader->currentPage());
            // The page on display has to hold the same article as the list it was opened from.
            QCOMPARE(reader->currentPage()->dataObject(), CatalogueRouter::sampleArticle());
        } else if (auto *tiles = qobject_cast<TiledPageViewController *>(sample)) {
            QVERIFY(tiles->parentsID().isEmpty());
        } else if (auto *hub = qobject_cast<InterActiveViewController *>(sample)) {
            // isNull() is stricter than isEmpty(): the id must not have been set at all, not even
            // to an empty text.
            QVERIFY(hub->sysid().isNull());
            QVERIFY(hub->nvName().isEmpty());
        } else if (auto *weather = qobject_cast<WeaterViewController *>(sample)) {
            QVERIFY(weather->resourceId().isEmpty());
            // With no callback given, the weather screen has no screen to report back to.
            QVERIFY(!weather->delegate().backToViewController);
        } else if (auto *channel = qobject_cast<BaseScrollDemoViewController *>(sample)) {
            // Opened from the catalogue, the channel sample names no channel; one opened from a
            // list row carries that row's id, as whatASampleOpensIsShown() checks.
            QVERIFY(channel->channelid().isEmpty());
            QVERIFY(channel->titleName().isEmpty());
            QVERIFY(channel->isFrom().isEmpty());
        }
    }
};

// The class uses Q_OBJECT inside a .cpp file, so its generated moc code has to be included after
// the class.
PORTAL_TEST(CatalogueTest)
#include "CatalogueTest.moc"
