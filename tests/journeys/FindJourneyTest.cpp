/*
 * Drives the launched client with taps, key presses and committed text, and checks both the
 * controllers' data and what is drawn on screen. One slot does it in a single launch, so order
 * counts: the article saved from the column list is what the second look at the favourites
 * compares against, and a step starts from the navigation stack the previous one left. A typical
 * step acts, waits for the expected controller to be on top, waits for its rows and photographs
 * the window. The static helpers turn a row, a text or a tab index into touches and events, and
 * report failure by their return value.
 */
#include "JourneyAlbum.h"
#include "PageScript.h"
#include "TestHarness.h"
#include "TestRegistry.h"
#include "TopScreen.h"
#include "Touch.h"
#include "ViewQuery.h"
#include "LaunchedApp.h"

#include "columns/BaseInfoTableViewController.h"
#include "columns/BaseScrollDemoViewController.h"
#include "columns/BaseTableDemoViewController.h"
#include "personal/LoginHeadView.h"
#include "reading/BaseAnotherArticleViewController.h"
#include "reading/CollectionViewController.h"
#include "reading/FavouriteToggle.h"
#include "reading/QWLMDSearchViewController.h"
#include "reading/QWLMDWeiboViewController.h"
#include "reading/SearchViewController.h"
#include "reading/WeiboInfoTableViewController.h"
#include "shell/HomeMenuViewController.h"
#include "shell/RightViewController1.h"
#include "widgets/ToolBarView.h"
#include "widgets/TopView.h"
#include "widgets/ViewPagerController.h"

#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

using namespace platform;

// A person finds things again: the favourites, empty and then holding an article just saved; a
// search from the user menu and one from a channel's search box, each opening a result; the
// ministry's micro-blog from the home menu, and a micro-blog tab of each layout with a post opened.
class FindJourneyTest : public QObject
{
    Q_OBJECT

private slots:
    void findAgain()
    {
        // Declared first and so destroyed last: on a failed check, which returns from the slot at
        // once, the client goes before the album and the harness it was started under.
        TestHarness harness;
        QVERIFY(harness.isReady());
        JourneyAlbum album(QStringLiteral("find"));
        LaunchedApp client;
        QVERIFY(client.launch());
        DeviceWindow *window = client.app->window();
        SideMenuController *navigation = client.sideMenu();
        // This one menu object is tapped on three visits, so the journey counts on the menu living
        // as long as the launch.
        auto *userMenu = qobject_cast<RightViewController1 *>(navigation->rightMenu());
        QVERIFY(userMenu);

        // 收藏, empty.
        QVERIFY(client.openUserMenu());
        Touch::tap(userMenu->loginHeadView()->favBtn());
        auto *favourites = waitForTop<CollectionViewController>(navigation);
        QVERIFY(favourites);
        // Holds only if nothing has been saved before the journey starts; the later count of
        // exactly 1 depends on the same.
        QVERIFY(ViewQuery::byText(favourites->view(), CollectionViewController::emptyText));
        QVERIFY(album.shoot(window, QStringLiteral("favourites-empty")));
        QVERIFY(goesBack(navigation, favourites->navigationBar()->leftButton()));

        // An article of a column list, saved.
        auto *list = qobject_cast<BaseTableDemoViewController *>(client.openFromTheHomeMenu(QStringLiteral("通知公告")));
        QVERIFY(list);
        // The rows arrive some time after the controller is shown, so the data is awaited before a
        // row is chosen from it.
        QVERIFY(Touch::waitFor([&] { return !list->infoTable()->tableDataList().isEmpty(); }, 10000));
        const int articleRow = firstArticle(list->infoTable()->tableDataList());
        QVERIFY(articleRow >= 0);
        // Copied by value, so the comparisons made after this list has been left do not depend on
        // its rows.
        const TitleEntity saved = list->infoTable()->tableDataList().at(articleRow);
        tapRow(list->infoTable()->tableView(), articleRow);
        auto *article = waitForTop<BaseAnotherArticleViewController>(navigation);
        QVERIFY(article);
        Touch::tap(article->toolBar()->collectButton());
        // Asked without a wait: the save must be recorded by the time the tap returns.
        QVERIFY(FavouriteToggle::isSaved(saved));
        QVERIFY(goesBack(navigation, article->toolBar()->backButton()));

        // 收藏 again, holding it.
        QVERIFY(client.openUserMenu());
        Touch::tap(userMenu->loginHeadView()->favBtn());
        // The earlier pointer belongs to the screen that was gone back from, so it is replaced
        // before anything is read through it.
        favourites = waitForTop<CollectionViewController>(navigation);
        QVERIFY(favourites);
        QCOMPARE(favourites->collectionData().size(), 1);
        QCOMPARE(favourites->collectionData().first().strInfoId, saved.strInfoId);
        QVERIFY(Touch::waitFor([&] { return ViewQuery::byText(favourites->tableView(), saved.strInfoTitle.value_or(QString())); }));
        // Either state passes: a picture that was never made, or one that exists but is not
        // showing.
        QVERIFY(!favourites->noFavoritesPic() || !favourites->noFavoritesPic()->isVisible());
        QVERIFY(album.shoot(window, QStringLiteral("favourites-filled")));
        QVERIFY(goesBack(navigation, favourites->navigationBar()->leftButton()));

        // 搜索 from the user menu, and a result opened.
        QVERIFY(client.openUserMenu());
        Touch::tap(userMenu->loginHeadView()->searchBtn());
        auto *search = waitForTop<SearchViewController>(navigation);
        QVERIFY(search);
        type(search->localSearchBar(), QStringLiteral("山河"));
        QVERIFY(album.shoot(window, QStringLiteral("search-typing")));
        // Typing alone leaves the text in the field, which is why the picture above can show it
        // unsent; Return submits it.
        QTest::keyClick(search->localSearchBar()->textField(), Qt::Key_Return);
        // Both conditions have to hold together: rows are present and the page, kept as a string,
        // has come to read "2".
        QVERIFY(Touch::waitFor([&] { return !search->dataSoure().isEmpty() && search->page() == QStringLiteral("2"); }, 10000));
        QVERIFY(search->blackButton()->isHidden());
        QVERIFY(Touch::waitFor([&] { return !search->localSearchBar()->cancelButton()->isVisible(); }));
        letPicturesArrive();
        QVERIFY(album.shoot(window, QStringLiteral("search-results")));
        const int resultRow = firstArticle(search->dataSoure());
        QVERIFY(resultRow >= 0);
        tapRow(search->tableView(), resultRow);
        article = waitForTop<BaseAnotherArticleViewController>(navigation);
        QVERIFY(article);
        // The search screen still lies under the article, so its row can be compared with what the
        // tap opened.
        QCOMPARE(article->dataObject().strInfoId, search->dataSoure().at(resultRow).strInfoId);
        QVERIFY(PageScript::waitForFirstLoad(article));
        QVERIFY(album.shoot(window, QStringLiteral("search-result-opened")));
        QVERIFY(goesBack(navigation, article->toolBar()->backButton()));
        // Compares the controller itself, not just its type: going back must uncover the same
        // search screen with its results.
        QCOMPARE(navigation->topViewController(), search);
        QVERIFY(goesBack(navigation, search->navigationBar()->leftButton()));

        // The channel's search box.
        auto *channel = qobject_cast<BaseScrollDemoViewController *>(client.openFromTheHomeMenu(QStringLiteral("山河要闻")));
        QVERIFY(channel);
        // A channel without tabs is not ready yet; the search waits for at least one.
        QVERIFY(Touch::waitFor([&] { return channel->controller()->tabCount() > 0; }, 10000));
        type(channel->localSearchBar(), QStringLiteral("工作"));
        QTest::keyClick(channel->localSearchBar()->textField(), Qt::Key_Return);
        auto *results = waitForTop<QWLMDSearchViewController>(navigation);
        QVERIFY(results);
        QCOMPARE(results->keyword(), QStringLiteral("工作"));
        QVERIFY(Touch::waitFor([&] { return !results->dataSoure().isEmpty(); }, 10000));
        letPicturesArrive();
        QVERIFY(album.shoot(window, QStringLiteral("channel-search-results")));
        const int channelResult = firstArticle(results->dataSoure());
        QVERIFY(channelResult >= 0);
        tapRow(results->tableView(), channelResult);
        article = waitForTop<BaseAnotherArticleViewController>(navigation);
        QVERIFY(article);
        QVERIFY(PageScript::waitForFirstLoad(article));
        QVERIFY(album.shoot(window, QStringLiteral("channel-search-result-opened")));

        // 政务微博 from the home menu.
        auto *blog = qobject_cast<QWLMDWeiboViewController *>(client.openFromTheHomeMenu(QStringLiteral("政务微博")));
        QVERIFY(blog);
        // Its posts open on the centre stack.
        QCOMPARE(blog->weiboList()->navigation(), static_cast<NavigationController *>(navigation));
        // Exactly 20 posts are expected; a shorter or longer list runs into the time limit. It
        // also makes first() valid on the next line, where value() further presumes that the first
        // post has a title.
        QVERIFY(Touch::waitFor([&] { return blog->weiboList()->tableDataList().size() == 20; }, 10000));
        QVERIFY(Touch::waitFor([&] { return ViewQuery::byText(blog->view(), blog->weiboList()->tableDataList().first().strInfoTitle.value()); }));
        letPicturesArrive();
        QVERIFY(album.shoot(window, QStringLiteral("ministry-micro-blog")));

        // The micro-blog channel: a tab of each layout, and a post opened.
        client.app->backToViewController();
        QVERIFY(client.waitForMenu(SideMenuController::Menu::Left));
        auto *homeMenu = qobject_cast<HomeMenuViewController *>(navigation->leftMenu());
        QVERIFY(homeMenu);
        CollectionView *grid = homeMenu->picCollectionView();
        // The entry is looked up by its text in the view, so the grid is put at its lowest offset
        // first and the text awaited before the entry is opened.
        grid->setContentOffset(QPointF(0, grid->maximumContentOffset().y()));
        QVERIFY(Touch::waitFor([&] { return ViewQuery::byText(homeMenu->view(), QStringLiteral("微博频道")); }));
        auto *blogs = qobject_cast<BaseScrollDemoViewController *>(client.openFromTheHomeMenu(QStringLiteral("微博频道")));
        QVERIFY(blogs);
        // A null from pageAt stays null through the cast, so a page that never came and a page of
        // another class both stop at the next check.
        auto *sina = qobject_cast<WeiboInfoTableViewController *>(pageAt(blogs, 0));
        QVERIFY(sina);
        QCOMPARE(sina->weiboTpye(), QStringLiteral("1"));
        QVERIFY(Touch::waitFor([&] { return !sina->tableDataList().isEmpty(); }, 10000));
        letPicturesArrive();
        QVERIFY(album.shoot(window, QStringLiteral("micro-blog-sina-tab")));
        auto *tencent = qobject_cast<WeiboInfoTableViewController *>(pageAt(blogs, 1));
        QVERIFY(tencent);
        QCOMPARE(tencent->weiboTpye(), QStringLiteral("2"));
        QVERIFY(Touch::waitFor([&] { return !tencent->tableDataList().isEmpty(); }, 10000));
        letPicturesArrive();
        QVERIFY(album.shoot(window, QStringLiteral("micro-blog-tencent-tab")));
        tapRow(tencent->tableView(), 0);
        auto *post = waitForTop<BaseAnotherArticleViewController>(navigation);
        QVERIFY(post);
        QCOMPARE(post->isFrom(), QStringLiteral("微博"));
        // isHidden() is true only when the button itself was hidden, so a parent that is not
        // showing cannot make this pass by accident.
        QVERIFY(post->toolBar()->collectButton()->isHidden());
        QVERIFY(PageScript::waitForFirstLoad(post));
        letPicturesArrive();
        QVERIFY(album.shoot(window, QStringLiteral("micro-blog-post")));
    }

private:
    // Taps the top screen's back button and waits for the screen under it.
    static bool goesBack(SideMenuController *navigation, QWidget *backButton)
    {
        // Read before the tap, since the screen may already be gone when the wait begins. From a
        // depth of 3 the wait is for exactly 2, so a tap that does nothing, or one that leaves two
        // screens at once, gives false.
        const qsizetype depth = navigation->viewControllers().size();
        Touch::tap(backButton);
        return Touch::waitFor([&] { return navigation->viewControllers().size() == depth - 1; });
    }

    // The portal's pictures come on the loopback within moments; the album shows them.
    static void letPicturesArrive() { QTest::qWait(600); }

    // Returns the index of the first row whose infoType is "1", "2" or "3", or -1 when there is
    // none, which callers must check before indexing. A missing infoType counts as an empty string
    // and is passed over. For the types "5", "2", "1" the answer is 1.
    static int firstArticle(const QList<TitleEntity> &rows)
    {
        for (qsizetype n = 0; n < rows.size(); ++n) {
            const QString type = rows.at(n).infoType.value_or(QString());
            if (type == QLatin1String("1") || type == QLatin1String("2") || type == QLatin1String("3"))
                return int(n);
        }
        return -1;
    }

    // The row must exist in section 0. The scroll is not animated, because the offset is read
    // straight after it, with no wait.
    static void tapRow(TableView *table, int row)
    {
        const IndexPath path = IndexPath::forRow(row, 0);
        table->scrollToRowAtIndexPath(path, TableView::ScrollPosition::Middle, false);
        // The row's rectangle is in content coordinates and the tap in the table's own, so the
        // offset is subtracted. A row at y 900, 80 high, under an offset of 700 lies at 200 and is
        // tapped at y 240. Using the real offset also covers rows that cannot be brought to the
        // middle.
        const QRectF frame = table->rectForRowAtIndexPath(path).translated(-table->contentOffset());
        Touch::tap(table, frame.center().toPoint());
    }

    // Taps the bar's field and types the text, committed by the input method as Chinese is.
    static void type(SearchBar *bar, const QString &text)
    {
        Touch::tap(bar->textField());
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and the text has been handed to the field when this returns.
        QInputMethodEvent typed;
        typed.setCommitString(text);
        QApplication::sendEvent(bar->textField(), &typed);
    }

    // Brings the tab at a zero-based index to the front and returns its page, or null if the tab
    // or page does not come in time.
    static ViewController *pageAt(BaseScrollDemoViewController *channel, unsigned index)
    {
        ViewPagerController *pager = channel->controller();
        // Index 1 needs a count of at least 2. After a timeout the lookups by value(index) below
        // give null instead of reading out of range.
        Touch::waitFor([&] { return pager->tabCount() > index; }, 10000);
        if (pager->activeTabIndex() != index) {
            TabView *tab = pager->tabs().value(index);
            if (!tab)
                return nullptr;
            // The tab may lie outside the visible part of the strip, where a touch would miss it.
            pager->tabsView()->scrollRectToVisible(tab->frame(), false);
            Touch::tap(tab);
        }
        // The page must exist and the move to it be over, so that later taps and pictures do not
        // catch it halfway.
        Touch::waitFor([&] { return pager->contents().value(index) != nullptr && !pager->isAnimatingToTab(); }, 3000);
        return pager->contents().value(index);
    }
};

// The class is declared with Q_OBJECT in a .cpp, so its generated .moc has to be included after
// it; without that the meta-object is undefined.
PORTAL_TEST(FindJourneyTest)
#include "FindJourneyTest.moc"
