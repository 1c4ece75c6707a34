/*
 * Drives the card-list screen against the stage's test portal, from the request it posts to the
 * cells it shows and the screen a tap pushes. A test makes a screen through a helper or one of the
 * real openers, puts it on the navigation, waits for the reply to reach dataSource(), and then
 * reads the collection view or the posted requests. Tests that need a card of a chosen size call
 * serveOneCard() before the screen is pushed, so that the first load already meets that reply.
 * Because replies, scrolling and pushes finish later, a check that follows one of them waits
 * first.
 */
#include "ColumnFixtures.h"
#include "ListScreenTest.h"
#include "Scrolling.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "columns/BaseCardListBigCell.h"
#include "columns/BaseCardListHeardView.h"
#include "columns/BaseCardListImageCell.h"
#include "columns/BaseCardListViewController.h"
#include "columns/BaseCardListtTileCell.h"
#include "columns/BaseScrollDemoViewController.h"
#include "columns/BaseTableDemoViewController.h"
#include "columns/ColumnRouter.h"
#include "scaffold/OpenerMarkers.h"
#include "columns/ScreenMakers.h"
#include "shell/MenuRouter.h"
#include "util/FlagDao.h"
#include "util/PentharUtil.h"
#include "util/ServerAddresses.h"

#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SideMenuController.h"

#include "RouteBehaviour.h"

#include <QPointer>
#include <QTest>

using namespace platform;

namespace {

// The recorded requests, the delayed reply and the replaced route all go by this one path, so they
// have to share it.
const QString cardsPath = ColumnFixtures::cardInfoListPath;

// The upper end is left out: range(3, 9) gives 3 to 8, and range(0, 0) gives an empty list, which
// is what a card without items needs.
QList<int> range(int from, int to)
{
    QList<int> values;
    for (int value = from; value < to; ++value)
        values.append(value);
    return values;
}

// The names keep the order of the sections, so one comparison checks both which cards are loaded
// and how they are sorted.
QStringList tagNames(const QList<BaseCardListViewController::Section> &sections)
{
    return ListScreenStage::texts(sections, [](const BaseCardListViewController::Section &section) {
        return section.baseCardEntity.tagname;
    });
}


} // namespace

// The card-list screen: how a card fills its section, loading and paging through the portal,
// failures, its top bar by opener, and what a tap opens.
class CardListViewTest : public ListScreenTest
{
    Q_OBJECT

private slots:
    void aCardFillsItsSectionByItsItemCount_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("slider");
        QTest::addColumn<QList<int>>("cells");

        // The slider takes a single item up to four items, two of five, and three from six on.
        // From four items on, at least three are thus left for the cells.
        QTest::newRow("no items") << 0 << QList<int>() << QList<int>();
        QTest::newRow("one item") << 1 << QList<int>{0} << QList<int>();
        QTest::newRow("four items") << 4 << QList<int>{0} << QList<int>{1, 2, 3};
        QTest::newRow("five items") << 5 << QList<int>{0, 1} << QList<int>{2, 3, 4};
        QTest::newRow("six items") << 6 << QList<int>{0, 1, 2} << QList<int>{3, 4, 5};
        QTest::newRow("seven items") << 7 << QList<int>{0, 1, 2} << QList<int>{3, 4, 5, 6};
        QTest::newRow("nine items") << 9 << QList<int>{0, 1, 2} << range(3, 9);
    }

    void aCardFillsItsSectionByItsItemCount()
    {
        QFETCH(int, n);
        QFETCH(QList<int>, slider);
        QFETCH(QList<int>, cells);

        const BaseCardListViewController::SectionItems items = BaseCardListViewController::sectionItems(n);
        QCOMPARE(range(0, items.sliderCount), slider);
        // The whole slider is one collection item, however many pictures it holds. Five card items
        // therefore make 1 + 3 = 4 collection items, and an empty card makes 0 instead of an empty
        // slider.
        QCOMPARE(items.itemCount, n == 0 ? 0 : 1 + int(cells.size()));
        // Collection item k shows, and a tap on it opens, the same card item.
        QList<int> shown;
        // Counting starts at 1 because collection item 0 is the slider. For five card items
        // itemCount is 4 and the offset has to be 1, so k = 1, 2, 3 gives the card items 2, 3 and
        // 4.
        for (int k = 1; k < items.itemCount; ++k)
            shown.append(k + items.offset);
        QCOMPARE(shown, cells);
    }

    void aCardItemOpensWithItsListItemFieldsOnly()
    {
        BaseCardEntity item;
        int next = 0;
        // Each listed field gets a value of its own, v0 to v25, so two fields swapped in the
        // conversion would show up. The order of this list has to match the order of the expected
        // values below.
        for (BaseCardEntity::Text *field : {&item.strInfoId, &item.strTopId, &item.strOrderId, &item.strInfoPic,
                                            &item.strInfoTitleUrl, &item.strInfoTitle, &item.strSubtitle,
                                            &item.strInfoSubtext, &item.strInfoResourceId, &item.strInfoTime,
                                            &item.strInfoFrom, &item.strPoiLocation, &item.strPoiType, &item.strPoiName,
                                            &item.strSource, &item.ztname, &item.ztid, &item.infoType, &item.listType,
                                            &item.strInfoIsRead, &item.downurl, &item.originalurl, &item.tagid,
                                            &item.tagname, &item.cardTime, &item.cardOrderId})
            *field = QStringLiteral("v%1").arg(next++);

        // The values are matched to the fields of TitleEntity by position, so a field added in its
        // middle shifts the ones after it. The first 19 are carried over. The last four must stay
        // unset, although the card item holds values from v19 on.
        const TitleEntity expected{QStringLiteral("v0"),  QStringLiteral("v1"),  QStringLiteral("v2"),  QStringLiteral("v3"),
                                   QStringLiteral("v4"),  QStringLiteral("v5"),  QStringLiteral("v6"),  QStringLiteral("v7"),
                                   QStringLiteral("v8"),  QStringLiteral("v9"),  QStringLiteral("v10"), QStringLiteral("v11"),
                                   QStringLiteral("v12"), QStringLiteral("v13"), QStringLiteral("v14"), QStringLiteral("v15"),
                                   QStringLiteral("v16"), QStringLiteral("v17"), QStringLiteral("v18"), std::nullopt,
                                   std::nullopt,          std::nullopt,          std::nullopt};
        QCOMPARE(BaseCardListViewController::changeEntity(item), expected);
    }

    void theFirstPageShowsThePortalsCards()
    {
        BaseCardListViewController *cards = open(pushedByAColumnRouter());
        // The screen loads on its own after being pushed, so this wait comes before the look at
        // the request and at the stored flag.
        QTRY_COMPARE(tagNames(cards->dataSource()), (QStringList{"第47个世界地球日", "全民爱地日"}));

        const PostedRequest first = m_stage->harness.portal().posted(cardsPath).first();
        QCOMPARE(first.field("type"), QStringLiteral("1"));
        QCOMPARE(first.field("page"), QStringLiteral("2"));
        QCOMPARE(first.field("resourceid"), QStringLiteral("23"));
        // On the first load no card is known yet and no flag is stored, so both go out empty.
        // Later requests carry the order number of a card.
        QCOMPARE(first.field("orderid"), QString());
        QCOMPARE(first.field("flag"), QString());
        // The reply's flag must have been stored under the resource id. The stored value must
        // differ from the marker for no flag and must not be empty.
        const QString stamp = ColumnFixtures::storedFlag(FlagKind::CardList, QStringLiteral("23"));
        QVERIFY(stamp != ColumnFixtures::noFlag && !stamp.isEmpty());
        QCOMPARE(cards->type(), QStringLiteral("1"));

        CollectionView *view = cards->picCollectionView();
        QCOMPARE(view->numberOfSections(), 2);
        // The first card has five items, which make the slider and three cells. The second has
        // three, which make the slider and two cells.
        QCOMPARE(view->numberOfItemsInSection(0), 4);
        QCOMPARE(view->numberOfItemsInSection(1), 3);
        // The wait also protects the lines below: static_cast checks nothing, and the header is
        // used through the pointer at once.
        QTRY_VERIFY(view->headerForSection(0));
        auto *header = static_cast<BaseCardListHeardView *>(view->headerForSection(0));
        QCOMPARE(header->frame(), QRectF(0, 0, 320, 50));
        QCOMPARE(header->titleName()->text(), QStringLiteral("第47个世界地球日"));
        // The text depends on the moment of the run, so the expected value is worked out here with
        // the same function instead of being written down.
        QCOMPARE(header->titleTime()->text(), PentharUtil::stringFromIntervalSinceNow(1797033600000));

        // Five items: a two-picture slider, then items 2 (no picture), 3 and 4.
        auto *head = qobject_cast<BaseCardListBigCell *>(view->cellForItemAtIndexPath(IndexPath::forItem(0, 0)));
        QVERIFY(head);
        QCOMPARE(head->frame(), QRectF(7, 50, 306, 170));
        QCOMPARE(titles(head->baseCardEntity()), (QStringList{"山河资源部举办世界地球日主场活动", "地球日科普知识进校园"}));
        QCOMPARE(head->pageControl()->numberOfPages(), 2);
        // With two pictures in the slider, cell 1 shows card item 2. itemCell() checks the class
        // of the cell together with its title, so an item without a picture has to be in a title
        // cell.
        QCOMPARE(itemCell<BaseCardListtTileCell>(view, 0, 1), QStringLiteral("各地开展形式多样的地球日宣传"));
        QCOMPARE(itemCell<BaseCardListImageCell>(view, 0, 2), QStringLiteral("珍惜地球资源 倡导绿色生活"));
        QCOMPARE(itemCell<BaseCardListImageCell>(view, 0, 3), QStringLiteral("地球日主题海报征集结果揭晓"));
        // The header takes 50, the slider 170 and the two cells before this one 90 each: 50 + 170
        // + 90 + 90 = 400.
        QCOMPARE(view->cellForItemAtIndexPath(IndexPath::forItem(3, 0))->frame(), QRectF(7, 400, 306, 90));

        // Three items: a one-picture slider, then items 1 and 2.
        view->setContentOffset(QPointF(0, view->maximumContentOffset().y()));
        // The first card's last cell ends at 400 + 90 = 490 and the view is 504 high, so the
        // second card's cells lie below the first screenful. They are looked up after the scroll
        // to the end, and the wait gives them time to appear.
        QTRY_VERIFY(view->cellForItemAtIndexPath(IndexPath::forItem(2, 1)));
        auto *secondHead = qobject_cast<BaseCardListBigCell *>(view->cellForItemAtIndexPath(IndexPath::forItem(0, 1)));
        QCOMPARE(titles(secondHead->baseCardEntity()), QStringList{"第26个全民爱地日宣传周启动"});
        QCOMPARE(itemCell<BaseCardListImageCell>(view, 1, 1), QStringLiteral("耕地保护法律知识问答"));
        QVERIFY(qobject_cast<BaseCardListtTileCell *>(view->cellForItemAtIndexPath(IndexPath::forItem(2, 1))));
        QCOMPARE(static_cast<BaseCardListHeardView *>(view->headerForSection(1))->titleName()->text(), QStringLiteral("全民爱地日"));
    }

    void moreAppendsTheCardsAboveTheLast()
    {
        BaseCardListViewController *cards = open(pushedByAColumnRouter());
        // The first page has to be in before the drag, because the next request is anchored on the
        // last card loaded.
        QTRY_COMPARE(cards->dataSource().size(), 2);
        const QString flag = ColumnFixtures::storedFlag(FlagKind::CardList, QStringLiteral("23"));

        Scrolling::dragUpPastTheEnd(cards->picCollectionView());
        QTRY_COMPARE(posted().size(), 2);
        // Type "2" asks for more, where the first load sent "1". The order number is that of the
        // last card held, and the flag is the one stored from the first reply.
        QCOMPARE(posted().at(1).field("type"), QStringLiteral("2"));
        QCOMPARE(posted().at(1).field("orderid"), QStringLiteral("2"));
        QCOMPARE(posted().at(1).field("flag"), flag);
        // The request is recorded before its reply is handled. Waiting for the footer to finish
        // makes sure the cards are in and that the next drag is not made during a running load.
        QTRY_VERIFY(!cards->loadMoreControl()->isLoading());
        QCOMPARE(tagNames(cards->dataSource()),
                 (QStringList{"第47个世界地球日", "全民爱地日", "地质灾害防治", "不动产统一登记"}));

        Scrolling::dragUpPastTheEnd(cards->picCollectionView());
        QTRY_COMPARE(posted().size(), 3);
        QCOMPARE(posted().at(2).field("orderid"), QStringLiteral("4"));
        // This page brings one card instead of two, so the list grows from 4 to 5. A short page
        // does not stop later loads: the next drag posts a request again.
        QTRY_COMPARE(cards->dataSource().size(), 5);
        QTRY_VERIFY(!cards->loadMoreControl()->isLoading());

        // Nothing lies above the last card: nothing changes and the footer ends.
        Scrolling::dragUpPastTheEnd(cards->picCollectionView());
        QTRY_COMPARE(posted().size(), 4);
        QCOMPARE(posted().at(3).field("orderid"), QStringLiteral("5"));
        QTRY_VERIFY(!cards->loadMoreControl()->isLoading());
        QCOMPARE(cards->dataSource().size(), 5);
        QCOMPARE(cards->dataSource().last().baseCardEntity.tagname, QStringLiteral("海洋强国建设"));

        // A refresh goes back to the first page, anchored on the first card.
        cards->pullToRefresh();
        QTRY_COMPARE(posted().size(), 5);
        QCOMPARE(posted().at(4).field("type"), QStringLiteral("1"));
        QCOMPARE(posted().at(4).field("orderid"), QStringLiteral("1"));
        // The first page replaces the list instead of being added to it, so the five cards become
        // two again.
        QTRY_COMPARE(cards->dataSource().size(), 2);
    }

    // A card list that goes while its controls are busy takes them along; nothing they do on
    // the way reaches into its collection view.
    void aCardListThatGoesTakesItsControlsAlong_data()
    {
        QTest::addColumn<QString>("busy");
        QTest::newRow("idle") << "";
        QTest::newRow("refreshing") << "refresh";
        QTest::newRow("loading more") << "more";
    }

    void aCardListThatGoesTakesItsControlsAlong()
    {
        QFETCH(QString, busy);
        BaseCardListViewController *cards = open(pushedByAColumnRouter());
        QTRY_COMPARE(cards->dataSource().size(), 2);
        // The refresh control must be idle first, so that a refresh seen further down can only
        // come from the pull.
        QTRY_VERIFY(!cards->refreshControl()->isRefreshing());
        // The delay is set after the first page has arrived, so it meets the request started by
        // the pull or the drag and keeps that control busy while the screen is taken away.
        m_stage->harness.portal().setBehaviour(cardsPath, RouteBehaviour::fromName("late", 8000));
        if (busy == QLatin1String("refresh")) {
            Scrolling::pullDown(cards->picCollectionView());
            QTRY_VERIFY(cards->refreshControl()->isRefreshing());
        } else if (busy == QLatin1String("more")) {
            Scrolling::dragUpPastTheEnd(cards->picCollectionView());
            QTRY_VERIFY(cards->loadMoreControl()->isLoading());
        }
        // A QPointer turns null when its object is destroyed. The three are taken while the
        // objects still exist, since the plain pointer must not be used after the root is
        // replaced.
        const QPointer<BaseCardListViewController> screen = cards;
        const QPointer<RefreshControl> refresh = cards->refreshControl();
        const QPointer<LoadMoreControl> more = cards->loadMoreControl();
        m_stage->window->setRootViewController(nullptr);
        // The screen may go a little later than the call, so its end is awaited. The controls are
        // then checked without waiting: they must be gone by the time the screen is.
        QTRY_VERIFY(screen.isNull());
        QVERIFY(refresh.isNull());
        QVERIFY(more.isNull());
    }

    void topBarAndFrameFollowTheOpener_data()
    {
        QTest::addColumn<QString>("isFrom");
        QTest::addColumn<bool>("isNavgation");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QString>("leftImage");
        QTest::addColumn<QRectF>("cardsFrame");
        QTest::addColumn<QString>("leftTap");

        // With a top bar of 64 points the cards get the rest of the 568 points, which is 504.
        // Without one they take the frame given by the opener.
        const QRectF full(0, 64, 320, 504);
        QTest::newRow("home menu") << OpenerMarkers::sideMenu << true << true << "home_left_image.png" << full << "home menu";
        // The opener's marker picks the menu image, but with no delegate to answer it the left
        // button goes back like an ordinary back button.
        QTest::newRow("marker, nobody answering") << OpenerMarkers::sideMenu << true << false << "home_left_image.png" << full << "pop";
        QTest::newRow("column router") << "" << true << false << "backButton.png" << full << "pop";
        QTest::newRow("channel tab") << "" << false << false << "" << QRectF(0, 0, 320, 425) << "";
    }

    void topBarAndFrameFollowTheOpener()
    {
        QFETCH(QString, isFrom);
        QFETCH(bool, isNavgation);
        QFETCH(bool, answers);
        QFETCH(QString, leftImage);
        QFETCH(QRectF, cardsFrame);
        QFETCH(QString, leftTap);

        QStringList calls;
        auto *cards = new BaseCardListViewController(m_stage->makers);
        cards->setResourceId(QStringLiteral("23"));
        cards->setTitleName(QStringLiteral("专题专栏"));
        cards->setPageSize(QStringLiteral("2"));
        cards->setIsFrom(isFrom);
        cards->setIsNavgation(isNavgation);
        // The frame is set in all rows, but those with a top bar expect the full frame, which
        // shows that it counts only when isNavgation is false. The values are set before the push,
        // because the screen builds its views from them.
        cards->setViewFrame(QRectF(0, 0, 320, 425));
        // The first function answers the left button and the second the right one. Both write to
        // calls, from which the tap at the end is judged.
        if (answers)
            cards->setDelegate({[&] { calls << QStringLiteral("home menu"); }, [&] { calls << QStringLiteral("user menu"); }});
        SideMenuController *root = m_stage->push(cards);

        QTRY_VERIFY(cards->isOnScreen());
        QCOMPARE(cards->picCollectionView()->frame(), cardsFrame);
        QCOMPARE(cards->view()->backgroundColor(), QColor(238, 238, 238));
        QCOMPARE(cards->picCollectionView()->backgroundColor(), QColor(241, 241, 241));
        QVERIFY(cards->picCollectionView()->alwaysBounceVertical());
        QCOMPARE(cards->shouldDisplayLeftMenu(), isFrom == OpenerMarkers::sideMenu);
        QCOMPARE(cards->shouldDisplayRightMenu(), isFrom == OpenerMarkers::sideMenu);
        TopView *bar = cards->navigationBar();
        // A channel tab has no top bar, so the test ends here, and the lines below can use the bar
        // without a null check.
        if (leftImage.isEmpty()) {
            QVERIFY(!bar);
            return;
        }
        QCOMPARE(bar->frame(), QRectF(0, 0, 320, 64));
        ListScreenStage::checkTopBar(bar, QStringLiteral("专题专栏"), leftImage, isFrom == OpenerMarkers::sideMenu);
        QCOMPARE(bar->backgroundColor(), QColor(49, 104, 183));
        if (bar->extraButton()) {
            QCOMPARE(bar->extraButton()->imageForState(Button::State::Normal).toImage(),
                     Image::named(QStringLiteral("home_right_image.png")).toImage());
        }
        ListScreenStage::tapTopBar(bar, calls, answers, leftTap, root);
    }

    // The home menu, a column group and a channel tab each open the card list with their values.
    void everyOpenerGivesItsValues_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("titleName");
        QTest::addColumn<bool>("isNavgation");
        QTest::addColumn<QString>("isFrom");
        QTest::addColumn<bool>("hasDelegate");
        QTest::addColumn<QRectF>("cardsFrame");

        QTest::newRow("home menu") << "home menu" << "专题专栏" << true << OpenerMarkers::sideMenu << true << QRectF(0, 64, 320, 504);
        QTest::newRow("column group") << "column group" << "专题专栏" << true << "" << false << QRectF(0, 64, 320, 504);
        // The channel tab gets no title and a height of 568 - 143 = 425, since the channel screen
        // around it takes the rest.
        QTest::newRow("channel tab") << "channel tab" << "" << false << "" << false << QRectF(0, 0, 320, 568 - 143);
    }

    void everyOpenerGivesItsValues()
    {
        QFETCH(QString, opener);
        QFETCH(QString, titleName);
        QFETCH(bool, isNavgation);
        QFETCH(QString, isFrom);
        QFETCH(bool, hasDelegate);
        QFETCH(QRectF, cardsFrame);

        auto *root = new SideMenuController(new ViewController);
        m_stage->window->setRootViewController(root);
        BaseCardListViewController *cards = nullptr;
        if (opener == QLatin1String("home menu")) {
            Product1Entity item;
            item.ID = QStringLiteral("23");
            item.name = QStringLiteral("专题专栏");
            item.type = QStringLiteral("1");
            item.coltype = QStringLiteral("2");
            item.commontype = QStringLiteral("3");
            const std::optional<MenuRoute> route = MenuRouter::route(item, ServerAddresses::portal());
            QVERIFY(route);
            // The two functions do nothing, but a std::function holding an empty lambda still
            // counts as set. This is what hasDelegate looks for below.
            cards = qobject_cast<BaseCardListViewController *>(m_stage->makers.make(*route, {[] {}, [] {}}));
            QVERIFY(cards);
            root->pushViewController(cards, false);
        } else if (opener == QLatin1String("column group")) {
            MultiColumnEntity column;
            column.resourceId = QStringLiteral("23");
            column.resourceName = QStringLiteral("专题专栏");
            column.resourceType = QStringLiteral("2");
            column.commontype = QStringLiteral("3");
            const std::optional<ColumnRoute> route = ColumnRouter::route(column, [](const QString &) { return false; });
            QVERIFY(route);
            // Nothing is pushed in this branch: open() has to bring the screen up by itself, and
            // the wait for isViewLoaded() below depends on it.
            cards = qobject_cast<BaseCardListViewController *>(ColumnRouter::open(*route, m_stage->makers));
            QVERIFY(cards);
        } else {
            // The route is added before the channel screen exists, so its request for columns is
            // answered with this single column. It has the same id and types as the column in the
            // branch above.
            m_stage->harness.portal().addRoute(QStringLiteral("/app/interfaces/chancates.do"), [](const PostedRequest &) {
                const QVariantMap column{{"resourceid", "23"}, {"resourcename", QStringLiteral("专题专栏")}, {"resourcetype", "2"},
                                         {"orderid", "1"}, {"commontype", "3"}, {"bannerid", ""}};
                return RouteReply::json(QVariantMap{{"flag", "c1"}, {"resource", QVariantList{column}}});
            });
            auto *channel = new BaseScrollDemoViewController(m_stage->makers);
            channel->setChannelid(QStringLiteral("7"));
            root->pushViewController(channel, false);
            channel->view();
            // The tab's screen appears once the columns have arrived. Until then value(0) gives
            // null for an empty list, the cast passes the null on, and the wait goes on. The
            // lambda sets cards itself, so the checks below use the screen it found.
            QVERIFY(Touch::waitFor([&] {
                cards = qobject_cast<BaseCardListViewController *>(channel->controller()->contents().value(0));
                return cards != nullptr;
            }));
        }

        QCOMPARE(cards->resourceId(), QStringLiteral("23"));
        QCOMPARE(cards->titleName(), titleName);
        QCOMPARE(cards->pageSize(), QStringLiteral("2"));
        QCOMPARE(cards->articalUrl(), ServerAddresses::portalInterface(QStringLiteral("infocontent.do")));
        QCOMPARE(cards->isNavgation(), isNavgation);
        QCOMPARE(cards->isFrom(), isFrom);
        // Both functions are checked on their own, because an opener could set one and leave out
        // the other.
        QCOMPARE(bool(cards->delegate().backToViewController), hasDelegate);
        QCOMPARE(bool(cards->delegate().backToRightViewController), hasDelegate);
        QTRY_VERIFY(cards->isViewLoaded());
        QCOMPARE(cards->picCollectionView()->frame(), cardsFrame);
        QCOMPARE(cards->navigationBar() != nullptr, isNavgation);
        // The values are also put to use: resource "23" with a page size of 2 has to load two
        // cards, whichever opener made the screen.
        QTRY_COMPARE(cards->dataSource().size(), 2);
    }

    // A tap on an item cell or on the slider's picture opens that card item through the item
    // router: column-list items ("8") and channel items ("9") are pushed on the root navigation.
    void aTapOpensTheItemShown_data()
    {
        // The column cell is the collection item to tap, and 0 means the slider. The column
        // sliderPage is the number of swipes before the tap, with -1 for a tap beside the picture.
        // The column opened is the index of the expected card item, with -1 for none.
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("infoType");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("sliderPage");
        QTest::addColumn<int>("opened");

        QTest::newRow("three items, second item cell") << 3 << "8" << 2 << 0 << 2;
        QTest::newRow("five items, first item cell") << 5 << "8" << 1 << 0 << 2;
        QTest::newRow("six items, last item cell") << 6 << "9" << 3 << 0 << 5;
        // Three of the nine items are in the slider, so the offset is 2 and cell 6 opens card item
        // 6 + 2 = 8.
        QTest::newRow("nine items, last item cell") << 9 << "8" << 6 << 0 << 8;
        QTest::newRow("five items, slider on its second picture") << 5 << "8" << 0 << 1 << 1;
        QTest::newRow("nine items, slider on its third picture") << 9 << "9" << 0 << 2 << 2;
        QTest::newRow("one item, the slider") << 1 << "8" << 0 << 0 << 0;
        QTest::newRow("six items, beside the slider's picture") << 6 << "8" << 0 << -1 << -1;
    }

    void aTapOpensTheItemShown()
    {
        QFETCH(int, count);
        QFETCH(QString, infoType);
        QFETCH(int, cell);
        QFETCH(int, sliderPage);
        QFETCH(int, opened);

        // The route has to be in place before the push, which starts the first load.
        serveOneCard(count, infoType);
        BaseCardListViewController *cards = theServedCard();
        SideMenuController *root = m_stage->push(cards);
        CollectionView *view = cards->picCollectionView();
        QTRY_COMPARE(view->numberOfItemsInSection(0), BaseCardListViewController::sectionItems(count).itemCount);

        const IndexPath path = IndexPath::forItem(cell, 0);
        // With nine items, cell 6 starts at 50 + 170 + 5 * 90 = 670, below the 504 points in view,
        // so the list is scrolled to it before the cell is looked up.
        view->scrollRectToVisible(view->collectionViewLayout()->frameForItem(path), false);
        QTRY_VERIFY(view->cellForItemAtIndexPath(path));
        if (cell == 0) {
            auto *head = qobject_cast<BaseCardListBigCell *>(view->cellForItemAtIndexPath(path));
            // For 0 and -1 the loop does not run and the slider stays on its first picture.
            for (int page = 1; page <= sliderPage; ++page) {
                Touch::swipe(head->bigImageScrollView(), QPoint(260, 80), QPoint(30, 80));
                QTRY_COMPARE(head->currentIndex(), page);
            }
            // The index can change while the slider is still moving. The tap waits until it rests,
            // so that it counts as a tap on the picture shown.
            QTRY_VERIFY(!head->bigImageScrollView()->isDecelerating());
            // The slider covers x from 10 to 296 and y from 0 to 160 of its cell, so the point
            // (300, 165) is inside the cell but outside the picture. The cast gives both branches
            // one pointer type.
            Touch::tap(sliderPage < 0 ? static_cast<QWidget *>(head) : head->bigImageScrollView(),
                       sliderPage < 0 ? QPoint(300, 165) : QPoint(-1, -1));
        } else {
            Touch::tap(view->cellForItemAtIndexPath(path));
        }
        if (opened < 0) {
            // There is no event to wait for when nothing should happen, so a fixed time passes
            // before the stack is checked. It still holds the two screens that were there before
            // the tap.
            QTest::qWait(100);
            QCOMPARE(root->viewControllers().size(), 2);
            return;
        }

        QTRY_COMPARE(root->viewControllers().size(), 3);
        // The short pause gives a second push from the same tap time to show itself. The stack
        // must stay at three screens.
        QTest::qWait(50);
        QCOMPARE(root->viewControllers().size(), 3);
        const QString id = QStringLiteral("ZT%1").arg(opened);
        // The opened screen takes its id and title from the item's ztid and zname, which
        // serveOneCard() numbers by index. A wrong offset would therefore show up as a different
        // number.
        if (infoType == QLatin1String("8")) {
            auto *list = qobject_cast<BaseTableDemoViewController *>(root->topViewController());
            QVERIFY(list);
            QCOMPARE(list->resourceId(), id);
            QCOMPARE(list->titleName(), QStringLiteral("专题 %1").arg(opened));
        } else {
            auto *channel = qobject_cast<BaseScrollDemoViewController *>(root->topViewController());
            QVERIFY(channel);
            QCOMPARE(channel->channelid(), id);
            // A channel opened from a card item is not opened from the home menu, so it must not
            // carry the menu's answer to the back button.
            QVERIFY(!channel->delegate().backToViewController);
        }
    }

    // A card refilled with fewer items shows its slider from the first picture again, and the
    // picture tapped there is one the card still holds.
    void aRefilledCardStartsItsSliderAgain()
    {
        // The flag is set here and not left to the field's initial value, because Qt Test runs the
        // test functions on one object and the "t2" set below would outlast this test.
        m_flag = QStringLiteral("t1");
        serveOneCard(6, QStringLiteral("8"));
        BaseCardListViewController *cards = theServedCard();
        SideMenuController *root = m_stage->push(cards);
        CollectionView *view = cards->picCollectionView();
        QTRY_VERIFY(view->cellForItemAtIndexPath(IndexPath::forItem(0, 0)));
        auto *head = qobject_cast<BaseCardListBigCell *>(view->cellForItemAtIndexPath(IndexPath::forItem(0, 0)));
        // Six items put three pictures in the slider, so two swipes reach the last one, index 2.
        // That index does not exist after the refill.
        for (int page = 1; page <= 2; ++page) {
            Touch::swipe(head->bigImageScrollView(), QPoint(260, 80), QPoint(30, 80));
            QTRY_COMPARE(head->currentIndex(), page);
        }

        // The new flag has to be set before serveOneCard(), which copies it into the reply. The
        // second reply then differs from the first in its flag as well as in its items.
        m_flag = QStringLiteral("t2");
        serveOneCard(2, QStringLiteral("8"));
        cards->pullToRefresh();
        // value(0) gives an empty section if the list has no cards for a moment, where at(0) would
        // not be allowed.
        QTRY_COMPARE(cards->dataSource().value(0).resourcetitle.size(), 2);
        QTRY_VERIFY(view->cellForItemAtIndexPath(IndexPath::forItem(0, 0)));
        // The cell is looked up again because the reload may have given the section another one,
        // so the earlier pointer must not be relied on.
        head = qobject_cast<BaseCardListBigCell *>(view->cellForItemAtIndexPath(IndexPath::forItem(0, 0)));
        // Two items leave one picture in the slider. If the old index 2 had been kept, the tap
        // below would point past the single item.
        QCOMPARE(head->baseCardEntity().size(), 1);
        QCOMPARE(head->currentIndex(), 0);
        QCOMPARE(head->bigImageScrollView()->contentOffset(), QPointF(0, 0));
        Touch::tap(head->bigImageScrollView());
        QTRY_COMPARE(root->viewControllers().size(), 3);
        QCOMPARE(qobject_cast<BaseTableDemoViewController *>(root->topViewController())->resourceId(), QStringLiteral("ZT0"));
    }

private:
    // Sets the values a column router would give but pushes nothing; open() does that. Resource
    // "23" with a page size of 2 matches the portal's cards that the paging tests count on.
    BaseCardListViewController *pushedByAColumnRouter()
    {
        auto *cards = new BaseCardListViewController(m_stage->makers);
        cards->setArticalUrl(ServerAddresses::portalInterface(QStringLiteral("infocontent.do")));
        cards->setIsNavgation(true);
        cards->setResourceId(QStringLiteral("23"));
        cards->setTitleName(QStringLiteral("专题专栏"));
        cards->setPageSize(QStringLiteral("2"));
        return cards;
    }

    // Calls view() for its effect and drops the result. The same pointer is returned, so that
    // making and opening fit in one line.
    BaseCardListViewController *open(BaseCardListViewController *cards)
    {
        m_stage->push(cards);
        cards->view();
        return cards;
    }

    // The card list of resource "77", which serveOneCard() fills.
    BaseCardListViewController *theServedCard()
    {
        // The screen is returned before it is pushed, so the caller has to call serveOneCard()
        // first and then push it.
        auto *cards = new BaseCardListViewController(m_stage->makers);
        cards->setResourceId(QStringLiteral("77"));
        cards->setPageSize(QStringLiteral("2"));
        cards->setIsNavgation(true);
        return cards;
    }

    // Gives the requests for cards in the order they were posted, with the first load at index 0.
    // The list is read afresh at each call, which lets the waiting checks see it grow.
    QList<PostedRequest> posted() { return m_stage->harness.portal().posted(cardsPath); }

    // Resource "77" of the portal: one card of n items of the information type, each opening
    // "ZT<index>"; every third item has no picture.
    void serveOneCard(int n, const QString &infoType)
    {
        QVariantList items;
        for (int i = 0; i < n; ++i) {
            // Order numbers start at 1 while ids, titles and pictures use the index from 0. The
            // items with i % 3 == 2, which are 2, 5 and 8, get an empty picture address.
            QVariantMap item = ListScreenStage::item(QStringLiteral("77%1").arg(i), i + 1, QStringLiteral("卡片条目 %1").arg(i), {},
                                                     i % 3 == 2 ? QString() : m_stage->pictureUrl(QStringLiteral("c%1.png").arg(i)),
                                                     infoType);
            item.insert("ztid", QStringLiteral("ZT%1").arg(i));
            item.insert("zname", QStringLiteral("专题 %1").arg(i));
            items.append(item);
        }
        const QVariantMap card{{"orderid", "1"}, {"tagid", "7701"}, {"tagname", QStringLiteral("测试卡片")},
                               {"time", QString::number(QDateTime::currentMSecsSinceEpoch())}, {"resourcetitle", items}};
        // The local copy is captured by value, so this route keeps its own flag when m_flag
        // changes later, and the function held by the portal does not refer to the test object.
        const QString flag = m_flag;
        // The request is not looked at, so a first load, a refresh and a load of more all get the
        // same single card. Calling serveOneCard() again gives the path a new reply.
        m_stage->harness.portal().addRoute(cardsPath, [card, flag](const PostedRequest &) {
            return RouteReply::json(QVariantMap{{"flag", flag}, {"resourceid", "77"}, {"resname", QStringLiteral("测试卡片")},
                                                {"tag", QVariantList{card}}});
        });
    }

    template<typename Cell>
    static QString itemCell(CollectionView *view, int section, int item)
    {
        // A missing cell and a cell of another class both make the cast null. The returned text
        // then names the expected class, so the failed comparison says what was wrong instead of
        // ending in a null pointer.
        auto *cell = qobject_cast<Cell *>(view->cellForItemAtIndexPath(IndexPath::forItem(item, section)));
        return cell ? cell->titleLable()->text() : QStringLiteral("<not a %1>").arg(QString::fromLatin1(Cell::staticMetaObject.className()));
    }

    static QStringList titles(const QList<BaseCardEntity> &items) { return ListScreenStage::texts(items, &BaseCardEntity::strInfoTitle); }

    // Read when serveOneCard() is called and not when the portal replies, so a change has no
    // effect until the next call.
    QString m_flag = QStringLiteral("t1");
};

// The include below brings in the code that moc writes for the class, which is needed because a
// Q_OBJECT class is defined in this source file and not in a header.
PORTAL_TEST(CardListViewTest)
#include "CardListViewTest.moc"
