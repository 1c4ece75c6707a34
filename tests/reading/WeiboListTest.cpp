/*
 * Drives the paged list of posts through its view controller and compares three things: the
 * requests the portal recorded, the rows and page the list holds, and the messages it shows. For
 * each test init() builds a new stage and cleanup() drops it, so request counts start from the
 * list's own first load. list() puts a list on the stage, posted() reads back its requests and
 * values() picks the fields to compare. Loads finish later than the call that starts them, so the
 * paging tests wait for the first 20 rows before they drag or pull. The remaining tests cover row
 * heights, opening a post, the two screens around the list and the bar.
 */
#include "PictureStage.h"
#include "PageScript.h"
#include "Scrolling.h"
#include "ShownMessages.h"
#include "TestRegistry.h"

#include "columns/ScreenMakers.h"
#include "columns/ScrollColumnDao.h"
#include "columns/TitleDao.h"
#include "reading/BaseAnotherArticleViewController.h"
#include "reading/BaseWeiboNavigationBar.h"
#include "reading/BaseWeiboViewController.h"
#include "reading/QWLMDWeiboViewController.h"
#include "reading/WeiBoCell.h"
#include "reading/WeiboInfoTableViewController.h"
#include "shell/ReadingScreens.h"
#include "util/BaseDAO.h"
#include "util/PentharUtil.h"
#include "util/ServerAddresses.h"
#include "widgets/TopView.h"
#include "widgets/ViewPagerController.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"

#include <QTest>

using namespace platform;

namespace {

// The same interface name is handed to the controller in list(); change both together, or posted()
// looks at a route the list does not use.
const QString weiboListPath = QStringLiteral("/app/interfaces/blog_c.do");

} // namespace

// The micro-blog list and its two screens against the sample portal's blog_c.do: the fields of
// each layout's refresh and more, the rows read back from TITLE, the row heights, and a tapped
// post opening its offline copy with only the back button.
class WeiboListTest : public QObject
{
    Q_OBJECT

private:
    // Owns the root controller and the portal harness of the running test. Pointers taken from it
    // are good only until cleanup().
    std::unique_ptr<PictureStage> m_stage;

    // Returns without waiting for the portal: stored posts are already in the rows, answered ones
    // come later. The type has to be set before the view is first asked for, because the fields of
    // the first request depend on it.
    WeiboInfoTableViewController *list(const QString &resourceId, const QString &type)
    {
        // The frame starts at 64, where the bar ends, and reaches 64 + 504 = 568. The "20" is the
        // page size the tests expect back as count in layout "1" and as reqnum in layout "2".
        auto *weibo = new WeiboInfoTableViewController(m_makers, QRectF(0, 64, 320, 504), resourceId, QStringLiteral("1"), QStringLiteral("20"), true, 2,
                                                       ServerAddresses::portalInterface(QStringLiteral("infocontent.do")),
                                                       ServerAddresses::portalInterface(QStringLiteral("blog_c.do")), QString(), {},
                                                       m_stage->root, m_stage->root->topViewController());
        weibo->setWeiboTpye(type);
        m_stage->root->topViewController()->view()->addSubview(weibo->view());
        return weibo;
    }

    // Reads the portal afresh on each call, so it can stand inside QTRY_COMPARE. Requests come in
    // the order of arrival: first() is the opening load, last() the newest.
    QList<PostedRequest> posted() const { return m_stage->harness.portal().posted(weiboListPath); }

    // The result follows the order of the asked fields, not the order they were sent in. Where the
    // sending order matters, the tests compare fieldNames() instead.
    static QStringList values(const PostedRequest &request, const QStringList &fields)
    {
        QStringList sent;
        for (const QString &field : fields)
            sent.append(request.field(field));
        return sent;
    }

private slots:
    void init()
    {
        // Qt Test calls init() before each test function and again for each data row. When a check
        // in here fails, the test itself is not run.
        m_stage = std::make_unique<PictureStage>();
        QVERIFY(m_stage->ready());
        ReadingScreens::handTo(m_makers);
    }

    // Qt Test runs this after a failed test too, so a stage left halfway does not reach the next
    // one.
    void cleanup() { m_stage.reset(); }

    // Layout "1" sends a page number. The sample has 26 posts for it: 20 on page 1 and 6 on page
    // 2.
    void theSinaLayoutPagesByNumber()
    {
        WeiboInfoTableViewController *weibo = list(QStringLiteral("901"), QStringLiteral("1"));
        QTRY_COMPARE(weibo->tableDataList().size(), 20);
        QCOMPARE(posted().size(), 1);
        QCOMPARE(posted().first().fieldNames(), (QStringList{"uuid", "siteid", "clienttype", "version", "count", "page", "resourceid"}));
        QCOMPARE(values(posted().first(), {"count", "page", "resourceid"}), (QStringList{"20", "1", "901"}));
        // nowpage is the page to ask for next, not the one shown: "2" once page 1 is read, then
        // "3" once page 2 is read.
        QCOMPARE(weibo->nowpage(), QStringLiteral("2"));

        weibo->dragToGetMore();
        QTRY_COMPARE(weibo->nowpage(), QStringLiteral("3"));
        QCOMPARE(values(posted().last(), {"count", "page", "resourceid"}), (QStringList{"20", "2", "901"}));
        // 20 + 6 rows: a further page is added below the rows already there.
        QCOMPARE(weibo->tableDataList().size(), 26);

        // A refresh starts from the first page again.
        weibo->pullToRefresh();
        // The third request is the refresh, after the first load and the drag. The rows then fall
        // from 26 to 20, so a refresh replaces the list where a drag extends it.
        QTRY_COMPARE(posted().size(), 3);
        QCOMPARE(posted().last().field(QStringLiteral("page")), QStringLiteral("1"));
        QTRY_COMPARE(weibo->nowpage(), QStringLiteral("2"));
        QCOMPARE(weibo->tableDataList().size(), 20);
    }

    // Layout "2" has no page number. It opens with zeros for pageflag, pagetime and lastid, and
    // goes on with pageflag "1" plus the time and id of the last row held.
    void theTencentLayoutPagesByTheLastPost()
    {
        WeiboInfoTableViewController *weibo = list(QStringLiteral("902"), QStringLiteral("2"));
        QTRY_COMPARE(weibo->tableDataList().size(), 20);
        QCOMPARE(posted().first().fieldNames(),
                 (QStringList{"uuid", "siteid", "clienttype", "version", "pageflag", "pagetime", "resourceid", "reqnum", "lastid"}));
        QCOMPARE(values(posted().first(), {"pageflag", "pagetime", "resourceid", "reqnum", "lastid"}), (QStringList{"0", "0", "902", "20", "0"}));
        // Copied before the drag, because last() is another post once five more rows have come.
        // The same post is then row 19, counted from 0.
        const TitleEntity last = weibo->tableDataList().last();
        // pagetime is sent without the last three digits of the stored time, as "1306835215" for
        // "1306835215000". This check makes sure that only zeros are lost.
        QVERIFY(last.strInfoTime.value().endsWith(QStringLiteral("000")));

        weibo->dragToGetMore();
        QTRY_COMPARE(weibo->tableDataList().size(), 25);
        QCOMPARE(values(posted().last(), {"pageflag", "pagetime", "lastid"}),
                 (QStringList{"1", weibo->tableDataList().at(19).strInfoTime.value().chopped(3), last.strInfoId.value()}));
    }

    // Layout "1" over the portal's answers: a refusal or a broken reply still reads the page
    // from TITLE and moves on; a dropped connection keeps the rows and the page and says so.
    void aPageOverThePortalsAnswers_data()
    {
        // postedPage is the page the second request must carry; rows, nowpage and message describe
        // the list after that request has ended.
        QTest::addColumn<bool>("more");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<QString>("postedPage");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("nowpage");
        QTest::addColumn<QString>("message");

        QTest::newRow("more, answered") << true << "" << "2" << 26 << "3" << "";
        // The page still moves to "3", but the rows stay at 20, because TITLE holds nothing beyond
        // the first page to read.
        QTest::newRow("more, errorCode") << true << "errorCode" << "2" << 20 << "3" << "";
        QTest::newRow("more, brokenJson") << true << "brokenJson" << "2" << 20 << "3" << "";
        QTest::newRow("more, dropped") << true << "drop" << "2" << 20 << "2" << "请求超时";
        QTest::newRow("refresh, answered") << false << "" << "1" << 20 << "2" << "";
        QTest::newRow("refresh, errorCode") << false << "errorCode" << "1" << 20 << "2" << "";
        QTest::newRow("refresh, brokenJson") << false << "brokenJson" << "1" << 20 << "2" << "";
        // The page ends at "1", not at the "2" it had before the pull: a refresh goes back to the
        // first page before its answer, and only a page that was read moves it on.
        QTest::newRow("refresh, dropped") << false << "drop" << "1" << 20 << "1" << "请求超时";
    }

    void aPageOverThePortalsAnswers()
    {
        QFETCH(bool, more);
        QFETCH(QString, behaviour);
        QFETCH(QString, postedPage);
        QFETCH(int, rows);
        QFETCH(QString, nowpage);
        QFETCH(QString, message);
        WeiboInfoTableViewController *weibo = list(QStringLiteral("901"), QStringLiteral("1"));
        QTRY_COMPARE(weibo->tableDataList().size(), 20);
        // The rows can be there before the first load has wound up. Waiting for the control keeps
        // the second load from starting on top of the first.
        QTRY_VERIFY(!weibo->refreshControl()->isRefreshing());
        QCOMPARE(values(posted().first(), {"count", "page", "resourceid"}), (QStringList{"20", "1", "901"}));

        // Set only now, so the opening load is answered normally and each data row starts from the
        // same 20 rows and page "2".
        if (!behaviour.isEmpty())
            m_stage->harness.portal().setBehaviour(weiboListPath, RouteBehaviour::fromName(behaviour));
        if (more)
            weibo->dragToGetMore();
        else
            Scrolling::pullDown(weibo->tableView());
        // A dropped connection may be tried again by the transport, with the same fields.
        QTRY_VERIFY(posted().size() >= 2);
        QCOMPARE(values(posted().at(1), {"count", "page", "resourceid"}), (QStringList{"20", postedPage, "901"}));
        // This wait has to come before the page check. In "more, dropped" nowpage is "2" before
        // and after, so only the message shows that the failure has been handled.
        if (!message.isEmpty())
            QTRY_VERIFY(ShownMessages::texts(weibo->view()).contains(message));
        QTRY_COMPARE(weibo->nowpage(), nowpage);
        // Most cases end with the 20 rows they began with, so the row count says little until both
        // controls have stopped.
        QTRY_VERIFY(!weibo->refreshControl()->isRefreshing() && !weibo->loadMoreControl()->isLoading());
        QCOMPARE(weibo->tableDataList().size(), rows);
        if (message.isEmpty())
            QVERIFY(!ShownMessages::texts(weibo->view()).contains(QStringLiteral("请求超时")));
    }

    // Stored posts show before any answer; a type of no layout asks nothing and ends the pull.
    void aTypeWithoutLayoutShowsStoredPostsOnly()
    {
        // Stored before the list is built and under the same resource id, "901", that the list is
        // given; the list finds its stored posts by that id.
        TitleEntity stored;
        stored.strInfoId = QStringLiteral("990001");
        stored.strInfoResourceId = QStringLiteral("901");
        stored.strInfoTitle = QStringLiteral("山河资源部");
        stored.strInfoSubtext = QStringLiteral("存下的微博");
        stored.strInfoTime = QStringLiteral("1306835215000");
        QVERIFY(TitleDao().doInsert(stored));

        WeiboInfoTableViewController *weibo = list(QStringLiteral("901"), QStringLiteral("3"));
        // Compared without waiting: the stored row must be there as soon as list() returns.
        QCOMPARE(weibo->tableDataList().size(), 1);
        QVERIFY(!weibo->refreshControl()->isRefreshing());
        // With type "3" no request goes out, so no answer could end the pull later. Both controls
        // must be at rest by the time the call returns, hence no waits here either.
        Scrolling::pullDown(weibo->tableView());
        QVERIFY(!weibo->refreshControl()->isRefreshing());
        weibo->dragToGetMore();
        QVERIFY(!weibo->loadMoreControl()->isLoading());
        // Lets the event loop run, so that a request sent with a delay would be recorded before
        // the check for none.
        QTest::qWait(100);
        QVERIFY(posted().isEmpty());
    }

    // A page of posts that cannot all be stored stores none: TITLE keeps the first page, the
    // list its rows and page, and the list says the load failed.
    void postsThatCannotAllBeStoredStoreNone()
    {
        WeiboInfoTableViewController *weibo = list(QStringLiteral("901"), QStringLiteral("1"));
        QTRY_COMPARE(weibo->tableDataList().size(), 20);
        // Ordered by rowid so that the later comparison covers the order of the posts as well as
        // their ids.
        const QString postsQuery = QStringLiteral("SELECT infoid FROM TITLE WHERE inforesourceid = '901' ORDER BY rowid");
        const BaseDAO::Rows before = BaseDAO().executeQuery(postsQuery);
        // The trigger below counts the whole of TITLE, so its limit of 22 fits only while the
        // table starts with these 20 posts.
        QCOMPARE(before.size(), 20);
        // The third new post fails, after two were written.
        QVERIFY(BaseDAO().executeUpdate(QStringLiteral("CREATE TRIGGER planted BEFORE INSERT ON TITLE "
                                                       "WHEN (SELECT COUNT(*) FROM TITLE) >= 22 BEGIN SELECT RAISE(ABORT, 'planted'); END")));
        // Page 2 brings six posts. Inserts at counts 20 and 21 pass, and the one at 22 aborts, so
        // two posts already written have to be taken back.
        weibo->dragToGetMore();
        QTRY_VERIFY(ShownMessages::texts(weibo->view()).contains(QStringLiteral("请求超时")));
        QVERIFY(!weibo->loadMoreControl()->isLoading());
        QCOMPARE(BaseDAO().executeQuery(postsQuery), before);
        QCOMPARE(weibo->tableDataList().size(), 20);
        // The page has not moved, so the next drag asks for page 2 again and can still bring the
        // six posts.
        QCOMPARE(weibo->nowpage(), QStringLiteral("2"));

        // With the trigger gone the same page is stored whole: 20 + 6 = 26, both in the list and
        // in TITLE.
        QVERIFY(BaseDAO().executeUpdate(QStringLiteral("DROP TRIGGER planted")));
        weibo->dragToGetMore();
        QTRY_COMPARE(weibo->tableDataList().size(), 26);
        QCOMPARE(BaseDAO().executeQuery(postsQuery).size(), 26);
    }

    void rowsAreAsHighAsTheirWords_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<float>("extra");

        // The two extras differ by 100, the height of the picture checked below.
        QTest::newRow("with a picture") << true << 185.0f;
        QTest::newRow("without") << false << 85.0f;
    }

    void rowsAreAsHighAsTheirWords()
    {
        QFETCH(bool, picture);
        QFETCH(float, extra);
        TitleEntity post;
        post.strInfoSubtext = QStringLiteral("青岚地质调查队在岩脉地区完成新一轮地质灾害隐患排查，共排查点位一百二十处。");
        // A single blank in strInfoPic counts as no picture, not only an empty value.
        post.strInfoPic = picture ? QStringLiteral("http://example.invalid/p.jpg") : QStringLiteral(" ");
        const float words = PentharUtil::calculateHeightOfLabelWithLableText(post.strInfoSubtext.value());
        // Rules out a text measured as nothing, with which the next check would compare only the
        // fixed extra.
        QVERIFY(words > 20);
        QCOMPARE(WeiboInfoTableViewController::heightForPost(post), words + extra);

        auto *cell = new WeiBoCell(TableViewCell::Style::Default, WeiBoCell::reuseId);
        cell->setFrame(0, 0, 320, words + extra);
        cell->setCellData({post}, 0);
        QCOMPARE(cell->contentImage()->isHidden(), !picture);
        // Checked for both data rows: a hidden picture keeps its size, and it is the row height
        // that leaves its 100 points out.
        QCOMPARE(cell->contentImage()->frame().size(), QSizeF(134, 100));
        QCOMPARE(cell->abstractLable()->frame().top(), 60.0);
        delete cell;
    }

    void aPostOpensWithOnlyTheBackButton()
    {
        WeiboInfoTableViewController *weibo = list(QStringLiteral("901"), QStringLiteral("1"));
        QTRY_COMPARE(weibo->tableDataList().size(), 20);
        // Calls the selection handler directly for the first row, so no touch or scroll position
        // plays a part.
        weibo->didSelectRowAtIndexPath(weibo->tableView(), IndexPath::forRow(0, 0));
        QTRY_COMPARE(m_stage->root->viewControllers().size(), 2);
        auto *article = qobject_cast<BaseAnotherArticleViewController *>(m_stage->root->topViewController());
        QVERIFY(article);
        QCOMPARE(article->isFrom(), QStringLiteral("微博"));
        ToolBarView *toolBar = article->toolBar();
        QVERIFY(!toolBar->backButton()->isHidden());
        // The buttons exist in this bar and are hidden, so each can be asked for without a null
        // check.
        for (Button *button : {toolBar->collectButton(), toolBar->shareButton(), toolBar->originButton(), toolBar->commentButton(),
                               toolBar->setFontButton()})
            QVERIFY(button->isHidden());
        // The wait gives the article time to ask the portal; without it, the empty list of
        // infocontent.do requests below would prove little.
        QVERIFY(PageScript::waitForFirstLoad(article));
        QVERIFY(m_stage->harness.portal().posted(QStringLiteral("/app/interfaces/infocontent.do")).isEmpty());
    }

    void theColumnScreenHoldsOneList_data()
    {
        QTest::addColumn<QString>("isFrom");
        QTest::addColumn<bool>("sideMenus");

        // This exact value of isFrom brings the extra button and both side menus. With an empty
        // one the screen has neither.
        QTest::newRow("from the home menu") << "侧边栏推出" << true;
        QTest::newRow("otherwise") << "" << false;
    }

    void theColumnScreenHoldsOneList()
    {
        QFETCH(QString, isFrom);
        QFETCH(bool, sideMenus);
        auto *screen = new QWLMDWeiboViewController(m_makers);
        // The product's ID turns up as the list's resourceid and its type as the list's layout.
        // Like the title and isFrom, it is set before the push, since the view is built from these
        // values.
        screen->setProduct({.ID = QStringLiteral("37"), .type = QStringLiteral("1")});
        screen->setResourcename(QStringLiteral("政务微博"));
        screen->setIsFrom(isFrom);
        m_stage->root->pushViewController(screen, false);
        screen->view();
        QCOMPARE(screen->navigationBar()->titleLabel()->text(), QStringLiteral("政务微博"));
        QCOMPARE(bool(screen->navigationBar()->extraButton()), sideMenus);
        QCOMPARE(screen->shouldDisplayLeftMenu(), sideMenus);
        QCOMPARE(screen->shouldDisplayRightMenu(), sideMenus);
        WeiboInfoTableViewController *weibo = screen->weiboList();
        QCOMPARE(weibo->view()->frame(), QRectF(0, 64, 320, 504));
        QCOMPARE(weibo->weiboTpye(), QStringLiteral("1"));
        QTRY_COMPARE(weibo->tableDataList().size(), 20);
        QCOMPARE(posted().first().field(QStringLiteral("resourceid")), QStringLiteral("37"));
        screen->actionBack();
        QTRY_COMPARE(m_stage->root->viewControllers().size(), 1);
    }

    // The circle's tabs are the stored columns of channel "9", shown once the channel has stored
    // them, in a strip right under the bar.
    void theCircleShowsTheStoredColumnsOfChannelNine()
    {
        auto *circle = new BaseWeiboViewController(m_makers);
        m_stage->root->pushViewController(circle, false);
        circle->view();
        QCOMPARE(circle->channelid(), QStringLiteral("9"));
        QCOMPARE(circle->navigationBar()->titleLabel()->text(), QStringLiteral("微博圈"));
        // The count of tabs means something only after the channel was asked for. The short wait
        // then leaves time for the answer, and there are still no tabs, as no column is stored
        // under "9".
        QTRY_VERIFY(!m_stage->harness.portal().posted(QStringLiteral("/app/interfaces/chancates.do")).isEmpty());
        QTest::qWait(100);
        QCOMPARE(circle->numberOfTabsForViewPager(), 0u);

        // parentsID ties the column to the circle's channel; weiboType and resourceId are passed
        // on to the page made for the tab.
        ScrollColumnEntity own;
        own.parentsID = QStringLiteral("9");
        own.resourceId = QStringLiteral("902");
        own.resourceName = QStringLiteral("地方微博");
        own.weiboType = QStringLiteral("2");
        own.hudongtype = QStringLiteral("7");
        own.orderid = QStringLiteral("1");
        QVERIFY(ScrollColumnDao().doInsert(own));
        circle->requsetColumn();
        QCOMPARE(circle->numberOfTabsForViewPager(), 1u);
        // The strip lies right under the bar, the pages under the strip, with no band between.
        ViewPagerController *pager = circle->controller();
        QTRY_COMPARE(pager->tabsView()->mapTo(circle->view(), QPoint()).y(), int(TopView::height));
        // The strip is 40 points high, so the pages start 40 below the bar.
        QCOMPARE(pager->contentView()->mapTo(circle->view(), QPoint()).y(), int(TopView::height) + 40);
        // The page made for the tab is deleted by this test below, so the call must give a page
        // that nothing else here owns.
        auto *page = qobject_cast<WeiboInfoTableViewController *>(circle->contentViewControllerForTabAtIndex(0));
        QVERIFY(page);
        QCOMPARE(page->weiboTpye(), QStringLiteral("2"));
        QCOMPARE(page->resourceId(), QStringLiteral("902"));
        // 104 is the 64 of the bar plus the 40 of the strip, so a view 568 high leaves 464 for the
        // table.
        QCOMPARE(page->tableViewFrame().height(), circle->view()->frame().height() - 104);
        delete page;
    }

    void theFixedBarKeepsItsPlaces()
    {
        // A button exists only when its image is given: here the left and the extra one, while the
        // right one stays null.
        BaseWeiboNavigationBar bar(std::nullopt, QStringLiteral("backButton.png"), std::nullopt, QStringLiteral("home_right_image.png"));
        QCOMPARE(bar.frame(), QRectF(0, 0, 320, 64));
        QCOMPARE(bar.titleLabel()->frame(), QRectF(50, 31, 220, 21));
        QCOMPARE(bar.leftButton()->frame(), QRectF(0, 23, 40, 40));
        QVERIFY(!bar.rightButton());
        // 280 + 40 = 320, so the extra button ends at the right edge of the bar.
        QCOMPARE(bar.extraButton()->frame(), QRectF(280, 23, 40, 36));
    }

private:
    // Lasts as long as the test object, while the screens built with it belong to a single test.
    ScreenMakers m_makers;
};

// The .moc include below is needed because a class with Q_OBJECT is defined in this .cpp file.
PORTAL_TEST(WeiboListTest)
#include "WeiboListTest.moc"
