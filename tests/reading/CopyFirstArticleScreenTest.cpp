/*
 * Runs two article screens that share the base CopyFirstArticleViewController through the same
 * tables. Each test prepares the stored copy, the portal's reply or a setting first, then makes
 * the screen and pushes it, because the push sets the loading off. The portal harness answers the
 * content address from m_reply, and the outcome is read by running scripts in the web view.
 * Loading is asynchronous, so expected changes are polled for, while the absence of a change is
 * checked after a fixed wait.
 */
#include "ListScreenStage.h"
#include "PageScript.h"
#include "ShownMessages.h"
#include "TestRegistry.h"

#include "scaffold/OpenerMarkers.h"
#include "reading/BaseInfoArticalViewController.h"
#include "reading/BaseInfoPageLocalStorage.h"
#include "reading/BasePhotoBrowserViewController.h"
#include "reading/BaseWebViewViewController.h"
#include "reading/CollectionArticleViewController.h"

#include "platform/core/Settings.h"
#include "platform/ui/WebView.h"

#include <QTest>

using namespace platform;

namespace {

const QString copyFirstContentPath = QStringLiteral("/app/interfaces/infocontent.do");
// None of these three texts contains another, so finding one in the page tells whether the body
// came from the list record, the stored copy or the portal.
const QString copyFirstSubText = QStringLiteral("列表里的摘要");
const QString copyFirstStored = QStringLiteral("离线保存的正文");
const QString copyFirstFetched = QStringLiteral("服务器的正文");
const QString copyFirstTitle = QStringLiteral("收藏与翻页的文章标题");

// The id 7301 is also the key of the stored copy and the titleid expected in the portal's
// requests.
TitleEntity copyFirstArticle()
{
    TitleEntity record;
    record.strInfoId = QStringLiteral("7301");
    record.strInfoTitle = copyFirstTitle;
    record.strInfoSubtext = copyFirstSubText;
    record.strInfoTime = QStringLiteral("1262304000000");
    record.strSource = QStringLiteral("示例来源");
    record.infoType = QStringLiteral("1");
    record.strInfoResourceId = QStringLiteral("12");
    return record;
}

// Gives an empty text while the document has no body yet, so it can be polled during loading
// without a script error.
QString copyFirstText(WebView *web)
{
    return PageScript::evaluate(web, QStringLiteral("document.body ? document.body.innerText : ''"));
}

} // namespace

// The pages that trust their offline copy: the favourites' article screen and the paged
// reader's page, side by side in every table. What body they choose, what a reply changes, the
// links they refuse and the pictures they open.
class CopyFirstArticleScreenTest : public QObject
{
    Q_OBJECT

    CopyFirstArticleViewController *make(const QString &variant, const std::optional<QString> &url)
    {
        // Any variant name other than "collection" makes the reader's page, so the tables must
        // spell that one exactly. An empty url means the article has no content address.
        if (variant == QLatin1String("collection"))
            return new CollectionArticleViewController(copyFirstArticle(), url);
        return new BaseInfoArticalViewController(0, copyFirstArticle(), 1, url);
    }

    // Calls rows once for each variant, so a table states its cases a single time. The names are
    // string literals and stay valid for as long as Qt Test needs them.
    static void bothVariants(const std::function<void(const char *variant)> &rows)
    {
        for (const char *variant : {"collection", "reader page"})
            rows(variant);
    }

    // Its path differs from the content route, so a request counted on that route shows that the
    // screen did not simply post to the address it was given.
    QString givenUrl() const { return m_stage->harness.portalUrl() + QStringLiteral("/Interface/art/article.jsp"); }

private slots:
    void init()
    {
        m_stage = std::make_unique<ListScreenStage>();
        QVERIFY(m_stage->ready());
        // The ordinary reply, with a body and a source page. It is set anew for each row, so
        // changes made by one test don't reach the next.
        m_reply = QVariantMap{{"titlecontent", QStringLiteral("<p>%1</p>").arg(copyFirstFetched)},
                              {"url", m_stage->harness.portalUrl() + "/articles/source/7301.html"}};
        // The handler reads m_reply when a request arrives, not when the route is added. A test
        // can therefore still change the reply after init(), as long as it does so before pushing
        // the screen.
        m_stage->harness.portal().addRoute(copyFirstContentPath, [this](const PostedRequest &) { return RouteReply::json(m_reply); });
    }

    void cleanup() { m_stage.reset(); }

    // No content address: the sub-text; a stored copy: the copy; otherwise the page without body
    // at once and the body the portal answers, kept as the copy. Only a text body is kept.
    void bodyChoice_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("withUrl");
        QTest::addColumn<QString>("copy");      // "" when none is stored
        QTest::addColumn<QString>("behaviour"); // of the content route; "noText", "urlNoText" a reply whose body or
                                                // source page is no text, which is refused whole
        QTest::addColumn<QString>("shown");     // the body's text; "" for the page without body
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("fetches");
        QTest::addColumn<QString>("copyAfter");

        const QString stored = QStringLiteral("<p>%1</p>").arg(copyFirstStored);
        // Copies are stored with their markup, so copyAfter holds the whole paragraph, while shown
        // holds only the text visible in the page.
        const QString fetched = QStringLiteral("<p>%1</p>").arg(copyFirstFetched);
        bothVariants([&](const char *v) {
            QTest::addRow("%s: no url, the sub-text", v) << v << false << "" << "" << copyFirstSubText << "" << false << "<none>";
            // The content address decides before the copy does: without one the stored copy is
            // neither shown nor altered.
            QTest::addRow("%s: no url, a copy stays unread", v) << v << false << stored << "" << copyFirstSubText << "" << false << stored;
            QTest::addRow("%s: a copy, no request", v) << v << true << stored << "" << copyFirstStored << "" << false << stored;
            // A copy of nothing but white space counts as none, so the portal is asked and its
            // body replaces the blank one.
            QTest::addRow("%s: a blank copy is none", v) << v << true << " \n " << "" << copyFirstFetched << "" << true << fetched;
            QTest::addRow("%s: fetched and kept", v) << v << true << "" << "" << copyFirstFetched << "" << true << fetched;
            // Of the failing rows only the dropped connection shows a message. The others leave
            // the page without body and say nothing, and none of them stores a copy.
            QTest::addRow("%s: failure", v) << v << true << "" << "drop" << "" << "请求超时" << true << "<none>";
            QTest::addRow("%s: errorCode", v) << v << true << "" << "errorCode" << "" << "" << true << "<none>";
            QTest::addRow("%s: broken reply", v) << v << true << "" << "brokenJson" << "" << "" << true << "<none>";
            QTest::addRow("%s: a body that is no text", v) << v << true << "" << "noText" << "" << "" << true << "<none>";
            // The body in this reply is good text, yet it is neither shown nor kept, because the
            // url beside it is not text.
            QTest::addRow("%s: a source page that is no text", v) << v << true << "" << "urlNoText" << "" << "" << true << "<none>";
        });
    }

    void bodyChoice()
    {
        QFETCH(QString, variant);
        QFETCH(bool, withUrl);
        QFETCH(QString, copy);
        QFETCH(QString, behaviour);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        QFETCH(bool, fetches);
        QFETCH(QString, copyAfter);

        // The copy must be in the store before the screen is made, as that is what decides whether
        // the portal is asked.
        if (!copy.isEmpty())
            QVERIFY(BaseInfoPageLocalStorage().saveInfoText(copy, QStringLiteral("7301")));
        // A boolean takes the place of the text, which leaves the reply valid JSON with a wrong
        // type. The other behaviours change how the route answers; rows with an empty name expect
        // the ordinary reply.
        if (behaviour == QLatin1String("noText"))
            m_reply[QStringLiteral("titlecontent")] = true;
        else if (behaviour == QLatin1String("urlNoText"))
            m_reply[QStringLiteral("url")] = false;
        else
            m_stage->harness.portal().setBehaviour(copyFirstContentPath, RouteBehaviour::fromName(behaviour));

        CopyFirstArticleViewController *screen = make(variant, withUrl ? std::optional(givenUrl()) : std::nullopt);
        m_stage->push(screen);
        if (!message.isEmpty())
            QVERIFY(ShownMessages::waitFor(screen->view(), message));
        QVERIFY(PageScript::waitForFirstLoad(screen));
        // The first load may be the page without body, shown before the portal has answered, so
        // the request is waited for separately.
        if (fetches)
            QTRY_VERIFY(!m_stage->harness.portal().posted(copyFirstContentPath).isEmpty());
        if (shown.isEmpty()) {
            // Whatever the reply, the page keeps its header without body.
            QTest::qWait(400);
            // The title proves that the page was composed at all; without that check an empty page
            // would pass for one without body.
            const QString text = copyFirstText(screen->webView());
            QVERIFY2(text.contains(copyFirstTitle) && !text.contains(copyFirstFetched) && !text.contains(copyFirstSubText), qPrintable(text));
        } else {
            QTRY_VERIFY(copyFirstText(screen->webView()).contains(shown));
            QVERIFY(copyFirstText(screen->webView()).contains(copyFirstTitle));
        }
        QCOMPARE(BaseInfoPageLocalStorage().infoText(QStringLiteral("7301")).value_or(QStringLiteral("<none>")), copyAfter);
        QCOMPARE(!m_stage->harness.portal().posted(copyFirstContentPath).isEmpty(), fetches);
        // The page's own address is never posted: the portal's content address is asked.
        for (const PostedRequest &request : m_stage->harness.portal().posted(copyFirstContentPath))
            QCOMPARE(request.field(QStringLiteral("titleid")), QStringLiteral("7301"));
    }

    // The source page changes only when a reply names one, and the content address never does:
    // a later font change still shows the body, never the sub-text.
    void sourcePageAndContentAddressStaySeparate_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QVariant>("replyUrl"); // invalid: no "url" in the reply
        QTest::addColumn<QString>("source");    // "given" or "reply"
        bothVariants([](const char *v) {
            // Qt Test calls the data function before init(), when there is no portal whose address
            // could be put in the table. The row carries the word REPLY, and the test builds the
            // real address from it.
            QTest::addRow("%s: the reply's source page", v) << v << QVariant(QStringLiteral("REPLY")) << "reply";
            QTest::addRow("%s: no url in the reply", v) << v << QVariant() << "given";
            QTest::addRow("%s: an empty url", v) << v << QVariant(QString()) << "given";
        });
    }

    void sourcePageAndContentAddressStaySeparate()
    {
        QFETCH(QString, variant);
        QFETCH(QVariant, replyUrl);
        QFETCH(QString, source);
        const QString replySource = m_stage->harness.portalUrl() + QStringLiteral("/articles/source/7301.html");
        // An invalid variant removes the key, while the variant holding an empty string is valid
        // and sends an empty url. Both must leave the source page as given.
        if (!replyUrl.isValid())
            m_reply.remove(QStringLiteral("url"));
        else
            m_reply[QStringLiteral("url")] = replyUrl == QVariant(QStringLiteral("REPLY")) ? QVariant(replySource) : replyUrl;

        CopyFirstArticleViewController *screen = make(variant, givenUrl());
        SideMenuController *root = m_stage->push(screen);
        QTRY_VERIFY(copyFirstText(screen->webView()).contains(copyFirstFetched));
        // url() is the content address and keeps the given value even when the reply names a
        // source page; only originalUrl() follows the reply.
        QCOMPARE(screen->url(), givenUrl());
        const QString expected = source == QLatin1String("reply") ? replySource : givenUrl();
        QCOMPARE(screen->originalUrl(), expected);

        // Composes the page again at 17px. If the reply had cleared the content address, this is
        // where the sub-text would take the place of the body.
        screen->setFontReload(3);
        QTRY_COMPARE(PageScript::evaluate(screen->webView(), QStringLiteral("document.body ? getComputedStyle(document.body).fontSize : ''")), QStringLiteral("17px"));
        const QString text = copyFirstText(screen->webView());
        QVERIFY2(text.contains(copyFirstFetched) && !text.contains(copyFirstSubText), qPrintable(text));
        // The font change reuses the body already fetched, so the count of requests stays at one.
        QCOMPARE(m_stage->harness.portal().posted(copyFirstContentPath).size(), 1);

        screen->lookAtTheOriginal();
        // The root's first controller, the article and the page with the original make three.
        QTRY_COMPARE(root->viewControllers().size(), 3);
        auto *page = qobject_cast<BaseWebViewViewController *>(root->topViewController());
        QVERIFY(page);
        QCOMPARE(page->urlString(), expected);
    }

    // Only the latest composition reaches the page: two quick font changes end at the second.
    void latestCompositionWins_data()
    {
        QTest::addColumn<QString>("variant");
        bothVariants([](const char *v) { QTest::newRow(v) << v; });
    }

    void latestCompositionWins()
    {
        QFETCH(QString, variant);
        // Without a content address the sub-text is the body and no request is made, so no late
        // reply can compose the page and disturb the two font changes.
        CopyFirstArticleViewController *screen = make(variant, std::nullopt);
        m_stage->push(screen);
        QVERIFY(PageScript::waitForFirstLoad(screen));
        screen->setFontReload(3);
        screen->setFontReload(1);
        QTRY_COMPARE(PageScript::evaluate(screen->webView(), QStringLiteral("document.body ? getComputedStyle(document.body).fontSize : ''")), QStringLiteral("15px"));
        // Reaching 15px once is not enough: a slower load of the first change could still turn the
        // page to 17px, so the size is read again after a pause.
        QTest::qWait(300);
        QCOMPARE(PageScript::evaluate(screen->webView(), QStringLiteral("document.body ? getComputedStyle(document.body).fontSize : ''")), QStringLiteral("15px"));
        QCOMPARE(screen->fontDelta(), 1);
    }

    // The search engine's home page, compared after percent-decoding, is refused; every other
    // link loads in the page, and nothing is pushed.
    void linksLoadInPlaceButTheSearchHome_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("searchHome"); // a path on the portal; "" for the default setting
        QTest::addColumn<QString>("href");       // a path on the portal
        QTest::addColumn<bool>("refused");
        bothVariants([](const char *v) {
            QTest::addRow("%s: the search home", v) << v << "/articles/files/notice.html" << "/articles/files/notice.html" << true;
            // The setting holds the query in plain characters and the link holds it escaped:
            // %E5%B1%B1%E6%B2%B3 is 山河 and %20 the space. They match only once both are decoded.
            QTest::addRow("%s: the search home, escaped", v)
                << v << "/articles/files/notice.html?q=山河 资源" << "/articles/files/notice.html?q=%E5%B1%B1%E6%B2%B3%20%E8%B5%84%E6%BA%90" << true;
            QTest::addRow("%s: another page", v) << v << "" << "/articles/files/notice.html?q=%E5%B1%B1%E6%B2%B3" << false;
            // The query takes part in the comparison, so the same path without it is another page
            // and loads.
            QTest::addRow("%s: a page beside the search home", v) << v << "/articles/files/notice.html?q=山" << "/articles/files/notice.html" << false;
        });
    }

    void linksLoadInPlaceButTheSearchHome()
    {
        QFETCH(QString, variant);
        QFETCH(QString, searchHome);
        QFETCH(QString, href);
        QFETCH(bool, refused);
        const QString portal = m_stage->harness.portalUrl();
        // Set before the screen is made. Rows with an empty searchHome leave the default setting
        // in force.
        if (!searchHome.isEmpty())
            Settings::instance().setCommandLineValue(QStringLiteral("search-engine-home-url"), portal + searchHome);
        // The id on the link lets the script below find and click it.
        m_reply[QStringLiteral("titlecontent")] = QStringLiteral("<a id='link' href='%1'>链接</a>").arg(portal + href);

        CopyFirstArticleViewController *screen = make(variant, givenUrl());
        SideMenuController *root = m_stage->push(screen);
        QTRY_VERIFY(copyFirstText(screen->webView()).contains(QStringLiteral("链接")));
        PageScript::evaluate(screen->webView(), QStringLiteral("document.getElementById('link').click()"));
        // A refused link gives nothing to wait for, so the article must still be there after half
        // a second. An allowed one is recognised by a heading of the linked page.
        if (refused) {
            QTest::qWait(500);
            QVERIFY(copyFirstText(screen->webView()).contains(copyFirstTitle));
        } else {
            QTRY_VERIFY(copyFirstText(screen->webView()).contains(QStringLiteral("一、适用范围")));
        }
        QCOMPARE(root->topViewController(), screen);
    }

    // A picture tap opens the page's pictures in the browser over the root navigation; the
    // reader's pages say they are an article's, the favourites' screen says nothing.
    void pictureTapOpensTheBrowser_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("isFrom");
        QTest::newRow("collection") << "collection" << "";
        QTest::newRow("reader page") << "reader page" << OpenerMarkers::photoBrowser;
    }

    void pictureTapOpensTheBrowser()
    {
        QFETCH(QString, variant);
        QFETCH(QString, isFrom);
        // Width and height are fixed in the markup, so each picture's box has its final size
        // before the image itself has loaded.
        m_reply[QStringLiteral("titlecontent")] =
            QStringLiteral("<p>正文</p><img src='%1' width='60' height='60'><img src='%2' width='60' height='60'>")
                .arg(m_stage->pictureUrl(QStringLiteral("a.png")), m_stage->pictureUrl(QStringLiteral("b.png")));
        CopyFirstArticleViewController *screen = make(variant, givenUrl());
        SideMenuController *root = m_stage->push(screen);
        QTRY_VERIFY(copyFirstText(screen->webView()).contains(QStringLiteral("正文")));
        QVERIFY(PageScript::waitForFirstLoad(screen));

        screen->imageTapped(QPointF(250, 400));
        // Works out the centre of the second picture in viewport coordinates; for a box 60 wide
        // that is its left edge plus 30. The script returns "x,y" as one text, and the size check
        // guards the two at() calls against an empty answer.
        const QStringList box = PageScript::evaluate(screen->webView(), QStringLiteral(
            "(function(){var r=document.getElementsByTagName('img')[1].getBoundingClientRect();return (r.left+r.width/2)+','+(r.top+r.height/2);})()")).split(QLatin1Char(','));
        QCOMPARE(box.size(), 2);
        screen->imageTapped(QPointF(box.at(0).toDouble(), box.at(1).toDouble()));
        // The browser is presented over the navigation and not pushed, so it is looked for there
        // and not at the top of the stack.
        QTRY_VERIFY(root->presentedViewController());
        auto *browser = qobject_cast<BasePhotoBrowserViewController *>(root->presentedViewController());
        QVERIFY(browser);
        // The index counts from 0, so the second picture in the page is 1. The list holds both
        // pictures, not just the tapped one.
        QCOMPARE(browser->index(), 1);
        QCOMPARE(browser->isFrom(), isFrom);
        QCOMPARE(browser->dataList().size(), 2);
        QCOMPARE(browser->dataList().at(1).strUrl, m_stage->pictureUrl(QStringLiteral("b.png")));
        // The caption of a picture is the article's sub-text from the list record, even though the
        // body came from the portal.
        QCOMPARE(browser->dataList().at(1).strDetail, copyFirstSubText);
    }

private:
    std::unique_ptr<ListScreenStage> m_stage;
    // Read by the route's handler on every request, so it has to stay valid for as long as the
    // stage is up.
    QVariantMap m_reply;
};

PORTAL_TEST(CopyFirstArticleScreenTest)
#include "CopyFirstArticleScreenTest.moc"
