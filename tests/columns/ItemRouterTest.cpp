/*
 * Tests which screen a list item leads to, first as a table and then through real taps. The table
 * tests call ItemRouter::route with a Copy, which stands for the place the item was tapped in, and
 * compare the returned route arguments without opening a screen. The tap tests put a list
 * controller on a SideMenuController root, feed it items through the stage and touch a row. They
 * then check what was pushed on the root's stack or, for a video, presented over it and later
 * removed.
 */
#include "ListScreenStage.h"
#include "RouteText.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "columns/BaseScrollDemoViewController.h"
#include "columns/BaseTableDemoViewController.h"
#include "columns/ItemRouter.h"

#include "util/ServerAddresses.h"

#include "platform/core/NotificationCenter.h"
#include "platform/media/MoviePlayerViewController.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/TableView.h"

#include <QTest>

using namespace platform;

namespace {

// Turns the copy name of a data row into the router's Copy. A name that matches no branch ends up
// as push, so a typing error in a row would test push instead.
ItemRouter::Copy copyNamed(const QString &name)
{
    // The list and the banner get the same address and title, so any difference in their routes
    // comes from the copy itself.
    if (name == QLatin1String("list"))
        return ItemRouter::infoList(QStringLiteral("http://portal/list-article"), QStringLiteral("要闻动态"));
    if (name == QLatin1String("banner"))
        return ItemRouter::banner(QStringLiteral("http://portal/list-article"), QStringLiteral("要闻动态"));
    if (name == QLatin1String("column list"))
        return ItemRouter::infoList(QStringLiteral("http://portal/list-article"), std::nullopt);
    if (name == QLatin1String("cards"))
        return ItemRouter::cardList(QStringLiteral("http://portal/card-article"));
    if (name == QLatin1String("search"))
        return ItemRouter::search();
    if (name == QLatin1String("favourites"))
        return ItemRouter::favourites(QStringLiteral("http://portal/fav-article"));
    if (name == QLatin1String("favourites, no url"))
        return ItemRouter::favourites(QString());
    if (name == QLatin1String("messages"))
        return ItemRouter::messageCentre();
    return ItemRouter::push();
}

// Apart from the type and the poi type, the items are identical, so a change of route can only
// come from those two. A nullopt type stands for an item that has none.
TitleEntity itemOf(const std::optional<QString> &infoType, const QString &poiType = {})
{
    TitleEntity item;
    item.strInfoId = QStringLiteral("4101");
    item.infoType = infoType;
    item.strPoiType = poiType;
    item.strPoiName = QStringLiteral("青岚市澄溪区");
    item.strPoiLocation = QStringLiteral("116.44,39.93");
    item.strInfoTitleUrl = QStringLiteral("http://portal/page.html");
    item.ztid = QStringLiteral("31");
    item.ztname = QStringLiteral("不动产登记");
    return item;
}

} // namespace

// The item router: its table for every copy, and the screens it opens from a tapped row.
class ItemRouterTest : public QObject
{
    Q_OBJECT

private slots:
    void routeFollowsTypeAndCopy_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<QString>("infoType");
        QTest::addColumn<QString>("poiType");
        QTest::addColumn<MaybeRoute<ItemRoute>>("route");

        using Route = MaybeRoute<ItemRoute>;
        // Search, messages and push are made without an article address; their articles are
        // expected to use this one.
        const QString content = ServerAddresses::portalInterface(QStringLiteral("infocontent.do"));
        // indexOfPage matches the index 1 that the test passes to the router. The delegate is the
        // opener unless a row says otherwise, as those for banner and push do.
        const auto article = [](const QString &url, ScreenDelegate delegate = ScreenDelegate::Opener) {
            return Route(BaseAnotherArticleViewControllerArgs{.url = url, .delegate = delegate, .indexOfPage = 1});
        };
        // This page has no title of its own, which is the expected result for copies made without
        // a column title. Rows with a title spell out their arguments instead.
        const Route page = BaseWebViewViewControllerArgs{.urlString = "http://portal/page.html"};
        // The driving map needs the place name as well as the location, while the street view
        // takes only the location.
        const Route drive = BaiduMapViewControllerArgs{.targetCityName = QStringLiteral("青岚市澄溪区"), .strPoiLocation = "116.44,39.93"};
        const Route street = StreetWebViewViewControllerArgs{.strPoiLocation = "116.44,39.93"};
        // The item's ztid has two uses: it becomes the resource id of a column list and the
        // channel id of a channel. The ztname is the title in both.
        const Route topic = BaseTableDemoViewControllerArgs{.titleName = QStringLiteral("不动产登记"), .resourceId = "31"};
        const Route channel = BaseScrollDemoViewControllerArgs{.channelid = "31", .titleName = QStringLiteral("不动产登记")};
        // The video address comes from the same field as the web page address, strInfoTitleUrl.
        const Route video = MoviePlayerViewControllerArgs{.url = "http://portal/page.html"};
        const Route pictures = kuTuViewControllerArgs{};
        // A default-constructed route is empty and means that nothing opens.
        const Route nothing;

        for (const char *type : {"1", "2", "3"})
            QTest::addRow("list, article %s", type) << "list" << type << "" << article("http://portal/list-article");
        QTest::newRow("banner, article without delegate")
            << "banner" << "2" << "" << article("http://portal/list-article", ScreenDelegate::None);
        QTest::newRow("banner, web page titled by the column")
            << "banner" << "5" << ""
            << Route(BaseWebViewViewControllerArgs{.urlString = "http://portal/page.html", .titleName = QStringLiteral("要闻动态")});
        QTest::newRow("column list, web page with the page's title") << "column list" << "5" << "" << page;
        QTest::newRow("list, picture set") << "list" << "4" << "" << pictures;
        QTest::newRow("list, web page titled by the column")
            << "list" << "5" << ""
            << Route(BaseWebViewViewControllerArgs{.urlString = "http://portal/page.html", .titleName = QStringLiteral("要闻动态")});
        QTest::newRow("list, video") << "list" << "6" << "" << video;
        QTest::newRow("banner, video") << "banner" << "6" << "" << video;
        // For type 7 the poi type decides in this copy: 1 and 2 lead to the driving map, 3 or none
        // to the street view.
        QTest::newRow("list, map poi 1") << "list" << "7" << "1" << drive;
        QTest::newRow("list, map poi 2") << "list" << "7" << "2" << drive;
        QTest::newRow("list, map poi 3") << "list" << "7" << "3" << street;
        QTest::newRow("list, map no poi") << "list" << "7" << "" << street;
        QTest::newRow("list, column list") << "list" << "8" << "" << topic;
        QTest::newRow("list, channel") << "list" << "9" << "" << channel;
        QTest::newRow("list, type 10") << "list" << "10" << "" << nothing;
        QTest::newRow("list, type 0") << "list" << "0" << "" << nothing;
        // The type is compared as text and not read as a number, so " 8" with a leading space is
        // unknown although "8" opens a column list.
        QTest::newRow("list, padded type") << "list" << " 8" << "" << nothing;
        QTest::newRow("list, empty type") << "list" << "" << "" << nothing;

        QTest::newRow("cards, article") << "cards" << "1" << "" << article("http://portal/card-article");
        QTest::newRow("cards, untitled page") << "cards" << "5" << "" << page;
        // Cards and search ignore the poi type: 1 and 2 would give the driving map in a list, but
        // here they give the street view.
        QTest::newRow("cards, street view always") << "cards" << "7" << "1" << street;
        QTest::newRow("cards, video") << "cards" << "6" << "" << video;
        QTest::newRow("search, content address") << "search" << "2" << "" << article(content);
        QTest::newRow("search, street view always") << "search" << "7" << "2" << street;
        QTest::newRow("search, channel") << "search" << "9" << "" << channel;
        QTest::newRow("search, video") << "search" << "6" << "" << video;
        QTest::newRow("favourites, article") << "favourites" << "3" << "" << article("http://portal/fav-article");
        QTest::newRow("favourites, picture set") << "favourites" << "4" << "" << pictures;
        QTest::newRow("favourites, no video") << "favourites" << "6" << "" << nothing;
        QTest::newRow("favourites, no column list") << "favourites" << "8" << "" << nothing;
        // Only the article depends on the copy's address. Without one it has no route, while a
        // picture set still opens.
        QTest::newRow("favourites without url, no article") << "favourites, no url" << "1" << "" << nothing;
        QTest::newRow("favourites without url, picture set") << "favourites, no url" << "4" << "" << pictures;
        QTest::newRow("messages, article") << "messages" << "1" << "" << article(content);
        QTest::newRow("messages, map by poi") << "messages" << "7" << "2" << drive;
        QTest::newRow("messages, untitled page") << "messages" << "5" << "" << page;
        QTest::newRow("messages, video") << "messages" << "6" << "" << video;
        QTest::newRow("push, article without delegate")
            << "push" << "1" << "" << article(content, ScreenDelegate::None);
        QTest::newRow("push, map by poi") << "push" << "7" << "1" << drive;
        QTest::newRow("push, column list") << "push" << "8" << "" << topic;
        QTest::newRow("push, video") << "push" << "6" << "" << video;
    }

    void routeFollowsTypeAndCopy()
    {
        QFETCH(QString, copy);
        QFETCH(QString, infoType);
        QFETCH(QString, poiType);
        QFETCH(MaybeRoute<ItemRoute>, route);

        // The first item is always a plain article, so a router that looked at the wrong row would
        // return a different route.
        const QList<TitleEntity> list{itemOf(QStringLiteral("1")), itemOf(infoType, poiType)};
        // The rows of the table hold only the route. The tapped item is added to the expected
        // value here, because the router's result carries it too.
        QCOMPARE(ItemRouter::route(copyNamed(copy), list, 1), withRecord(route.route, list.at(1)));
    }

    void missingRowOpensNothing_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("index");

        // With two items the valid indexes are 0 and 1, so 2 is the first one past the end. In the
        // last row, a size of -1 asks for one item without a type.
        for (const char *copy : {"list", "cards", "search", "favourites", "messages", "push"}) {
            QTest::addRow("%s, empty list", copy) << copy << 0 << 0;
            QTest::addRow("%s, past the end", copy) << copy << 2 << 2;
            QTest::addRow("%s, negative row", copy) << copy << 2 << -1;
        }
        QTest::newRow("absent type") << "list" << -1 << 0;
    }

    void missingRowOpensNothing()
    {
        QFETCH(QString, copy);
        QFETCH(int, size);
        QFETCH(int, index);
        // The list is built with at least one item and cleared again for size 0. Type 8 has a
        // route in the list copy, so there it is the bad index that yields nothing.
        QList<TitleEntity> list(qMax(size, 1), itemOf(size < 0 ? std::nullopt : std::optional<QString>(QStringLiteral("8"))));
        if (size == 0)
            list.clear();
        QVERIFY(!ItemRouter::route(copyNamed(copy), list, index));
    }

    // A tapped row of a column list opens what is built, on the root navigation.
    void tappedRowOpensItsScreen_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("opened");

        // The row number is the position in the items served below. An empty class name means that
        // the tap must open nothing.
        QTest::newRow("column list") << 0 << "BaseTableDemoViewController";
        QTest::newRow("channel") << 1 << "BaseScrollDemoViewController";
        QTest::newRow("article, no maker handed in") << 2 << "";
        QTest::newRow("web page, no maker handed in") << 3 << "";
        QTest::newRow("unknown type") << 4 << "";
    }

    void tappedRowOpensItsScreen()
    {
        QFETCH(int, row);
        QFETCH(QString, opened);

        ListScreenStage stage;
        QVERIFY(stage.ready());
        // The items are set before the list controller exists, so its first request already gets
        // them. In the reply the title's key is zname, and the opened screen's title is checked
        // against it.
        stage.items = [](const PostedRequest &) {
            QVariantMap topic = ListScreenStage::item("1", 1, QStringLiteral("专题：不动产统一登记"), "2", {}, "8");
            topic.insert("ztid", "31");
            topic.insert("zname", QStringLiteral("不动产登记"));
            QVariantMap channel = ListScreenStage::item("2", 2, QStringLiteral("频道：山河资源"), "2", {}, "9");
            channel.insert("ztid", "1");
            channel.insert("zname", QStringLiteral("山河资源"));
            return QVariantList{topic, channel, ListScreenStage::item("3", 3, QStringLiteral("新闻发布会"), "2"),
                                ListScreenStage::item("4", 4, QStringLiteral("网上办事大厅"), "2", {}, "5"),
                                ListScreenStage::item("5", 5, QStringLiteral("未知类型"), "2", {}, "10")};
        };
        auto *list = new BaseTableDemoViewController(stage.makers);
        list->setResourceId(QStringLiteral("11"));
        list->setTitleName(QStringLiteral("政务要闻"));
        auto *root = new SideMenuController(list);
        stage.window->setRootViewController(root);
        // The rows come with the reply, so the table has no row to measure or tap before this
        // count is reached.
        QTRY_COMPARE(list->infoTable()->tableDataList().size(), 5);

        TableView *table = list->infoTable()->tableView();
        const QRectF rect = table->rectForRowAtIndexPath(IndexPath::forRow(row, 0));
        // The row's rectangle is in content coordinates, while the tap needs a point in the
        // visible view. With the content scrolled by 100, a row centred at 250 is touched at 150.
        Touch::tap(table, rect.center().toPoint() - QPoint(0, int(table->contentOffset().y())));

        if (opened.isEmpty()) {
            // An absence cannot be waited for, so a short pause gives a late push the chance to
            // appear. The stack must still hold just the list.
            QTest::qWait(50);
            QCOMPARE(root->viewControllers().size(), 1);
            return;
        }
        QTRY_COMPARE(root->viewControllers().size(), 2);
        ViewController *top = root->topViewController();
        // The class name demands the exact class, where a cast would also accept a subclass.
        QCOMPARE(QString::fromLatin1(top->metaObject()->className()), opened);
        // Only the cast that fits the opened screen succeeds, so one of the two blocks runs. The
        // unset callbacks show that a screen opened this way gets no back handler from the router.
        if (auto *column = qobject_cast<BaseTableDemoViewController *>(top)) {
            QCOMPARE(column->resourceId(), QStringLiteral("31"));
            QCOMPARE(column->titleName(), QStringLiteral("不动产登记"));
            QVERIFY(column->isFrom().isEmpty());
            QVERIFY(!column->delegate().backToViewController);
        }
        if (auto *channel = qobject_cast<BaseScrollDemoViewController *>(top)) {
            QCOMPARE(channel->channelid(), QStringLiteral("1"));
            QCOMPARE(channel->titleName(), QStringLiteral("山河资源"));
            QVERIFY(!channel->delegate().backToViewController);
            QVERIFY(!channel->delegate().backToRightViewController);
        }
    }

    // A tapped video row presents the full-screen player over the root navigation, which watches
    // it until playback finishes and then takes it away.
    void videoPlaysOverTheRootNavigationUntilItFinishes_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<bool>("tapDone");

        // The three rows end playback in different ways: the clip runs out, the user stops it, or
        // it cannot be loaded. The player must disappear in each case.
        QTest::newRow("clip played to its end") << "/media/video/101004.mp4" << false;
        QTest::newRow("done tapped") << "/media/video/101004.mp4" << true;
        QTest::newRow("clip not on the portal") << "/media/video/1.mp4" << false;
    }

    void videoPlaysOverTheRootNavigationUntilItFinishes()
    {
        QFETCH(QString, clip);
        QFETCH(bool, tapDone);

        ListScreenStage stage;
        QVERIFY(stage.ready());
        // The address is completed with the portal's own base address and must reach the player
        // unchanged.
        const QString url = stage.harness.portalUrl() + clip;
        stage.items = [url](const PostedRequest &) {
            QVariantMap video = ListScreenStage::item("1", 1, QStringLiteral("视频：山河资源调查纪实"), "2", {}, "6");
            video.insert("url", url);
            return QVariantList{video};
        };
        auto *list = new BaseTableDemoViewController(stage.makers);
        list->setResourceId(QStringLiteral("11"));
        auto *root = new SideMenuController(list);
        stage.window->setRootViewController(root);
        QTRY_COMPARE(list->infoTable()->tableDataList().size(), 1);

        TableView *table = list->infoTable()->tableView();
        Touch::tap(table, table->rectForRowAtIndexPath(IndexPath::forRow(0, 0)).center().toPoint());
        // The player is expected as soon as the tap returns, without waiting. QPointer becomes
        // null when the player is destroyed, which the end of the test relies on.
        QPointer<MoviePlayerViewController> player = qobject_cast<MoviePlayerViewController *>(root->presentedViewController());
        QVERIFY(player);
        // The video is presented over the root and not pushed, so the stack keeps its single
        // controller.
        QCOMPARE(root->viewControllers().size(), 1);
        QCOMPARE(player->contentURL(), QUrl(url));
        QCOMPARE(player->controlStyle(), MoviePlayerViewController::ControlStyle::Fullscreen);
        QCOMPARE(player->view()->backgroundColor().alpha(), 0);
        const QString finished = MoviePlayerViewController::playbackDidFinishNotification();
        // Compared by address only, also once the player is gone.
        const QObject *watched = player.data();
        // The observer is looked up for this one player, so a finish notification from another
        // player would not count.
        QVERIFY(NotificationCenter::defaultCenter().isObserving(root, finished, watched));

        if (tapDone) {
            // Done is tapped only once the clip is really playing, so the finish comes from the
            // button and not from a clip that failed to start.
            QTRY_VERIFY_WITH_TIMEOUT(player->isOnScreen() && player->isPlaying(), 10000);
            Touch::tap(ViewQuery::byText(player->view(), MoviePlayerViewController::doneTitle()));
        }
        // The long timeout leaves room for the clip to play through in the row that does not tap
        // Done.
        QTRY_VERIFY_WITH_TIMEOUT(!root->presentedViewController(), 15000);
        // Removing the player must also end the observation, or the root would stay registered for
        // an object that no longer exists.
        QVERIFY(!NotificationCenter::defaultCenter().isObserving(root, finished, watched));
        // Being dismissed and being destroyed are separate steps, so the pointer gets time to
        // become null.
        QTRY_VERIFY(!player);
        QVERIFY(root->isOnScreen());
    }
};

PORTAL_TEST(ItemRouterTest)
#include "ItemRouterTest.moc"
