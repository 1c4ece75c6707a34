#include "ListScreenStage.h"
#include "PageScript.h"
#include "ShownMessages.h"
#include "TestRegistry.h"

#include "columns/BaseTableDemoViewController.h"
#include "columns/BaseInfoTableViewController.h"
#include "scaffold/OpenerMarkers.h"
#include "columns/TitleDao.h"
#include "reading/BaseAnotherArticleViewController.h"
#include "reading/BaseInfoPageLocalStorage.h"
#include "reading/BasePhotoBrowserViewController.h"
#include "reading/BaseWebViewViewController.h"
#include "reading/FavouriteToggle.h"
#include "reading/FileContentViewController.h"
#include "shell/ReadingScreens.h"

#include "widgets/CustomAlertController.h"
#include "widgets/ToolBarView.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/WebView.h"

#include <QTest>

using namespace platform;

namespace {

const QString contentPath = QStringLiteral("/app/interfaces/infocontent.do");
const QString storedText = QStringLiteral("离线保存的正文");
const QString fetchedText = QStringLiteral("服务器的新正文");
const QString storedBody = QStringLiteral("<p>%1</p>").arg(storedText);
const QString fetchedBody = QStringLiteral("<p>%1</p>").arg(fetchedText);

TitleEntity article(const QString &id = QStringLiteral("5101"))
{
    TitleEntity record;
    record.strInfoId = id;
    record.strInfoTitle = QStringLiteral("示例文章标题");
    record.strInfoSubtext = QStringLiteral("示例摘要");
    record.strInfoTime = QStringLiteral("1262304000000");
    record.strSource = QStringLiteral("示例来源");
    record.infoType = QStringLiteral("1");
    record.strInfoResourceId = QStringLiteral("11");
    return record;
}

// What the page shows: "full" with separator and footer, "short" without, then its text.
QString pageShown(WebView *web)
{
    return PageScript::evaluate(
        web, QStringLiteral("(document.getElementsByTagName('hr').length ? 'full' : 'short') + '|' + document.body.innerText"));
}

} // namespace

// The article screen: the page it composes from the portal's body or the offline copy, what it
// writes back, and its toolbar.
class ArticleScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_stage = std::make_unique<ListScreenStage>();
        QVERIFY(m_stage->ready());
        ReadingScreens::handTo(m_stage->makers);
        m_reply = QVariantMap{{"titlecontent", fetchedBody},
                              {"url", m_stage->harness.portalUrl() + "/source/5101.html"},
                              {"downurl", m_stage->harness.portalUrl() + "/share/5101.html"}};
        m_stage->harness.portal().addRoute(contentPath, [this](const PostedRequest &) { return RouteReply::json(m_reply); });
    }

    void cleanup() { m_stage.reset(); }

    void pageFollowsReplyAndCopy_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<bool>("withoutBody");
        QTest::addColumn<bool>("copyStored");
        QTest::addColumn<QString>("isFrom");
        QTest::addColumn<QString>("shown"); // "full" or "short" and the body's text; "" when no page shows
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("copyAfter");
        QTest::addColumn<bool>("fetches");

        const QString full = QStringLiteral("full|");
        const QString brief = QStringLiteral("short|");
        const QString fault = QStringLiteral("网络异常");
        QTest::newRow("reply, no copy: stored") << "" << false << false << "" << full + fetchedText << "" << fetchedBody << true;
        QTest::newRow("reply replaces the copy") << "" << false << true << "" << full + fetchedText << "" << fetchedBody << true;
        QTest::newRow("broken reply, copy: short page") << "brokenJson" << false << true << "" << brief + storedText << fault << storedBody << true;
        QTest::newRow("broken reply, no copy") << "brokenJson" << false << false << "" << "" << fault << "<none>" << true;
        QTest::newRow("dropped, copy: full page") << "drop" << false << true << "" << full + storedText << fault << storedBody << true;
        QTest::newRow("dropped, no copy") << "drop" << false << false << "" << "" << fault << "<none>" << true;
        QTest::newRow("server error page, copy") << "http500" << false << true << "" << full + storedText << fault << storedBody << true;
        QTest::newRow("errorCode keeps the copy") << "errorCode" << false << true << "" << full + storedText << fault << storedBody << true;
        QTest::newRow("reply without a body keeps the copy") << "" << true << true << "" << full + storedText << fault << storedBody << true;
        QTest::newRow("micro-blog, copy: short page, no request")
            << "" << false << true << OpenerMarkers::microBlog << brief + storedText << "" << storedBody << false;
        QTest::newRow("micro-blog, no copy") << "" << false << false << OpenerMarkers::microBlog << "" << "无数据" << "<none>" << false;
    }

    void pageFollowsReplyAndCopy()
    {
        QFETCH(QString, behaviour);
        QFETCH(bool, withoutBody);
        QFETCH(bool, copyStored);
        QFETCH(QString, isFrom);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QFETCH(QString, copyAfter);
        QFETCH(bool, fetches);

        if (copyStored)
            QVERIFY(BaseInfoPageLocalStorage().saveInfoText(storedBody, QStringLiteral("5101")));
        if (withoutBody)
            m_reply.remove(QStringLiteral("titlecontent"));
        m_stage->harness.portal().setBehaviour(contentPath, RouteBehaviour::fromName(behaviour));

        auto *screen = new BaseAnotherArticleViewController(article(), contentPath, {}, 0);
        screen->setIsFrom(isFrom);
        m_stage->push(screen);

        if (!message.isEmpty())
            QVERIFY(ShownMessages::waitFor(screen->view(), message));
        if (shown.isEmpty()) {
            QTest::qWait(300);
            QVERIFY(!screen->hasLoadedOnce());
        } else {
            QVERIFY(PageScript::waitForFirstLoad(screen));
            const QString page = pageShown(screen->webView());
            const QStringList expected = shown.split(QLatin1Char('|'));
            QVERIFY2(page.startsWith(expected.first() + QLatin1Char('|')) && page.contains(expected.last()), qPrintable(page));
        }
        QCOMPARE(BaseInfoPageLocalStorage().infoText(QStringLiteral("5101")).value_or(QStringLiteral("<none>")), copyAfter);
        // A dropped connection is asked again by the network stack: only whether it went counts.
        QCOMPARE(!m_stage->harness.portal().posted(contentPath).isEmpty(), fetches);
    }

    // Only non-empty addresses reach TITLE; share and source page fall back to TITLE.
    void addressesGoToTitleAndBack()
    {
        TitleEntity row = article();
        row.originalurl = QStringLiteral("http://portal.test/source/old.html");
        row.downurl = QStringLiteral("http://portal.test/share/old.html");
        QVERIFY(TitleDao().doInsert(row));
        QVERIFY(TitleDao().doUpdateOfArticle(row));
        m_reply[QStringLiteral("url")] = QString();
        m_reply[QStringLiteral("downurl")] = QStringLiteral("http://portal.test/share/new.html");

        auto *screen = new BaseAnotherArticleViewController(article(), contentPath, {}, 0);
        SideMenuController *root = m_stage->push(screen);
        QVERIFY(PageScript::waitForFirstLoad(screen));
        const QList<TitleEntity> stored = TitleDao().findUrl(article());
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().downurl, QStringLiteral("http://portal.test/share/new.html"));
        QCOMPARE(stored.first().originalurl, QStringLiteral("http://portal.test/source/old.html"));

        Touch::tap(screen->toolBar()->originButton());
        QTRY_COMPARE(root->viewControllers().size(), 3);
        auto *page = qobject_cast<BaseWebViewViewController *>(root->topViewController());
        QVERIFY(page);
        QCOMPARE(page->urlString(), QStringLiteral("http://portal.test/source/old.html"));
        QCOMPARE(page->titleName(), std::nullopt);
    }

    void shareFallsBackToTitle()
    {
        TitleEntity row = article();
        row.downurl = QStringLiteral("http://portal.test/share/kept.html");
        QVERIFY(TitleDao().doInsert(row));
        QVERIFY(TitleDao().doUpdateOfArticle(row));
        m_stage->harness.portal().setBehaviour(contentPath, RouteBehaviour::fromName(QStringLiteral("drop")));

        auto *screen = new BaseAnotherArticleViewController(article(), contentPath, {}, 0);
        m_stage->push(screen);
        QVERIFY(ShownMessages::waitFor(screen->view(), QStringLiteral("网络异常")));
        QCOMPARE(screen->shareUrl(), std::nullopt);
        Touch::tap(screen->toolBar()->shareButton());
        QCOMPARE(screen->shareUrl(), QStringLiteral("http://portal.test/share/kept.html"));
        QVERIFY(ViewQuery::byText(m_stage->window.get(), QStringLiteral("内容分享")));
    }

    // A row opened from the list is marked read once, by the list; a banner's article is not.
    void readMarkGoesToAnsweringOpenerOnce()
    {
        m_stage->items = [](const PostedRequest &) {
            return QVariantList{ListScreenStage::item("5101", 1, QStringLiteral("第一篇文章"), "2", {}, "1"),
                                ListScreenStage::item("5102", 2, QStringLiteral("第二篇文章"), "2", {}, "1")};
        };
        auto *list = new BaseTableDemoViewController(m_stage->makers);
        list->setResourceId(QStringLiteral("11"));
        auto *root = new SideMenuController(list);
        m_stage->window->setRootViewController(root);
        QTRY_COMPARE(list->infoTable()->tableDataList().size(), 2);

        const auto isRead = [](const QString &id) {
            TitleEntity filter;
            filter.strInfoId = id;
            const QList<TitleEntity> rows = TitleDao().findTitles(filter);
            return !rows.isEmpty() && rows.first().strInfoIsRead == QStringLiteral("YES");
        };
        list->infoTable()->BannerPicTap(list->infoTable()->tableDataList(), 1);
        QTRY_COMPARE(root->viewControllers().size(), 2);
        auto *fromBanner = qobject_cast<BaseAnotherArticleViewController *>(root->topViewController());
        QVERIFY(fromBanner);
        QCOMPARE(fromBanner->indexOfPage(), 1);
        QVERIFY(!isRead(QStringLiteral("5102")));
        root->popViewController(false);

        TableView *table = list->infoTable()->tableView();
        Touch::tap(table, table->rectForRowAtIndexPath(IndexPath::forRow(0, 0)).center().toPoint());
        QTRY_COMPARE(root->viewControllers().size(), 2);
        QVERIFY(qobject_cast<BaseAnotherArticleViewController *>(root->topViewController()));
        QVERIFY(isRead(QStringLiteral("5101")));
        QVERIFY(!isRead(QStringLiteral("5102")));
        QCOMPARE(list->infoTable()->tableDataList().at(0).strInfoIsRead, QStringLiteral("YES"));
    }

    void fontChoiceRecomposesAndRefetches()
    {
        auto *screen = new BaseAnotherArticleViewController(article(), contentPath, {}, 0);
        m_stage->push(screen);
        QVERIFY(PageScript::waitForFirstLoad(screen));
        QCOMPARE(PageScript::evaluate(screen->webView(), "getComputedStyle(document.body).fontSize"), QStringLiteral("16px"));

        Touch::tap(screen->toolBar()->setFontButton());
        SegmentedControl *sizes = nullptr;
        QTRY_VERIFY((sizes = ViewQuery::first<SegmentedControl>(m_stage->window.get())));
        QCOMPARE(sizes->selectedSegmentIndex(), 1);
        sizes->setSelectedSegmentIndex(2);
        emit sizes->valueChanged(2);

        QCOMPARE(BaseInfoPageLocalStorage().getFontSize().toInt(), 3);
        QCOMPARE(screen->fontDelta(), 3);
        QTRY_COMPARE(m_stage->harness.portal().posted(contentPath).size(), 2);
        QTRY_COMPARE(PageScript::evaluate(screen->webView(), "getComputedStyle(document.body).fontSize"), QStringLiteral("17px"));
    }

    void favouriteTogglesWithMessages()
    {
        auto *screen = new BaseAnotherArticleViewController(article(), contentPath, {}, 0);
        m_stage->push(screen);
        QVERIFY(PageScript::waitForFirstLoad(screen));
        Touch::tap(screen->toolBar()->collectButton());
        QVERIFY(ShownMessages::waitFor(screen->view(), QStringLiteral("添加收藏")));
        QVERIFY(FavouriteToggle::isSaved(article()));
        Touch::tap(screen->toolBar()->collectButton());
        QVERIFY(ShownMessages::waitFor(screen->view(), QStringLiteral("取消收藏")));
        QVERIFY(!FavouriteToggle::isSaved(article()));
    }

    // http links open the preview, titled by their ending; others load in the page.
    void linksOpenThePreview_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<QString>("preview"); // "" when the page follows the link itself

        QTest::newRow("pdf in capitals") << "http://portal.test/files/guide.PDF" << "附件预览";
        QTest::newRow("doc") << "http://portal.test/files/form.doc" << "附件预览";
        QTest::newRow("mixed-case pdf") << "http://portal.test/files/guide.Pdf" << "外部链接";
        QTest::newRow("docx") << "http://portal.test/files/form.docx" << "外部链接";
        QTest::newRow("html") << "http://portal.test/pages/about.html" << "外部链接";
        QTest::newRow("https inline") << "https://portal.test/pages/about.html" << "";
    }

    void linksOpenThePreview()
    {
        QFETCH(QString, href);
        QFETCH(QString, preview);
        m_reply[QStringLiteral("titlecontent")] = QStringLiteral("<a id='link' href='%1'>链接</a>").arg(href);

        auto *screen = new BaseAnotherArticleViewController(article(), contentPath, {}, 0);
        SideMenuController *root = m_stage->push(screen);
        QVERIFY(PageScript::waitForFirstLoad(screen));
        PageScript::evaluate(screen->webView(), QStringLiteral("document.getElementById('link').click()"));
        if (preview.isEmpty()) {
            QTest::qWait(300);
            QCOMPARE(root->topViewController(), screen);
            return;
        }
        QTRY_COMPARE(root->viewControllers().size(), 3);
        auto *opened = qobject_cast<FileContentViewController *>(root->topViewController());
        QVERIFY(opened);
        QCOMPARE(opened->fromurl(), href);
        QCOMPARE(opened->titiLable(), preview);
        QVERIFY(pageShown(screen->webView()).contains(QStringLiteral("链接")));
    }

    // Two pictures with one address: a tap on the second opens the browser, presented over the
    // root navigation, at the first's place; a tap on text opens nothing.
    void pictureTapFindsFirstPlaceOfItsAddress()
    {
        const QString picture = m_stage->pictureUrl(QStringLiteral("a.png"));
        m_reply[QStringLiteral("titlecontent")] =
            QStringLiteral("<img src='%1' width='60' height='60'><img src='%2' width='60' height='60'><img src='%1' width='60' height='60'><p>正文</p>")
                .arg(picture, m_stage->pictureUrl(QStringLiteral("b.png")));
        auto *screen = new BaseAnotherArticleViewController(article(), contentPath, {}, 0);
        SideMenuController *root = m_stage->push(screen);
        QVERIFY(PageScript::waitForFirstLoad(screen));

        const QStringList box = PageScript::evaluate(screen->webView(), QStringLiteral(
            "(function(){var r=document.getElementsByTagName('img')[2].getBoundingClientRect();return (r.left+r.width/2)+','+(r.top+r.height/2);})()")).split(QLatin1Char(','));
        QCOMPARE(box.size(), 2);
        screen->imageTapped(QPointF(box.at(0).toDouble(), box.at(1).toDouble()));
        QTRY_VERIFY(root->presentedViewController());
        auto *browser = qobject_cast<BasePhotoBrowserViewController *>(root->presentedViewController());
        QVERIFY(browser);
        QCOMPARE(browser->index(), 0);
        QCOMPARE(browser->isFrom(), OpenerMarkers::photoBrowser);
        QVERIFY(!browser->titleEntity());
        const QList<PhotoEntity> pictures = browser->dataList();
        QCOMPARE(pictures.size(), 3);
        QCOMPARE(pictures.at(2).strUrl, picture);
        QCOMPARE(pictures.at(2).strTitle, QStringLiteral("示例文章标题"));
        root->dismissViewController(false);
        QTRY_VERIFY(!root->presentedViewController());

        screen->imageTapped(QPointF(250, 400));
        QTest::qWait(300);
        QVERIFY(!root->presentedViewController());
    }

private:
    std::unique_ptr<ListScreenStage> m_stage;
    QVariantMap m_reply;
};

PORTAL_TEST(ArticleScreenTest)
#include "ArticleScreenTest.moc"
