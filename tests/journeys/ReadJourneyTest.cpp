/*
 * Drives the client through two reading journeys with simulated touches, against the portal that
 * the test harness provides, and judges the screens by their widgets and by the string answers of
 * small scripts run in their web pages. A step picks a list row by its type string, taps it, waits
 * for the expected screen class to come on top, checks it and goes back. Screens are handed on as
 * plain pointers, so a step that returns waits for the earlier screen before the next one touches
 * it. The static helpers report a failed search or wait as null, -1 or false, and the QVERIFY
 * around the result ends the test there.
 */
#include "PageScript.h"
#include "Finger.h"
#include "JourneyAlbum.h"
#include "ShownMessages.h"
#include "TestApi.h"
#include "TestHarness.h"
#include "TestRegistry.h"
#include "TopScreen.h"
#include "Touch.h"
#include "ViewQuery.h"
#include "LaunchedApp.h"

#include "columns/BaseInfoTableViewController.h"
#include "columns/BaseScrollDemoViewController.h"
#include "columns/BaseTableDemoViewController.h"
#include "reading/BaseAnotherArticleViewController.h"
#include "reading/BaseInfoPageLocalStorage.h"
#include "reading/BasePhotoBrowserViewController.h"
#include "reading/BaseWebViewViewController.h"
#include "reading/FavouriteToggle.h"
#include "reading/FileContentViewController.h"
#include "reading/kuTuViewController.h"
#include "widgets/CustomAlertController.h"
#include "widgets/ToolBarView.h"
#include "widgets/TopView.h"
#include "platform/core/Application.h"
#include "platform/core/Settings.h"
#include "platform/media/MoviePlayerViewController.h"
#include "platform/media/PhotoAlbum.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"

#include <QElapsedTimer>
#include <QTest>

using namespace platform;

// A person reads: an article from a column list with its toolbar (font sizes, favourite, share,
// source page, an attached PDF), a web-page item, the home menu's online services, the article
// again from its offline copy after a relaunch whose content requests fail, and a pushed article;
// then an article's pictures in the photo browser and a picture set.
class ReadJourneyTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs as one long chain: the row copied at the start is what the article, the favourite, the
    // stored copy and the relaunched screen are checked against. The window, navigation, list and
    // article pointers are assigned a second time after the relaunch, so code added below that
    // point must use the new values.
    void readArticles()
    {
        // Declared before the client, so C++ destroys it after the client: the portal outlives the
        // app that talks to it.
        TestHarness harness;
        const ShownMessages messages;
        QVERIFY(harness.isReady());
        // Set ahead of the launch, so the value is in place when the client starts; the push at
        // the end of this test waits on it.
        Settings::instance().setCommandLineValue(QStringLiteral("push-poll-interval"), QStringLiteral("100"));
        JourneyAlbum album(QStringLiteral("read"));
        LaunchedApp client;
        QVERIFY(client.launch());
        DeviceWindow *window = client.app->window();
        SideMenuController *navigation = client.sideMenu();

        // The column list, and its first article row.
        auto *list = qobject_cast<BaseTableDemoViewController *>(client.openFromTheHomeMenu(listName));
        QVERIFY(list);
        QVERIFY(Touch::waitFor([&] { return !list->infoTable()->tableDataList().isEmpty(); }, 10000));
        // Types 1, 2 and 3 are the rows this test expects to open the article screen; a 5 opens a
        // web page. The result is -1 when the list holds none of them, hence the check before it
        // is used as an index.
        const int articleRow = firstRowOfType(list, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        QVERIFY(articleRow >= 0);
        // A copy, not a reference: it is still read after the relaunch, when the list it came from
        // has been replaced by another one.
        const TitleEntity record = list->infoTable()->tableDataList().at(articleRow);
        const QString title = record.strInfoTitle.value_or(QString());
        const QString summary = record.strInfoSubtext.value_or(QString());
        // An empty summary would make the later checks worthless, since QString::contains answers
        // true for an empty string.
        QVERIFY(!summary.isEmpty());
        QVERIFY(Touch::waitFor([&] { return ViewQuery::byText(list->view(), title); }));
        QVERIFY(album.shoot(window, QStringLiteral("column-list")));

        // The article at the stored size, 中.
        tapRow(list, articleRow);
        BaseAnotherArticleViewController *article = waitForArticle(navigation, record.strInfoId);
        QVERIFY(article);
        // The summary is waited for first; the title, the PDF link and the font size are then read
        // once from the page that has it.
        QVERIFY(PageScript::answers(article->webView(), bodyText, [&](const QString &text) { return text.contains(summary); }));
        QVERIFY(PageScript::evaluate(article->webView(), bodyText).contains(title));
        QVERIFY(PageScript::evaluate(article->webView(), bodyText).contains(pdfLinkText));
        QCOMPARE(PageScript::evaluate(article->webView(), fontSize), QStringLiteral("16px"));
        // The delta is the segment index plus one: the middle segment, index 1, goes with delta 2
        // and a 16px body.
        QCOMPARE(article->fontDelta(), 2);
        QVERIFY(PageScript::answers(article->webView(), picturesIn, isTrue));
        QVERIFY(album.shoot(window, QStringLiteral("article-medium")));

        // The font sheet, 中 chosen.
        QPointer<CustomAlertController> sheet = openFontSheet(article);
        QVERIFY(sheet);
        auto *sizes = ViewQuery::first<SegmentedControl>(sheet->view());
        QVERIFY(sizes);
        QCOMPARE(sizes->numberOfSegments(), 3);
        QCOMPARE(sizes->titleForSegmentAtIndex(0), QStringLiteral("小"));
        QCOMPARE(sizes->titleForSegmentAtIndex(2), QStringLiteral("大"));
        QCOMPARE(sizes->selectedSegmentIndex(), 1);
        QVERIFY(ViewQuery::byText(sheet->view(), QStringLiteral("字号")));
        QVERIFY(album.shoot(window, QStringLiteral("font-sheet")));

        // 小 and 大, each chosen with a tap on its segment and looked at with the sheet closed.
        const QList<QPair<int, QString>> choices{{0, QStringLiteral("15px")}, {2, QStringLiteral("17px")}};
        // The first round uses the sheet already open, the second opens another because
        // closeFontSheet cleared the pointer. Segment 0 gives delta 1 and 15px, segment 2 gives
        // delta 3 and 17px.
        for (const auto &[segment, size] : choices) {
            if (!sheet)
                sheet = openFontSheet(article);
            QVERIFY(sheet);
            // Looked up again in each round, because a reopened sheet brings its own control and
            // the pointer from the earlier sheet must not be used.
            sizes = ViewQuery::first<SegmentedControl>(sheet->view());
            Touch::tap(sizes, sizes->segmentFrame(segment).center().toPoint());
            QCOMPARE(sizes->selectedSegmentIndex(), segment);
            QCOMPARE(article->fontDelta(), segment + 1);
            QVERIFY(closeFontSheet(article, sheet));
            // The size is awaited with the sheet closed, then text and pictures are checked again,
            // so the shot shows a complete page in the new size and not one still being drawn.
            QVERIFY(PageScript::answers(article->webView(), fontSize, [&](const QString &answer) { return answer == size; }));
            QVERIFY(PageScript::answers(article->webView(), bodyText, [&](const QString &text) { return text.contains(summary); }));
            QVERIFY(PageScript::answers(article->webView(), picturesIn, isTrue));
            QVERIFY(album.shoot(window, segment == 0 ? QStringLiteral("article-small") : QStringLiteral("article-large")));
        }

        // Favourite.
        Touch::tap(article->toolBar()->collectButton());
        QVERIFY(messages.shownIn(article->view(), QStringLiteral("添加收藏")));
        // The message alone would not prove that anything was stored, so the saved state is asked
        // for separately, with the record taken from the list.
        QVERIFY(FavouriteToggle::isSaved(record));
        QVERIFY(album.shoot(window, QStringLiteral("favourite-added")));

        // Share: the sharing client's sheet, then cancelled.
        Touch::tap(article->toolBar()->shareButton());
        QVERIFY(Touch::waitFor([&] { return ViewQuery::byText(window, QStringLiteral("内容分享")); }, 10000));
        QWidget *cancel = ViewQuery::byText(window, QStringLiteral("取消"));
        QVERIFY(cancel);
        // The text can be found while the sheet is still sliding up. The button's lower edge is
        // mapped to window coordinates and must lie inside the window: with a window 600 high, an
        // edge at 640 keeps waiting and one at 590 passes. A tap before that could miss the
        // button.
        QVERIFY(Touch::waitFor([&] { return cancel->mapTo(window, QPoint(0, cancel->height())).y() <= window->height(); }));
        QVERIFY(album.shoot(window, QStringLiteral("share-sheet")));
        Touch::tap(cancel);
        // The sheet has to be gone before the next tap, which goes to the toolbar of the article
        // beneath it.
        QVERIFY(Touch::waitFor([&] { return !ViewQuery::byText(window, QStringLiteral("内容分享")); }));

        // The source page on the portal, and back.
        Touch::tap(article->toolBar()->originButton());
        auto *source = waitForTop<BaseWebViewViewController>(navigation);
        QVERIFY(source);
        // An article without an original address counts as an empty string here, so the comparison
        // needs no separate case for it.
        QCOMPARE(source->urlString(), article->originalUrl().value_or(QString()));
        QVERIFY(PageScript::answers(source->webView(), bodyText, [&](const QString &text) { return text.contains(summary) && text.contains(title); }));
        QVERIFY(Touch::waitFor([&] { return source->progressHud()->isHidden(); }));
        QVERIFY(Touch::waitFor([&] { return source->topView()->titleLabel()->text() == title; }));
        QVERIFY(album.shoot(window, QStringLiteral("source-page")));
        Touch::tap(source->topView()->leftButton());
        // The top controller by itself does not tell that the slide back is over; an x of 0 says
        // that the article's view has reached its resting place, so the shot does not catch it
        // halfway.
        QVERIFY(Touch::waitFor([&] { return navigation->topViewController() == article && article->view()->geometry().x() == 0; }));
        QVERIFY(PageScript::evaluate(article->webView(), bodyText).contains(summary));
        QVERIFY(album.shoot(window, QStringLiteral("back-to-the-article")));

        // The article's PDF in the attachment preview.
        PageScript::evaluate(article->webView(), QStringLiteral("document.querySelector('a[href$=\".pdf\"]').click()"));
        auto *preview = waitForTop<FileContentViewController>(navigation);
        QVERIFY(preview);
        QCOMPARE(preview->topView()->titleLabel()->text(), QStringLiteral("附件预览"));
        QVERIFY(preview->fromurl().endsWith(QStringLiteral("/articles/files/guide.pdf")));
        // Script answers come back as strings, so the count of embedded viewers is compared with
        // the text "1", not with a number.
        QVERIFY(PageScript::answers(preview->webView(), pdfViewer, [](const QString &count) { return count == QLatin1String("1"); }));
        QCOMPARE(preview->webView()->url(), QUrl(preview->fromurl()));
        // Once by the engine, once by the preview, which draws the pages over the engine's viewer.
        QVERIFY(Touch::waitFor([&] { return harness.portal().posted(QStringLiteral("/articles/files/guide.pdf")).size() == 2; }));
        // The viewer paints the document's white page over its grey ground once it has laid it
        // out, which takes it seconds offscreen and longer on a slow build: the picture waits
        // for it a while, the viewer itself is checked above.
        waitForWhitePage(preview->webView());
        QVERIFY(album.shoot(window, QStringLiteral("pdf-preview")));
        Touch::tap(preview->topView()->leftButton());
        QVERIFY(Touch::waitFor([&] { return navigation->topViewController() == article; }));

        // Back on the list, a web-page row.
        Touch::tap(article->toolBar()->backButton());
        QVERIFY(Touch::waitFor([&] { return navigation->topViewController() == list && list->view()->geometry().x() == 0; }));
        const int pageRow = firstRowOfType(list, {QStringLiteral("5")});
        QVERIFY(pageRow >= 0);
        tapRow(list, pageRow);
        auto *webPage = waitForTop<BaseWebViewViewController>(navigation);
        QVERIFY(webPage);
        QVERIFY(PageScript::answers(webPage->webView(), bodyText, [](const QString &text) { return text.contains(QStringLiteral("本页面为门户网站的网页栏目")); }));
        QVERIFY(Touch::waitFor([&] { return webPage->progressHud()->isHidden(); }));
        // A column list has no column name to give: the bar shows the page's own title.
        QVERIFY(Touch::waitFor([&] { return webPage->topView()->titleLabel()->text() == QStringLiteral("门户网站"); }));
        QVERIFY(album.shoot(window, QStringLiteral("web-page-item")));
        Touch::tap(webPage->topView()->leftButton());
        QVERIFY(Touch::waitFor([&] { return navigation->topViewController() == list; }));

        // The home menu's online services.
        auto *services = qobject_cast<BaseWebViewViewController *>(client.openFromTheHomeMenu(QStringLiteral("网上办事")));
        QVERIFY(services);
        QVERIFY(PageScript::answers(services->webView(), bodyText, [](const QString &text) { return text.contains(QStringLiteral("网上办事大厅")); }));
        QVERIFY(Touch::waitFor([&] { return services->topView()->titleLabel()->text() == QStringLiteral("网上办事"); }));
        QVERIFY(Touch::waitFor([&] { return services->progressHud()->isHidden(); }));
        QVERIFY(album.shoot(window, QStringLiteral("online-services")));

        // A relaunch on the same app home while the portal drops every content request: the
        // article shows its offline copy, and says the network failed.
        QVERIFY(BaseInfoPageLocalStorage().infoText(record.strInfoId.value_or(QString())).value_or(QString()).contains(summary));
        harness.portal().setBehaviour(contentPath, RouteBehaviour::fromName(QStringLiteral("drop")));
        // Counted before the relaunch. A larger number afterwards proves that the client did ask
        // the portal again, so the text it shows was not simply taken from the store without
        // trying.
        const qsizetype contentRequests = harness.portal().posted(contentPath).size();
        // The second launch brings a new window, menu and list. Each pointer is fetched anew
        // below, in the order in which they depend on one another.
        QVERIFY(client.launch());
        window = client.app->window();
        navigation = client.sideMenu();
        list = qobject_cast<BaseTableDemoViewController *>(client.openFromTheHomeMenu(listName));
        QVERIFY(list);
        // The item is looked for by its id, not by its type, so that the very article whose copy
        // was stored is opened, whatever row it now has.
        QVERIFY(Touch::waitFor([&] { return rowOf(list, record.strInfoId) >= 0; }, 10000));
        tapRow(list, rowOf(list, record.strInfoId));
        article = waitForArticle(navigation, record.strInfoId);
        QVERIFY(article);
        // The failure message and the full text are both required: the client has to report the
        // failed request and still show the article.
        QVERIFY(messages.shownIn(article->view(), QStringLiteral("网络异常")));
        QVERIFY(harness.portal().posted(contentPath).size() > contentRequests);
        QVERIFY(PageScript::answers(article->webView(), bodyText, [&](const QString &text) { return text.contains(summary) && text.contains(title); }));
        QVERIFY(album.shoot(window, QStringLiteral("offline-copy")));

        // Back on the list, the portal answers again and pushes an article.
        Touch::tap(article->toolBar()->backButton());
        QVERIFY(Touch::waitFor([&] { return navigation->topViewController() == list && list->view()->geometry().x() == 0; }));
        // Must come before the push, as the pushed article's content would otherwise be dropped
        // like the one before it.
        harness.portal().clearBehaviours();
        const QString token = QString::fromLatin1(Application::sharedApplication().deviceToken().toHex());
        // The push can reach the client only once its token is registered. The last registration
        // is compared, since the two launches may have left more than one, and the token is
        // matched in its hex form.
        QVERIFY(Touch::waitFor([&] {
            const QList<PostedRequest> registered = harness.portal().posted(QStringLiteral("/sdk/push/register"));
            return !registered.isEmpty() && registered.last().field(QStringLiteral("token")) == token;
        }));
        // The payload is itself JSON carried as a string, written as a raw literal so its quotes
        // need no escaping. Its id, 9001, is the article id awaited below.
        const QByteArray sent = postTestApi(harness.portalUrl(), QStringLiteral("/__test__/push"),
                                            {{"token", token},
                                             {"payload", QStringLiteral(R"({"id": 9001, "aps": {"alert": "山河资源部发布2026年全民爱地日宣传主题", "badge": 1}})")}});
        // The answer must name exactly one device; on failure the whole answer is printed, which
        // tells a refused push from one that found no device.
        QVERIFY2(sent.contains("\"devices\":1"), sent.constData());
        BaseAnotherArticleViewController *pushed = waitForArticle(navigation, QStringLiteral("9001"));
        QVERIFY(pushed);
        QVERIFY(PageScript::answers(pushed->webView(), bodyText, [](const QString &text) {
            return text.contains(QStringLiteral("山河资源部发布2026年全民爱地日宣传主题"))
                   && text.contains(QStringLiteral("今年全民爱地日的宣传主题为"));
        }));
        QVERIFY(PageScript::answers(pushed->webView(), picturesIn, isTrue));
        QVERIFY(album.shoot(window, QStringLiteral("pushed-article")));
    }

    // Pictures in the 要闻 list of the first channel: a picture tapped in an article opens the
    // photo browser, which pages and saves it to the album; a picture set opens, pages and is
    // kept as a favourite.
    void readPicturesAndVideo()
    {
        // One launch serves this whole case, so the channel, list and navigation found at the
        // start are used to its end, and the steps return to the channel before the next row is
        // tapped.
        TestHarness harness;
        const ShownMessages messages;
        QVERIFY(harness.isReady());
        JourneyAlbum album(QStringLiteral("read/pictures"));
        LaunchedApp client;
        QVERIFY(client.launch());
        DeviceWindow *window = client.app->window();
        SideMenuController *navigation = client.sideMenu();
        client.app->backToViewController();
        QVERIFY(client.waitForMenu(std::nullopt));
        auto *channel = qobject_cast<BaseScrollDemoViewController *>(navigation->topViewController());
        QVERIFY(channel);
        BaseInfoTableViewController *list = nullptr;
        // Searched afresh on each poll, because the tabs and their rows arrive over time. A tab
        // counts once it has resource id 101 and at least one row; until then the pointer is reset
        // to null and the wait goes on.
        QVERIFY(Touch::waitFor([&] {
            const QList<BaseInfoTableViewController *> tabs = channel->findChildren<BaseInfoTableViewController *>();
            const auto news = std::find_if(tabs.cbegin(), tabs.cend(), [](BaseInfoTableViewController *tab) {
                return tab->resourceId() == QLatin1String("101") && !tab->tableDataList().isEmpty();
            });
            list = news == tabs.cend() ? nullptr : *news;
            return list != nullptr;
        }, 10000));

        // An article, and a finger on its first picture.
        const int articleRow = firstRowOfType(list, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        QVERIFY(articleRow >= 0);
        tapRow(list, articleRow);
        BaseAnotherArticleViewController *article = waitForArticle(navigation, list->tableDataList().at(articleRow).strInfoId);
        QVERIFY(article);
        // Loaded pictures are awaited before they are counted and measured, since a picture that
        // arrives late could change the layout and move the point to be tapped.
        QVERIFY(PageScript::answers(article->webView(), picturesIn, isTrue));
        const int pictures = PageScript::evaluate(article->webView(), QStringLiteral("document.images.length")).toInt();
        // Needed besides the check above, which is also satisfied by a page without pictures.
        QVERIFY(pictures >= 1);
        // Brings the picture into the visible part of the page; a finger cannot reach a point
        // outside it.
        PageScript::evaluate(article->webView(), QStringLiteral("document.images[0].scrollIntoView({block: 'center'})"));
        // The rectangle is relative to the visible page, so its centre serves directly as a point
        // in the web view. A picture at left 10, top 100, 300 wide and 200 high answers "160,200",
        // which is split at the comma into x and y.
        const QStringList box = PageScript::evaluate(article->webView(), QStringLiteral(
            "(function(){var r=document.images[0].getBoundingClientRect();return (r.left+r.width/2)+','+(r.top+r.height/2);})()")).split(QLatin1Char(','));
        QCOMPARE(box.size(), 2);
        QVERIFY(album.shoot(window, QStringLiteral("article-with-pictures")));
        Touch::tap(article->webView(), QPointF(box.at(0).toDouble(), box.at(1).toDouble()).toPoint());
        BasePhotoBrowserViewController *browser = nullptr;
        // Three things have to hold together: the presented screen is a photo browser, it has
        // finished coming on, and its first page has its picture. The cast is tested first, so
        // nothing is asked of a null pointer.
        QVERIFY(Touch::waitFor([&] {
            browser = qobject_cast<BasePhotoBrowserViewController *>(navigation->presentedViewController());
            return browser && browser->isOnScreen() && browser->browser()->isPageLoaded(0);
        }, 10000));
        QCOMPARE(browser->dataList().size(), pictures);
        // Pages count from 0 in the browser and from 1 in the caption: with three pictures, page 0
        // reads "1/3".
        QCOMPARE(captionOf(browser, BasePhotoBrowserViewController::counterTag), QStringLiteral("1/%1").arg(pictures));
        QCOMPARE(captionOf(browser, BasePhotoBrowserViewController::titleTag), list->tableDataList().at(articleRow).strInfoTitle.value_or(QString()));
        QVERIFY(album.shoot(window, QStringLiteral("photo-browser")));
        // An article with a single picture has nothing to swipe to, so the browser stays on page 0
        // and the saving below works on that one.
        if (pictures > 1) {
            swipeToTheNext(browser);
            QVERIFY(Touch::waitFor([&] { return captionOf(browser, BasePhotoBrowserViewController::counterTag) == QStringLiteral("2/%1").arg(pictures); }));
            QVERIFY(Touch::waitFor([&] { return browser->browser()->isPageLoaded(1); }, 10000));
            QVERIFY(album.shoot(window, QStringLiteral("photo-browser-next")));
        }

        // Saved: the picture on screen lands in the album folder, beside the samples a fresh
        // install's album holds.
        PhotoAlbum::items(PhotoAlbum::Kind::Picture);
        const QStringList before = QDir(PhotoAlbum::folderPath()).entryList(QDir::Files);
        Touch::tap(browser->navigationBar()->rightButton());
        AlertView *saved = nullptr;
        QVERIFY(Touch::waitFor([&] { return (saved = ViewQuery::first<AlertView>(window)) != nullptr; }, 10000));
        QCOMPARE(saved->title(), QStringLiteral("保存成功!"));
        QStringList files = QDir(PhotoAlbum::folderPath()).entryList(QDir::Files);
        QCOMPARE(files.size(), before.size() + 1);
        // Taking away the earlier names leaves the new file: with a.png and b.png before and
        // a.png, b.png and c.png after, c.png remains.
        for (const QString &name : before)
            files.removeOne(name);
        QCOMPARE(files.size(), 1);
        // The saved file is compared by pixel size with the picture of the current page, so this
        // works whether or not the swipe above took place.
        QCOMPARE(QImage(QDir(PhotoAlbum::folderPath()).filePath(files.first())).size(),
                 browser->browser()->imageViewForPage(browser->index())->image().toImage().size());
        // The alert fades in; full opacity is awaited so that the shot and the tap meet it fully
        // drawn.
        QVERIFY(Touch::waitFor([&] { return saved->alpha() == 1.0; }));
        QVERIFY(album.shoot(window, QStringLiteral("picture-saved")));
        Touch::tap(saved->buttons().first());
        Touch::tap(browser->navigationBar()->leftButton());
        QVERIFY(Touch::waitFor([&] { return !navigation->presentedViewController(); }));
        Touch::tap(article->toolBar()->backButton());
        QVERIFY(Touch::waitFor([&] { return navigation->topViewController() == channel && channel->view()->geometry().x() == 0; }));

        // A picture set of the list, paged and kept as a favourite.
        const int setRow = firstRowOfType(list, {QStringLiteral("4")});
        QVERIFY(setRow >= 0);
        const TitleEntity set = list->tableDataList().at(setRow);
        tapRow(list, setRow);
        auto *pictureSet = waitForTop<kuTuViewController>(navigation);
        QVERIFY(pictureSet);
        QCOMPARE(pictureSet->titleEntity().strInfoId, set.strInfoId);
        // The picture set may be on top before it has its browser, so the pointer is tested ahead
        // of the page in the same condition.
        QVERIFY(Touch::waitFor([&] { return pictureSet->photoBrowser() && pictureSet->photoBrowser()->browser()->isPageLoaded(0); }, 10000));
        browser = pictureSet->photoBrowser();
        const int count = int(browser->dataList().size());
        // The lower bound also guarantees a second page, which is why the swipe below needs no
        // condition like the one for the article.
        QVERIFY(count >= 3 && count <= 8);
        QVERIFY(album.shoot(window, QStringLiteral("picture-set")));
        swipeToTheNext(browser);
        QVERIFY(Touch::waitFor([&] { return captionOf(browser, BasePhotoBrowserViewController::counterTag) == QStringLiteral("2/%1").arg(count); }));
        QVERIFY(Touch::waitFor([&] { return browser->browser()->isPageLoaded(1); }, 10000));
        Touch::tap(browser->navigationBar()->extraButton());
        QVERIFY(messages.shownIn(browser->view(), QStringLiteral("添加收藏")));
        QVERIFY(FavouriteToggle::isSaved(set));
        QVERIFY(album.shoot(window, QStringLiteral("picture-set-kept")));
        Touch::tap(browser->navigationBar()->leftButton());
        QVERIFY(Touch::waitFor([&] { return navigation->topViewController() == channel && channel->view()->geometry().x() == 0; }));

        // A video of the list plays full screen over the list and goes when its clip ends.
        const int videoRow = firstRowOfType(list, {QStringLiteral("6")});
        QVERIFY(videoRow >= 0);
        tapRow(list, videoRow);
        MoviePlayerViewController *player = nullptr;
        QVERIFY(Touch::waitFor([&] {
            player = qobject_cast<MoviePlayerViewController *>(navigation->presentedViewController());
            return player && player->isOnScreen() && player->isPlaying();
        }, 10000));
        // The address comes from the row's title URL field, and a missing one is compared as an
        // empty address.
        QCOMPARE(player->contentURL(), QUrl(list->tableDataList().at(videoRow).strInfoTitleUrl.value_or(QString())));
        QVERIFY(album.shoot(window, QStringLiteral("video")));
        // Nothing is tapped here: the player has to leave by itself. The longer limit covers the
        // playing time of the clip as well as the closing.
        QVERIFY(Touch::waitFor([&] { return !navigation->presentedViewController(); }, 20000));
        QVERIFY(album.shoot(window, QStringLiteral("video-ended")));
    }

private:
    static inline const QString listName = QStringLiteral("通知公告");
    static inline const QString contentPath = QStringLiteral("/app/interfaces/infocontent.do");
    static inline const QString pdfLinkText = QStringLiteral("山河资源政策解读（附件）.pdf");
    // A document can be asked before it has a body; the empty string keeps the script from
    // failing, and the caller simply finds its text missing.
    static inline const QString bodyText = QStringLiteral("document.body ? document.body.innerText : ''");
    static inline const QString fontSize = QStringLiteral("getComputedStyle(document.body).fontSize");
    // Borrows the array method because document.images is a collection without it. With no
    // pictures at all the answer is true, so it says nothing about whether there are some.
    static inline const QString picturesIn = QStringLiteral("Array.prototype.every.call(document.images, function (i) { return i.complete; })");
    static inline const QString pdfViewer = QStringLiteral("document.querySelectorAll('embed[type=\"application/pdf\"]').length");

    // Turns the textual answer of a yes-or-no script into a bool, in the form of a predicate that
    // PageScript::answers can take.
    static bool isTrue(const QString &answer) { return answer == QLatin1String("true"); }

    static QString captionOf(BasePhotoBrowserViewController *browser, int tag)
    {
        return ViewQuery::textOf(ViewQuery::byTag(browser->captionView(), tag));
    }

    // A finger across the picture on screen, right to left, until the browser is at rest again.
    static void swipeToTheNext(BasePhotoBrowserViewController *browser)
    {
        // The finger moves from x 280 to x 40 at the same height, 240 to the left, which brings in
        // the page on the right. The outcome of the wait is not passed on; callers check the
        // counter and the loaded page themselves.
        ScrollView *pages = browser->browser()->pagingScrollView();
        Finger::drag(pages, QPoint(280, 250), QPoint(40, 250), 12, 16);
        Touch::waitFor([pages] { return !pages->isDragging() && !pages->isDecelerating(); });
    }


    // The column list wraps the same kind of table that a channel tab uses directly, so this
    // overload hands the search on to that table.
    static int firstRowOfType(BaseTableDemoViewController *list, const QStringList &types)
    {
        return firstRowOfType(list->infoTable(), types);
    }

    // Gives the index of the first row whose type is among those named, or -1 when there is none.
    // With types 5, 4, 2 in the rows and 1, 2, 3 asked for, the answer is 2. A row without a type
    // counts as an empty string and matches nothing asked for here.
    static int firstRowOfType(BaseInfoTableViewController *list, const QStringList &types)
    {
        const QList<TitleEntity> rows = list->tableDataList();
        for (int row = 0; row < rows.size(); ++row) {
            if (types.contains(rows.at(row).infoType.value_or(QString())))
                return row;
        }
        return -1;
    }

    // Compares optionals, so a missing id equals another missing id: the search means something
    // only for an item that has one. Returns -1 when no row matches.
    static int rowOf(BaseTableDemoViewController *list, const std::optional<QString> &infoId)
    {
        const QList<TitleEntity> rows = list->infoTable()->tableDataList();
        for (int row = 0; row < rows.size(); ++row) {
            if (rows.at(row).strInfoId == infoId)
                return row;
        }
        return -1;
    }

    // A finger on the row, scrolled into view first.
    static void tapRow(BaseTableDemoViewController *list, int row) { tapRow(list->infoTable(), row); }

    // Scrolls without animation so that the offset read next is the final one. The row's rectangle
    // is in content coordinates and the tap is in those of the table, hence the subtraction: a row
    // at y 880, 80 high, with an offset of 600 appears at 280 and is tapped at y 320.
    static void tapRow(BaseInfoTableViewController *list, int row)
    {
        TableView *table = list->tableView();
        const IndexPath path = IndexPath::forRow(row, 0);
        table->scrollToRowAtIndexPath(path, TableView::ScrollPosition::Middle, false);
        const QRectF frame = table->rectForRowAtIndexPath(path).translated(-table->contentOffset());
        Touch::tap(table, frame.center().toPoint());
    }

    // The article screen of the item once it is on top and its page has loaded.
    static BaseAnotherArticleViewController *waitForArticle(SideMenuController *navigation, const std::optional<QString> &infoId)
    {
        // Waits in two stages: first for an article screen with this very id, as another article
        // may still be on top, then for its first page load with the spinner gone. A failure of
        // either gives null, so callers need a single check.
        auto *article = waitForTop<BaseAnotherArticleViewController>(
            navigation, [&](BaseAnotherArticleViewController *screen) { return screen->dataObject().strInfoId == infoId; });
        return article && PageScript::waitForFirstLoad(article, [&] { return !spinnerShows(article->view()); }) ? article : nullptr;
    }

    // Counts a hud only while it is visible and spinning without a measure; one in another mode
    // does not hold up the wait for the article.
    static bool spinnerShows(QWidget *view)
    {
        const QList<ProgressHud *> huds = ProgressHud::allHudsForView(view);
        return std::any_of(huds.cbegin(), huds.cend(), [](ProgressHud *hud) { return hud->mode() == ProgressHud::Mode::Indeterminate && hud->isVisible(); });
    }

    // Looks at the web view ten times a second (a grab is dear) until it shows a white page, for
    // 20 seconds at most.
    static void waitForWhitePage(WebView *web)
    {
        // Keeps the last result between polls. The wait may ask far more often than every 100
        // milliseconds, and the timer lets a new grab through only after that time.
        bool white = false;
        QElapsedTimer lastLook;
        lastLook.start();
        Touch::waitFor([&] {
            if (!white && lastLook.elapsed() >= 100) {
                lastLook.restart();
                white = showsWhitePage(web);
            }
            return white;
        }, 20000);
    }

    // Whether a white stretch crosses the middle of what the web view shows.
    static bool showsWhitePage(WebView *web)
    {
        // Samples the single pixel row at half height and wants more than half of it pure white:
        // at a width of 320 that takes at least 161 pixels. Scattered white letters or icons are
        // therefore not enough, and an image of no width gives false.
        const QImage shown = web->grab().toImage();
        const int y = shown.height() / 2;
        int white = 0;
        for (int x = 0; x < shown.width(); ++x)
            white += shown.pixelColor(x, y) == Qt::white ? 1 : 0;
        return white > shown.width() / 2;
    }

    // Hands the sheet back once it is fully on screen, since its segments are tapped right away.
    // The condition is tested again after the wait because a timeout can leave a sheet that is
    // presented but still moving.
    static CustomAlertController *openFontSheet(BaseAnotherArticleViewController *article)
    {
        Touch::tap(article->toolBar()->setFontButton());
        CustomAlertController *sheet = nullptr;
        Touch::waitFor([&] {
            sheet = qobject_cast<CustomAlertController *>(article->presentedViewController());
            return sheet && sheet->isOnScreen();
        });
        return sheet && sheet->isOnScreen() ? sheet : nullptr;
    }

    // Taps the sheet's "关闭" and waits until it has gone.
    static bool closeFontSheet(BaseAnotherArticleViewController *article, QPointer<CustomAlertController> &sheet)
    {
        // The button is found by its title, and without it the function returns false with the
        // sheet untouched. After the tap the caller's pointer is cleared, even if the object
        // itself still lives, so that the next round of the loop opens a new sheet.
        const QList<Button *> buttons = ViewQuery::allOf<Button>(sheet->toolBar());
        const auto close = std::find_if(buttons.cbegin(), buttons.cend(),
                                        [](Button *button) { return button->titleForState(Button::State::Normal) == QStringLiteral("关闭"); });
        if (close == buttons.cend())
            return false;
        Touch::tap(*close);
        const bool gone = Touch::waitFor([&] { return !article->presentedViewController(); });
        sheet = nullptr;
        return gone;
    }
};

PORTAL_TEST(ReadJourneyTest)
#include "ReadJourneyTest.moc"
