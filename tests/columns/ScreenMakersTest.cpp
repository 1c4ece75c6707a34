/*
 * Builds screens from their argument structs through the overloads of ScreenMakers::make and reads
 * the values back through each screen's getters. The side-menu test runs once per delegate setting
 * and calls the callbacks the screen ended up with, to learn whether they lead back to the opener.
 * The other tests pass an empty opener and look at plain values, at a shared navigation controller
 * or at callbacks that must stay unset. A harness is built before each run and dropped after it,
 * while the maker object is shared by them all.
 */
#include "TestHarness.h"
#include "TestRegistry.h"

#include "columns/BaseCardListViewController.h"
#include "columns/BaseInfoTableViewController.h"
#include "columns/BaseMultiColumnViewController.h"
#include "columns/BaseScrollDemoViewController.h"
#include "columns/BaseTableDemoViewController.h"
#include "columns/ScreenMakers.h"
#include "columns/TiledPageViewController.h"
#include "columns/TopicBase.h"

#include "platform/ui/NavigationController.h"

#include <QTest>

#include <memory>

using namespace platform;

// The columns' own makers: every value of a struct reaches its screen, and the opener's
// requests become the screen's delegate only when the struct names the opener.
class ScreenMakersTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again for each data row, so the two
    // delegate rows do not share a harness. If the check fails here, the test function itself is
    // not run.
    void init()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
    }

    // Dropping the old harness here matters for the next init(): its assignment builds the new
    // harness before releasing whatever the pointer still holds, so without this two would exist
    // at once.
    void cleanup() { m_harness.reset(); }

    void sideMenuScreensTakeTheirValuesAndTheOpener_data()
    {
        // The column's name and type must match the QFETCH in the test function.
        QTest::addColumn<ScreenDelegate>("delegate");
        QTest::newRow("the opener is the delegate") << ScreenDelegate::Opener;
        QTest::newRow("no delegate") << ScreenDelegate::None;
    }

    // Four screens are made with the same marker and opener, and each is put through the same
    // check: values first, then the delegate's callbacks.
    void sideMenuScreensTakeTheirValuesAndTheOpener()
    {
        QFETCH(ScreenDelegate, delegate);
        // The opener's lambdas hold this list by reference, so it is declared before the screens
        // and outlives them.
        QStringList asked;
        // Each callback leaves its own name, so two callbacks wired the wrong way round would show
        // up as a reversed list.
        const MenuNavigationDelegate opener{[&] { asked << QStringLiteral("home menu"); },
                                            [&] { asked << QStringLiteral("user menu"); }};
        const QString marker = QStringLiteral("侧边栏推出");
        // With Opener both names are expected, home menu first because ask calls that callback
        // first; with None the list must stay empty although an opener was passed to make.
        const QStringList answered = delegate == ScreenDelegate::Opener ? QStringList{"home menu", "user menu"} : QStringList();
        // The parameter is generic, so any delegate type with these two callbacks will do.
        // Clearing the list first keeps the calls made for an earlier screen out of the answer,
        // and unset callbacks are skipped, which is how a screen without a delegate yields an
        // empty list.
        const auto ask = [&](auto screenDelegate) {
            asked.clear();
            if (screenDelegate.backToViewController)
                screenDelegate.backToViewController();
            if (screenDelegate.backToRightViewController)
                screenDelegate.backToRightViewController();
            return asked;
        };

        // The unique_ptr owns the screen and channelScreen below only borrows it. The cast gives
        // null when the maker built another class, and the check after it stops the test before a
        // getter is called on null.
        const std::unique_ptr<ViewController> channel(
            m_makers.make(BaseScrollDemoViewControllerArgs{.isFrom = marker, .channelid = "1", .titleName = "山河要闻", .delegate = delegate},
                          opener));
        auto *channelScreen = qobject_cast<BaseScrollDemoViewController *>(channel.get());
        QVERIFY(channelScreen);
        QCOMPARE(channelScreen->isFrom(), marker);
        QCOMPARE(channelScreen->channelid(), QStringLiteral("1"));
        QCOMPARE(channelScreen->titleName(), QStringLiteral("山河要闻"));
        QCOMPARE(ask(channelScreen->delegate()), answered);

        // Designated initialisers must follow the order in which the struct declares its members,
        // which is why delegate stands before resourceId here. A new member has to be added at its
        // declared place.
        const std::unique_ptr<ViewController> list(m_makers.make(BaseTableDemoViewControllerArgs{.tStyle = "2",
                                                                                                 .isFrom = marker,
                                                                                                 .titleName = "图片新闻",
                                                                                                 .commontype = "2",
                                                                                                 .bannerid = "2201",
                                                                                                 .delegate = delegate,
                                                                                                 .resourceId = "22"},
                                                                 opener));
        auto *listScreen = qobject_cast<BaseTableDemoViewController *>(list.get());
        QVERIFY(listScreen);
        QCOMPARE(listScreen->tStyle(), QStringLiteral("2"));
        QCOMPARE(listScreen->isFrom(), marker);
        QCOMPARE(listScreen->titleName(), QStringLiteral("图片新闻"));
        QCOMPARE(listScreen->commontype(), QStringLiteral("2"));
        QCOMPARE(listScreen->bannerid(), QStringLiteral("2201"));
        QCOMPARE(listScreen->resourceId(), QStringLiteral("22"));
        QCOMPARE(ask(listScreen->delegate()), answered);

        const std::unique_ptr<ViewController> group(m_makers.make(
            BaseMultiColumnViewControllerArgs{
                .isNavgation = "NO_NAVIGATION", .resourceId = "21", .resourceName = "政务公开", .delegate = delegate, .isFrom = marker},
            opener));
        auto *groupScreen = qobject_cast<BaseMultiColumnViewController *>(group.get());
        QVERIFY(groupScreen);
        // For this screen isNavgation is a text that must arrive unchanged; for the card list
        // below it is a bool.
        QCOMPARE(groupScreen->isNavgation(), QStringLiteral("NO_NAVIGATION"));
        QCOMPARE(groupScreen->resourceId(), QStringLiteral("21"));
        QCOMPARE(groupScreen->resourceName(), QStringLiteral("政务公开"));
        QCOMPARE(groupScreen->isFrom(), marker);
        QCOMPARE(ask(groupScreen->delegate()), answered);

        // The page size travels as text here, while the topic screen further down takes a number.
        const std::unique_ptr<ViewController> cards(m_makers.make(BaseCardListViewControllerArgs{.articalUrl = "http://portal/article",
                                                                                                  .isNavgation = true,
                                                                                                  .viewFrame = QRectF(0, 0, 320, 425),
                                                                                                  .resourceId = "23",
                                                                                                  .isFrom = marker,
                                                                                                  .titleName = "专题专栏",
                                                                                                  .delegate = delegate,
                                                                                                  .pageSize = "2"},
                                                                  opener));
        auto *cardsScreen = qobject_cast<BaseCardListViewController *>(cards.get());
        QVERIFY(cardsScreen);
        QCOMPARE(cardsScreen->articalUrl(), QStringLiteral("http://portal/article"));
        QVERIFY(cardsScreen->isNavgation());
        QCOMPARE(cardsScreen->viewFrame(), QRectF(0, 0, 320, 425));
        QCOMPARE(cardsScreen->resourceId(), QStringLiteral("23"));
        QCOMPARE(cardsScreen->isFrom(), marker);
        QCOMPARE(cardsScreen->titleName(), QStringLiteral("专题专栏"));
        QCOMPARE(cardsScreen->pageSize(), QStringLiteral("2"));
        // The callbacks are asked for again on each screen because every struct has its own maker
        // call, and one of them could drop the opener while the others pass it on.
        QCOMPARE(ask(cardsScreen->delegate()), answered);
    }

    // A tab's article list takes the channel's frame and pushes its own screens on the channel's
    // navigation.
    void theTabsListTakesTheChannelsFrameAndNavigation()
    {
        // The arguments carry only this object's address, so it is declared before the screen and
        // is destroyed after it.
        NavigationController navigation;
        // The values come in two layers: the nested initialiser holds the frame, the addresses,
        // the styles and the navigation, while commontype, bannerid and resourceName sit beside
        // it. The checks below read both layers from the one finished screen.
        const BaseInfoTableViewControllerArgs args{.initialiser = {.frame = QRectF(0, 0, 320, 425),
                                                                   .resourceId = "15",
                                                                   .orderType = "1",
                                                                   .pageSize = "20",
                                                                   .haveArtical = true,
                                                                   .articalStyle = 2,
                                                                   .articalUrl = "http://portal/article",
                                                                   .tableListUrl = QStringLiteral("http://portal/list"),
                                                                   .tableStyle = "",
                                                                   .navigation = &navigation},
                                                   .commontype = "2",
                                                   .bannerid = "88",
                                                   .resourceName = "政务要闻"};
        const std::unique_ptr<ViewController> made(m_makers.make(args, {}));
        auto *list = qobject_cast<BaseInfoTableViewController *>(made.get());
        QVERIFY(list);
        QCOMPARE(list->tableViewFrame(), QRectF(0, 0, 320, 425));
        QCOMPARE(list->resourceId(), QStringLiteral("15"));
        QCOMPARE(list->orderType(), QStringLiteral("1"));
        QCOMPARE(list->pageSize(), QStringLiteral("20"));
        QVERIFY(list->haveArtical());
        QCOMPARE(list->articalStyle(), 2);
        QCOMPARE(list->articalUrl(), QStringLiteral("http://portal/article"));
        // The getter returns an optional, so the expected text is wrapped too; an absent address
        // would not compare equal to it.
        QCOMPARE(list->tableListUrl(), std::optional<QString>(QStringLiteral("http://portal/list")));
        QCOMPARE(list->tableStyle(), QString());
        // This compares addresses: the screen must hold the very controller it was given, not
        // another one.
        QCOMPARE(list->navigation(), &navigation);
        QCOMPARE(list->commontype(), QStringLiteral("2"));
        QCOMPARE(list->bannerid(), QStringLiteral("88"));
        QCOMPARE(list->resourceName(), QStringLiteral("政务要闻"));
    }

    // Both screens are made with an empty opener, so besides their values the test checks that no
    // callback appears from elsewhere.
    void theCataloguesSamplesTakeTheirValues()
    {
        const std::unique_ptr<ViewController> tiles(m_makers.make(TiledPageViewControllerArgs{.parentsID = "1"}, {}));
        auto *tilesScreen = qobject_cast<TiledPageViewController *>(tiles.get());
        QVERIFY(tilesScreen);
        QCOMPARE(tilesScreen->parentsID(), QStringLiteral("1"));
        QVERIFY(!tilesScreen->delegate().backToViewController);

        const std::unique_ptr<ViewController> topics(
            m_makers.make(TopicBaseArgs{.url = "/Interface/BaseTopic/BaseTopic.jsp", .resid = "1", .pagesize = 10}, {}));
        auto *topicsScreen = qobject_cast<TopicBase *>(topics.get());
        QVERIFY(topicsScreen);
        QCOMPARE(topicsScreen->url(), QStringLiteral("/Interface/BaseTopic/BaseTopic.jsp"));
        QCOMPARE(topicsScreen->resid(), QStringLiteral("1"));
        QCOMPARE(topicsScreen->pagesize(), 10);
        // This delegate has callbacks of its own, unlike the menu screens, and both must be unset.
        QVERIFY(!topicsScreen->delegate().refreshDtaListWithResid && !topicsScreen->delegate().actionBack);
    }

private:
    // Filled by init() and emptied by cleanup(), so it is null outside a test run.
    std::unique_ptr<TestHarness> m_harness;
    // Constructed with the test object, thus before the first init() has built a harness, and used
    // again by every test.
    ScreenMakers m_makers;
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in a source
// file, not in a header.
PORTAL_TEST(ScreenMakersTest)
#include "ScreenMakersTest.moc"
