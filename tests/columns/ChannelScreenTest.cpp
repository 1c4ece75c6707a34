/*
 * Drives the channel screen against a portal run by the test: a route answers the column request
 * with five columns, and the tests read back the tabs, pages, bar, swipes and search box built
 * from them. Most tests call open(), which sets the opener's values and pushes the screen without
 * animation, then wait with the QTRY macros, since the reply arrives later through the event loop.
 * pageAt() reaches a tab's page as a user would, by tapping. The navigation stack in m_navigation
 * is shared by the screens a test opens, so the expected stack depths count its plain root screen
 * too.
 */
#include "ColumnFixtures.h"
#include "ListScreenTest.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "columns/BaseInfoTableViewController.h"
#include "columns/BaseScrollDemoViewController.h"
#include "scaffold/OpenerMarkers.h"

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"

#include <QTest>

using namespace platform;

namespace {

// One column as the portal sends it. All columns share bannerid "99", so a banner's request can be
// told from a list's by its resourceid. The two null codes leave resourcetype and commontype to
// decide the page.
QVariantMap column(const QString &id, const QString &name, const QString &orderId, const QString &resourceType,
                   const QString &commontype)
{
    return {{"resourceid", id}, {"resourcename", name}, {"resourcetype", resourceType}, {"orderid", orderId},
            {"commontype", commontype}, {"bannerid", "99"}, {"hudongtype", QVariant()}, {"weibotype", QVariant()}};
}

// Texts in the pager's own order. A null entry is skipped, so a tab that does not exist yet makes
// the list shorter and the comparison fail or retry instead of crashing.
QStringList tabTexts(ViewPagerController *pager)
{
    QStringList texts;
    for (TabView *tab : pager->tabs()) {
        if (tab)
            texts.append(tab->findChild<Label *>()->text());
    }
    return texts;
}
} // namespace

// The channel screen: its tabs from the cache and the portal, each tab's page, its bar, swipes
// and search box.
class ChannelScreenTest : public ListScreenTest
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test and each data row. It hides the base class's init(), so
    // it has to call it itself, and first, because the lines below already use m_stage.
    void init()
    {
        ListScreenTest::init();
        // Reply order differs from the columns' positions, which order the tabs.
        const QVariantList columns{column("22", QStringLiteral("政务公开"), "2", "2", "1"),
                                   column("21", QStringLiteral("要闻动态"), "1", "2", "2"),
                                   column("23", QStringLiteral("专题专栏"), "3", "1", "3"),
                                   column("24", QStringLiteral("互动交流"), "4", "2", "4"),
                                   column("25", QStringLiteral("办事服务"), "5", "2", "1")};
        // The handler runs long after init() has returned, so it holds its own copy of the
        // columns. The flag is the same in each reply.
        m_stage->harness.portal().addRoute(ColumnFixtures::chancatesPath, [columns](const PostedRequest &) {
            return RouteReply::json(QVariantMap{{"flag", "c1"}, {"resource", columns}});
        });
    }

    // Plain comparisons and waiting ones carry the meaning here: QCOMPARE straight after open()
    // sees what the cache gave, QTRY_COMPARE lets the reply come in.
    void tabsComeFromTheCacheThenTheReply()
    {
        BaseScrollDemoViewController *channel = open(OpenerMarkers::sideMenu, QStringLiteral("7"));
        // A fresh installation knows no column until the reply.
        QCOMPARE(channel->controller()->tabCount(), 0u);
        QVERIFY(!channel->resourceId());
        // Sorted by orderid: "21" has orderid 1 and leads, although the reply lists "22", with
        // orderid 2, before it. The first tab's column then becomes the screen's resourceId.
        const QStringList names{"要闻动态", "政务公开", "专题专栏", "互动交流", "办事服务"};
        QTRY_COMPARE(tabTexts(channel->controller()), names);
        QCOMPARE(channel->resourceId(), QStringLiteral("21"));
        QCOMPARE(channel->controller()->tabs().first()->findChild<Label *>()->textColor(), QColor(49, 104, 183));
        QCOMPARE(channel->controller()->tabs().first()->findChild<Label *>()->font().pixelSize(), 16);
        QCOMPARE(m_stage->harness.portal().posted(ColumnFixtures::chancatesPath).first().field("channelid"), QStringLiteral("7"));

        // The next time the cached tabs are there at once, before a slow reply.
        m_stage->harness.portal().setBehaviour(ColumnFixtures::chancatesPath, RouteBehaviour::fromName("late", 3000));
        // With the reply held back for 3000, the comparison that follows without waiting can be
        // met by cached tabs alone.
        BaseScrollDemoViewController *again = open(OpenerMarkers::sideMenu, QStringLiteral("7"));
        QCOMPARE(tabTexts(again->controller()), names);

        // Changing tab tells which column a search is about.
        again->controller()->setActiveTabIndex(1);
        QTRY_COMPARE(again->resourceId(), QStringLiteral("22"));
    }

    // Visits the tabs by index; the columns set up in init() give each a different reason for its
    // page.
    void eachTabShowsWhatItsColumnCallsFor()
    {
        BaseScrollDemoViewController *channel = open(OpenerMarkers::sideMenu, QStringLiteral("7"));
        QTRY_COMPARE(channel->controller()->tabCount(), 5u);
        // The cast gives null for another kind of page, which the next check turns into a failure.
        // The values compared below are those of column "21", handed on to its list.
        auto *list = qobject_cast<BaseInfoTableViewController *>(pageAt(channel, 0));
        QVERIFY(list);
        QCOMPARE(list->resourceId(), QStringLiteral("21"));
        QCOMPARE(list->resourceName(), QStringLiteral("要闻动态"));
        QCOMPARE(list->commontype(), QStringLiteral("2"));
        QCOMPARE(list->bannerid(), QStringLiteral("99"));
        // 568 - 143 = 425, the same page height that the router's test passes in its frame.
        QCOMPARE(list->view()->frame().height(), 568.0 - 143);
        // The tab's banner asks for its own column and the list for the tab's, both at once: they
        // may reach the portal in either order.
        QTRY_COMPARE(m_stage->posted().size(), 2);
        QStringList asked;
        for (const PostedRequest &request : m_stage->posted())
            asked.append(request.field("resourceid"));
        asked.sort();
        QCOMPARE(asked, (QStringList{"21", "99"}));

        // A column group (not built here) and a tab without content show an empty page.
        for (unsigned index : {2u, 3u}) {
            ViewController *page = pageAt(channel, index);
            QVERIFY(page);
            QVERIFY(!qobject_cast<BaseInfoTableViewController *>(page));
        }
        // Column "25" has resourcetype "2" and commontype "1", which match no special case, so it
        // falls through to the article list.
        QVERIFY(qobject_cast<BaseInfoTableViewController *>(pageAt(channel, 4)));
    }

    // The rows cross the opener with the channel. The right button needs both the side menu marker
    // and channel 3: the third row has channel 3 without the marker and expects none. The left
    // image and the extra button depend on the opener alone.
    void topBarFollowsTheOpener_data()
    {
        QTest::addColumn<QString>("isFrom");
        QTest::addColumn<QString>("channelId");
        QTest::addColumn<QString>("leftImage");
        QTest::addColumn<bool>("hasRight");
        QTest::addColumn<bool>("hasExtra");

        QTest::newRow("home menu") << OpenerMarkers::sideMenu << "7" << "home_left_image.png" << false << true;
        QTest::newRow("home menu, channel 3") << OpenerMarkers::sideMenu << "3" << "home_left_image.png" << true << true;
        QTest::newRow("list item, channel 3") << "" << "3" << "backButton.png" << false << false;
        QTest::newRow("list item") << "" << "7" << "backButton.png" << false << false;
    }

    void topBarFollowsTheOpener()
    {
        QFETCH(QString, isFrom);
        QFETCH(QString, channelId);
        QFETCH(QString, leftImage);
        QFETCH(bool, hasRight);
        QFETCH(bool, hasExtra);
        BaseScrollDemoViewController *channel = open(isFrom, channelId);
        TopView *bar = channel->navigationBar();
        QCOMPARE(bar->titleLabel()->text(), QStringLiteral("山河资源"));
        QCOMPARE(bar->background()->backgroundColor(), QColor(49, 104, 183));
        QCOMPARE(bar->leftButton()->imageForState(Button::State::Normal).toImage(), Image::named(leftImage).toImage());
        QCOMPARE(bar->rightButton() != nullptr, hasRight);
        QCOMPARE(bar->extraButton() != nullptr, hasExtra);
        // The title's frame is checked just for the bar that has a right button, next to which it
        // must fit.
        if (hasRight) {
            QCOMPARE(bar->titleLabel()->frame(), QRectF(60, 19, 170, 40));
            QCOMPARE(bar->rightButton()->imageForState(Button::State::Normal).toImage(),
                     Image::named(QStringLiteral("app_kyqcx.png")).toImage());
        }
        // Whether the side menus may show follows the opener, whatever the channel.
        QCOMPARE(channel->shouldDisplayLeftMenu(), isFrom == OpenerMarkers::sideMenu);
        QCOMPARE(channel->shouldDisplayRightMenu(), isFrom == OpenerMarkers::sideMenu);
        QCOMPARE(channel->localSearchBar()->frame(), QRectF(10, 71, 300, 25));
        QCOMPARE(channel->localSearchBar()->placeholder(), QStringLiteral("请输入关键字"));
    }

    // A swipe counts when its horizontal part is more than five times its vertical part. 120 by 20
    // is 6 to 1 and passes, 100 by 20 is exactly 5 to 1 and does not, and -120 by 60 is 2 to 1 and
    // fails. The sign then picks the menu. With nobody answering, a swipe to the right pops the
    // screen and one to the left does nothing.
    void sideSwipeRule_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QPointF>("translation");
        QTest::addColumn<QString>("outcome");

        QTest::newRow("right, steep enough") << true << QPointF(120, 20) << "home menu";
        QTest::newRow("right, level") << true << QPointF(80, 0) << "home menu";
        QTest::newRow("right, exactly 5 to 1") << true << QPointF(100, 20) << "nothing";
        QTest::newRow("left") << true << QPointF(-120, 10) << "user menu";
        QTest::newRow("left, too steep") << true << QPointF(-120, 60) << "nothing";
        QTest::newRow("no horizontal move") << true << QPointF(0, 80) << "nothing";
        QTest::newRow("right, nobody answering") << false << QPointF(120, 0) << "pop";
        QTest::newRow("left, nobody answering") << false << QPointF(-120, 0) << "nothing";
    }

    void sideSwipeRule()
    {
        QFETCH(bool, answers);
        QFETCH(QPointF, translation);
        QFETCH(QString, outcome);
        QStringList calls;
        BaseScrollDemoViewController *channel = open(answers ? OpenerMarkers::sideMenu : QString(), QStringLiteral("7"));
        // The callbacks record the same words the outcome column uses, so the two can be compared
        // directly. Without a delegate nothing is recorded and the stack has to show the result.
        if (answers)
            channel->setDelegate({[&] { calls << QStringLiteral("home menu"); }, [&] { calls << QStringLiteral("user menu"); }});
        QTRY_VERIFY(channel->isOnScreen());
        // The translation is passed in directly, which tests the rule at exact values that a
        // simulated finger could not promise.
        channel->leftGes(translation);
        // A pop leaves just the root, so the depth is 1; otherwise the root and the channel
        // remain, a depth of 2.
        if (outcome == QStringLiteral("pop")) {
            QTRY_COMPARE(m_navigation->viewControllers().size(), 1);
        } else {
            QCOMPARE(calls, outcome == QStringLiteral("nothing") ? QStringList{} : QStringList{outcome});
            QCOMPARE(m_navigation->viewControllers().size(), 2);
        }
    }

    // Covers the path from real touches to the delegate, which sideSwipeRule() leaves out by
    // calling leftGes() itself.
    void aRealSwipeAndTheBackButton()
    {
        QStringList calls;
        BaseScrollDemoViewController *channel = open(OpenerMarkers::sideMenu, QStringLiteral("7"));
        channel->setDelegate({[&] { calls << QStringLiteral("home menu"); }, [&] { calls << QStringLiteral("user menu"); }});
        QTRY_VERIFY(channel->isOnScreen());
        // 220 across and 4 down is 55 to 1, well past the limit of 5. The finger starts at y 30,
        // above the search box at y 71 and so clear of the pages.
        Touch::swipe(channel->view(), QPoint(40, 30), QPoint(260, 34));
        QTRY_COMPARE(calls, QStringList{"home menu"});
        Touch::tap(channel->navigationBar()->extraButton());
        QCOMPARE(calls, (QStringList{"home menu", "user menu"}));

        // A swipe across the pages still turns to the next tab.
        QTRY_COMPARE(channel->controller()->tabCount(), 5u);
        // This swipe is level enough to open the user menu, but it starts on the pages, whose
        // scroll view must take it: the tab changes and the recorded calls stay the same.
        Touch::swipe(channel->controller()->pageViewController()->scrollView(), QPoint(290, 150), QPoint(30, 152));
        QTRY_COMPARE(channel->controller()->activeTabIndex(), 1u);
        QCOMPARE(calls, (QStringList{"home menu", "user menu"}));

        // A second channel on the same stack makes three screens; its back button must bring that
        // down to two.
        BaseScrollDemoViewController *pushed = open(QString(), QStringLiteral("7"));
        QTRY_VERIFY(pushed->isOnScreen());
        Touch::tap(pushed->navigationBar()->leftButton());
        QTRY_COMPARE(m_navigation->viewControllers().size(), 2);
    }

    // Editing and dimming go together: a tap in the field shows the cancel button and the overlay,
    // and a tap on the overlay ends both and takes the focus from the box.
    void theSearchBoxDimsTheTabs()
    {
        BaseScrollDemoViewController *channel = open(OpenerMarkers::sideMenu, QStringLiteral("7"));
        QTRY_VERIFY(channel->isOnScreen());
        SearchBar *box = channel->localSearchBar();
        QVERIFY(!box->showsCancelButton());
        QVERIFY(channel->blackButton()->isHidden());
        Touch::tap(box->textField());
        QTRY_VERIFY(box->showsCancelButton());
        QVERIFY(!channel->blackButton()->isHidden());
        // The overlay starts at y 103 and reaches the bottom of the 568-high screen, so the search
        // box above it stays usable.
        QCOMPARE(channel->blackButton()->frame(), QRectF(0, 103, 320, 568 - 103));
        Touch::tap(channel->blackButton());
        QTRY_VERIFY(channel->blackButton()->isHidden());
        QVERIFY(!box->showsCancelButton());
        QVERIFY(!box->isFirstResponder());
    }

    void channelWithItsTabsLooksRight()
    {
        const QString a = m_stage->pictureUrl("d.png"), b = m_stage->pictureUrl("e.png"), c = m_stage->pictureUrl("f.png");
        // Must be in place before the screen opens and asks. The banner's request gets one item,
        // any other request gets four. The addresses are copied in because the handler outlives
        // this statement.
        m_stage->items = [=](const PostedRequest &request) {
            if (request.field(QStringLiteral("resourceid")) == QLatin1String("99"))
                return QVariantList{ListScreenStage::item("91", 1, QStringLiteral("全国山河资源工作会议在青岚召开"), "7", c)};
            return QVariantList{
                ListScreenStage::item("61", 1, QStringLiteral("山河资源部部务会部署进一步优化政务服务"), "2"),
                ListScreenStage::item("62", 2, QStringLiteral("山河政务服务平台新增一批高频办事事项"), "5", a),
                ListScreenStage::item("63", 3, QStringLiteral("图集：山水林田湖草沙一体化保护修复"), "6", QStringList{b, c, a}.join(',')),
                ListScreenStage::item("64", 4, QStringLiteral("关于做好今年汛期地质灾害防治工作的通知"), "2", QString(), "5"),
            };
        };
        BaseScrollDemoViewController *channel = open(OpenerMarkers::sideMenu, QStringLiteral("7"));
        QTRY_COMPARE(channel->controller()->tabCount(), 5u);
        auto *list = qobject_cast<BaseInfoTableViewController *>(pageAt(channel, 0));
        // Four, not five: the banner's item is not part of the list's own data.
        QTRY_COMPARE(list->tableDataList().size(), 4);
        // Pictures load after the rows, so a screenshot taken earlier could show empty places.
        ListScreenStage::waitForPictures(list->view());
        const QImage shot = m_stage->screenshot(QStringLiteral("channel-with-tabs.png"));
        QVERIFY(!shot.isNull());
        // A point in the middle near the top edge must have the bar's colour, which shows that the
        // bar was drawn right up there.
        QCOMPARE(shot.pixelColor(160, 5), QColor(49, 104, 183));
    }

private:
    // Sets all values before the push, so the screen has them by the time it is shown. An empty
    // isFrom stands for an opener other than the side menu.
    BaseScrollDemoViewController *open(const QString &isFrom, const QString &channelId)
    {
        // The first call of a test builds the stack and later calls push onto it, which lets a
        // test open the same channel twice.
        if (!m_navigation) {
            m_navigation = new NavigationController(new ViewController);
            m_stage->window->setRootViewController(m_navigation);
        }
        auto *channel = new BaseScrollDemoViewController(m_stage->makers);
        channel->setChannelid(channelId);
        channel->setTitleName(QStringLiteral("山河资源"));
        channel->setIsFrom(isFrom);
        m_navigation->pushViewController(channel, false);
        return channel;
    }

    // Needs the tabs to exist, as the tab is used without a null check; callers wait for the tab
    // count first. Gives null if the page has not appeared in time.
    static ViewController *pageAt(BaseScrollDemoViewController *channel, unsigned index)
    {
        ViewPagerController *pager = channel->controller();
        if (pager->activeTabIndex() != index) {
            TabView *tab = pager->tabs().value(index);
            // A tab beyond the edge of the strip cannot be hit by a tap, so it is scrolled into
            // view first, without animation.
            pager->tabsView()->scrollRectToVisible(tab->frame(), false);
            Touch::tap(tab);
        }
        // The content alone is not enough: during the slide the pager is still between two tabs,
        // and a further tap or a screenshot would meet it halfway.
        Touch::waitFor([&] { return pager->contents().value(index) != nullptr && !pager->isAnimatingToTab(); }, 3000);
        return channel->controller()->contents().value(index);
    }

    // One test object serves all test functions, so this outlives a single test. A QPointer turns
    // null when its object is destroyed, which tells open() to build a new stack.
    QPointer<NavigationController> m_navigation;
};

// The class with Q_OBJECT is declared in a .cpp, so its generated meta-object code has to be
// included at the end.
PORTAL_TEST(ChannelScreenTest)
#include "ChannelScreenTest.moc"
