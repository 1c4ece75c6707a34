/*
 * Runs the component catalogue as the application and takes one sample article through reading,
 * saving, commenting and viewing its pictures. Each step acts on the interface, waits until the
 * screen has settled in the expected state, then saves a picture. The steps build on one another:
 * the comments open from the reader, praising waits until the posting message has gone, and the
 * photo browser needs the reader back on top. Questions about the article's text, images and font
 * size go to the web page itself through PageScript, so they test what is rendered rather than
 * what the screen objects hold.
 */
#include "PageScript.h"
#include "JourneyAlbum.h"
#include "ShownMessages.h"
#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "reading/ArticleCommentCell.h"
#include "reading/CommentComposer.h"
#include "reading/ArticleCommentViewController.h"
#include "reading/BaseInfoPageLocalStorage.h"
#include "reading/BaseInfoPageViewController.h"
#include "reading/BasePhotoBrowserViewController.h"
#include "reading/FavouriteToggle.h"
#include "shell/CatalogueAppDelegate.h"
#include "shell/CatalogueRouter.h"
#include "shell/SlideUICollectionView.h"
#include "shell/SlideUIcollectonCell.h"
#include "util/JdbcDataSource.h"
#include "widgets/CustomAlertController.h"
#include "widgets/ToolBarView.h"
#include "widgets/TopView.h"
#include "platform/core/Application.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/FireworksButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuContentController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"

#include <QTest>

using namespace platform;

// A person in the component catalogue reads the sample article in the paged reader: its three
// styles, the large font, a favourite, the comments (one written and posted, one praised), back
// to the reader, and a picture of the page in the photo browser.
class CommentJourneyTest : public QObject
{
    Q_OBJECT

private slots:
    void commentFromTheReader()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        // The checks below count on starting without a stored article or favourite: one content
        // request in all, and a first tap on the collect button that adds.
        JdbcDataSource::resetForTests();
        JourneyAlbum album(QStringLiteral("comment"));
        CatalogueAppDelegate catalogue;
        // The application object is shared by the whole process, so it is reset before it gets
        // this test's delegate, and again at the end.
        Application &application = Application::sharedApplication();
        application.reset();
        application.setDelegate(&catalogue);
        QVERIFY(application.launch());
        DeviceWindow *window = catalogue.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        SideMenuController *root = catalogue.rootNavigation();
        QVERIFY(album.shoot(window, QStringLiteral("catalogue")));

        // 经典文章, tapped in the catalogue, then the other two styles.
        QVERIFY(tapCatalogueItem(catalogue, QStringLiteral("经典文章")));
        BaseInfoPageViewController *reader = waitForReader(catalogue);
        QVERIFY(reader);
        QVERIFY(album.shoot(window, QStringLiteral("reader-classic")));
        // Pairs each catalogue item with the name of its screenshot. These two are opened by a
        // direct call; the tap itself has been tried on the first item.
        for (const auto &[item, name] : {std::pair{"斗状文章", "reader-fighting"}, std::pair{"创意文章", "reader-creative"}}) {
            QVERIFY(catalogue.openItem(QString::fromUtf8(item)));
            BaseInfoPageViewController *styled = waitForReader(catalogue);
            QVERIFY(styled);
            QVERIFY(album.shoot(window, QString::fromLatin1(name)));
        }
        QVERIFY(catalogue.openItem(QStringLiteral("经典文章")));
        // Opening an item puts up a reader anew, so the pointer from the first opening is replaced
        // rather than used again.
        reader = waitForReader(catalogue);
        QVERIFY(reader);
        // Kept for the rest of the journey, which leaves this reader for the comments and returns
        // to it without opening the article again.
        BaseInfoArticalViewController *page = reader->currentPage();
        // The body came once and is the offline copy from then on.
        QCOMPARE(harness.portal().posted(contentPath).size(), 1);
        // The article has been opened four times by now, classic twice and the other styles once
        // each, with a single request for its body.
        QVERIFY(BaseInfoPageLocalStorage().infoText(QStringLiteral("101011")).has_value());

        // The font size 大.
        Touch::tap(reader->toolBar()->setFontButton());
        CustomAlertController *sheet = nullptr;
        // The sheet has to be on screen, not merely presented, before a tap can land on it. The
        // pointer is looked up afresh at each poll.
        QVERIFY(Touch::waitFor([&] {
            sheet = qobject_cast<CustomAlertController *>(reader->presentedViewController());
            return sheet && sheet->isOnScreen();
        }));
        auto *sizes = ViewQuery::first<SegmentedControl>(sheet->view());
        QVERIFY(sizes);
        // The sheet starts on segment 1, so choosing segment 2 is a real change and not a tap on
        // the current size.
        QCOMPARE(sizes->selectedSegmentIndex(), 1);
        Touch::tap(sizes, sizes->segmentFrame(2).center().toPoint());
        QVERIFY(album.shoot(window, QStringLiteral("font-sheet-large")));
        // The page is questioned only after the sheet has gone.
        QVERIFY(closeSheet(reader, sheet));
        // Asks the page for its computed style, which proves that the choice reached the rendered
        // text.
        QVERIFY(PageScript::answers(page->webView(), fontSize, [](const QString &size) { return size == QLatin1String("17px"); }));
        // The new size must not cost the page its content, so the text and the pictures are
        // checked again.
        QVERIFY(PageScript::answers(page->webView(), bodyText, [](const QString &text) { return text.contains(bodyWords); }));
        QVERIFY(PageScript::answers(page->webView(), picturesIn, [](const QString &answer) { return answer == QLatin1String("true"); }));
        QVERIFY(album.shoot(window, QStringLiteral("reader-large")));

        // A favourite.
        Touch::tap(reader->toolBar()->collectButton());
        // Showing, not faded in: on a busy machine the fade-in may end only as the message goes.
        QVERIFY(ShownMessages::waitFor(reader->view(), QStringLiteral("添加收藏"), ShownMessages::Phase::Showing, 30000));
        QVERIFY(FavouriteToggle::isSaved(CatalogueRouter::sampleArticle()));
        QVERIFY(album.shoot(window, QStringLiteral("favourite-added")));

        // The comments of the article.
        Touch::tap(reader->toolBar()->commentButton());
        ArticleCommentViewController *comments = nullptr;
        // An x of 0 means that the screen has finished sliding in; a tap during the slide could
        // miss its button. At least two comments must have arrived as well.
        QVERIFY(Touch::waitFor([&] {
            comments = qobject_cast<ArticleCommentViewController *>(root->topViewController());
            return comments && comments->isOnScreen() && comments->view()->geometry().x() == 0 && comments->commentData().size() >= 2;
        }, 10000));
        QCOMPARE(comments->titleid(), QStringLiteral("101011"));
        QCOMPARE(comments->ctype(), QStringLiteral("1"));
        QVERIFY(album.shoot(window, QStringLiteral("comments")));

        // One written and posted.
        Touch::tap(comments->composer()->writeButton());
        // The panel rises until it rests on the keyboard: its top is the screen height less the
        // keyboard's and its own height. Exact equality holds once it has stopped there.
        QVERIFY(Touch::waitFor([&] { return comments->composer()->commentView()->frame().y() == Screen::height() - CommentComposer::keyboardHeight - CommentComposer::panelHeight; }));
        Touch::type(comments->composer()->commentTextView(), QStringLiteral("国土绿化关系每个人，期待更多好消息。"));
        QVERIFY(album.shoot(window, QStringLiteral("comment-written")));
        Touch::tap(comments->composer()->submitButton());
        // Nobody signs in in the catalogue run: a guest's comment waits for review.
        QVERIFY(ShownMessages::waitFor(comments->view(), QStringLiteral("评论成功,待审核"), ShownMessages::Phase::Showing, 30000));
        // After posting, the panel's top lies at the screen's bottom edge, so the panel is fully
        // out of view.
        QVERIFY(Touch::waitFor([&] { return comments->composer()->commentView()->frame().y() == Screen::height(); }));
        QVERIFY(album.shoot(window, QStringLiteral("comment-posted")));
        // One tap must send one comment, not two.
        QCOMPARE(harness.portal().posted(QStringLiteral("/app/interfaces/commentadd.do")).size(), 1);

        // One praised.
        QVERIFY(Touch::waitFor([&] { return noMessageOver(comments); }, 10000));
        // The first comment's cell is taken only now, after the message about the posted comment
        // has faded, so that "赞+1" below is the next message to appear.
        auto *cell = qobject_cast<ArticleCommentCell *>(comments->commentListTableView()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
        QVERIFY(cell);
        // Read before the tap, because the same label shows the new number afterwards.
        const int praisesBefore = cell->goodNumberLable()->text().toInt();
        Touch::tap(cell->fireWorkButton());
        QVERIFY(ShownMessages::waitFor(comments->view(), QStringLiteral("赞+1"), ShownMessages::Phase::Showing, 30000));
        QCOMPARE(cell->goodNumberLable()->text().toInt(), praisesBefore + 1);
        QVERIFY(album.shoot(window, QStringLiteral("comment-praised")));

        // Back to the reader.
        Touch::tap(comments->navigationBar()->leftButton());
        // The comments were pushed over the catalogue's container, so being back means that the
        // container is on top again and the reader inside it is showing.
        QVERIFY(Touch::waitFor([&] { return root->topViewController() == catalogue.container() && reader->isOnScreen(); }));
        QVERIFY(PageScript::answers(page->webView(), bodyText, [](const QString &text) { return text.contains(bodyWords); }));
        QVERIFY(album.shoot(window, QStringLiteral("back-to-the-reader")));

        // A finger on the page's first picture opens the photo browser.
        PageScript::evaluate(page->webView(), QStringLiteral("document.images[0].scrollIntoView({block: 'center'})"));
        // The box is relative to the visible part of the page, so it must be measured after the
        // scroll. The script answers with the centre as "x,y": left 10, width 300, top 100 and
        // height 200 give "160,200", which is split into the two numbers for the tap.
        const QStringList box = PageScript::evaluate(page->webView(), QStringLiteral(
            "(function(){var r=document.images[0].getBoundingClientRect();return (r.left+r.width/2)+','+(r.top+r.height/2);})()")).split(QLatin1Char(','));
        QCOMPARE(box.size(), 2);
        Touch::tap(page->webView(), QPointF(box.at(0).toDouble(), box.at(1).toDouble()).toPoint());
        BasePhotoBrowserViewController *browser = nullptr;
        // Waits for the first picture to load in the browser, not just for the browser to open.
        QVERIFY(Touch::waitFor([&] {
            browser = qobject_cast<BasePhotoBrowserViewController *>(root->presentedViewController());
            return browser && browser->isOnScreen() && browser->browser()->isPageLoaded(0);
        }, 10000));
        QCOMPARE(browser->dataList().size(), 2);
        // The entries carry the article's title, which ties the browser to the page it was opened
        // from.
        QCOMPARE(browser->dataList().first().strTitle, CatalogueRouter::sampleArticle().strInfoTitle);
        QVERIFY(album.shoot(window, QStringLiteral("photo-browser")));
        Touch::tap(browser->navigationBar()->leftButton());
        QVERIFY(Touch::waitFor([&] { return !root->presentedViewController(); }));
        // The application was given a pointer to the local catalogue, so it is reset while that
        // still exists.
        application.reset();
    }

private:
    static inline const QString contentPath = QStringLiteral("/app/interfaces/infocontent.do");
    static inline const QString bodyWords = QStringLiteral("年度国土绿化状况公报");
    // The page may be asked before it has a body; the empty answer then simply fails the text
    // check.
    static inline const QString bodyText = QStringLiteral("document.body ? document.body.innerText : ''");
    static inline const QString fontSize = QStringLiteral("getComputedStyle(document.body).fontSize");
    // True once loading has ended for every image, and also for a page without images, so it says
    // something only together with a check of the text.
    static inline const QString picturesIn = QStringLiteral("Array.prototype.every.call(document.images, function (i) { return i.complete; })");

    // Scrolls the catalogue to the item and taps it as a person would.
    static bool tapCatalogueItem(CatalogueAppDelegate &catalogue, const QString &item)
    {
        // Gives null when the container is showing something other than the item grid, such as an
        // open reader, and the function then returns false.
        auto *grid = qobject_cast<SlideUICollectionView *>(catalogue.container()->contentViewController());
        const std::optional<IndexPath> indexPath = SlideUICollectionView::indexPathOfItem(item);
        if (!grid || !indexPath)
            return false;
        CollectionView *view = grid->picCollectionView();
        const double top = view->collectionViewLayout()->frameForItem(*indexPath).top();
        // Brings the item's top to the top of the view, but never past the end of the content: an
        // item at 900 with a largest offset of 700 scrolls to 700 and shows further down.
        view->setContentOffset(QPointF(0, qMin(view->maximumContentOffset().y(), top)));
        SlideUIcollectonCell *cell = nullptr;
        // The cell is found by the name it shows, among the cells on screen, and these may appear
        // only some time after the scroll. The wait's own result is not needed, because cell stays
        // null if it runs out.
        Touch::waitFor([&] {
            for (CollectionViewCell *shown : view->visibleCells()) {
                auto *named = static_cast<SlideUIcollectonCell *>(shown);
                if (named->nameLable()->text() == item)
                    cell = named;
            }
            return cell != nullptr;
        });
        if (!cell)
            return false;
        // A point inside the cell's own area, 30 points in from its top left corner.
        Touch::tap(cell, QPoint(30, 30));
        return true;
    }

    // The reader in the catalogue's container once its page shows the sample's body, its
    // pictures in and the spinner gone.
    static BaseInfoPageViewController *waitForReader(CatalogueAppDelegate &catalogue)
    {
        BaseInfoPageViewController *reader = nullptr;
        // The limit is a longer one, because the first page shown also has to wait for the web
        // engine to start.
        const bool shown = Touch::waitFor([&] {
            auto *navigation = qobject_cast<NavigationController *>(catalogue.container()->contentViewController());
            reader = navigation ? qobject_cast<BaseInfoPageViewController *>(navigation->topViewController()) : nullptr;
            // The tests run from left to right, so currentPage() is not used until the reader is
            // known to be there and to have a page.
            return reader && reader->isOnScreen() && reader->currentPage() && reader->currentPage()->hasLoadedOnce()
                && !reader->currentPage()->overlay()->isVisible();
        }, Patience::coldEngineMilliseconds);
        if (!shown)
            return nullptr;
        WebView *web = reader->currentPage()->webView();
        // Both phrases have to be in the text before the images are asked about, since a page that
        // is still empty would pass the image check.
        const bool read = PageScript::answers(web, bodyText, [](const QString &text) { return text.contains(bodyWords) && text.contains(QStringLiteral("公报显示")); })
            && PageScript::answers(web, picturesIn, [](const QString &answer) { return answer == QLatin1String("true"); });
        return read ? reader : nullptr;
    }

    static bool closeSheet(BaseInfoPageViewController *reader, CustomAlertController *sheet)
    {
        // The close button is recognised by its title among the buttons of the sheet's toolbar. If
        // none carries it, nothing is tapped and the result is false.
        const QList<Button *> buttons = ViewQuery::allOf<Button>(sheet->toolBar());
        const auto close = std::find_if(buttons.cbegin(), buttons.cend(),
                                        [](Button *button) { return button->titleForState(Button::State::Normal) == QStringLiteral("关闭"); });
        if (close == buttons.cend())
            return false;
        Touch::tap(*close);
        // The sheet must be gone before the caller goes on, or the next tap could land on it
        // instead of the reader.
        return Touch::waitFor([&] { return !reader->presentedViewController(); });
    }

    // Whether every message over the comments (not their loading overlay) has faded out.
    static bool noMessageOver(ArticleCommentViewController *screen)
    {
        const QList<ProgressHud *> huds = ProgressHud::allHudsForView(screen->view());
        // Message views that still exist but are hidden do not count, and a screen without any
        // gives true.
        return std::none_of(huds.cbegin(), huds.cend(), [screen](ProgressHud *hud) { return hud != screen->HUD() && hud->isVisible(); });
    }
};

PORTAL_TEST(CommentJourneyTest)
#include "CommentJourneyTest.moc"
