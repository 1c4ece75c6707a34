#include "ListScreenStage.h"
#include "PageMoves.h"
#include "PageScript.h"
#include "SampleArticle.h"
#include "ShownMessages.h"
#include "TestRegistry.h"
#include "VirtualDisplay.h"
#include "WindowStage.h"

#include "columns/ScreenMakers.h"
#include "reading/ArticleWebPage.h"
#include "reading/BaseAnotherArticleViewController.h"
#include "reading/BaseInfoPageLocalStorage.h"
#include "reading/BaseInfoPageViewController.h"
#include "reading/BasePhotoBrowserViewController.h"
#include "reading/BasePhotoNavigationBar.h"
#include "reading/CopyFirstArticleViewController.h"
#include "shell/ReadingScreens.h"
#include "widgets/QVAlertView.h"
#include "widgets/ToolBarView.h"

#include "platform/core/Screen.h"
#include "platform/sdk/ShareSheet.h"
#include "platform/sdk/ShareType.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"

#include <QSignalSpy>
#include <QTest>

using namespace platform;

namespace {

const QString contentPath = QStringLiteral("/app/interfaces/infocontent.do");
// A page the overlays cannot be mistaken for: a deep green block with a picture and text.
const QString pageColour = QStringLiteral("#1f6f3a");

QString body(const QString &pictureUrl)
{
    return QStringLiteral("<div style='background:%1;color:#fff;min-height:1400px'>"
                          "<img id='picture' src='%2' width='240' height='160'>"
                          "<p id='text'>山河资源部发布年度土地整治示例报告，示例正文用于窗口测试，内容足够长以便拖动选择。</p>"
                          "<p><a href='#first'>示例链接一</a> <a href='#second'>示例链接二</a></p>"
                          // An https link the page follows itself, to a port where nothing answers.
                          "<p><a id='away' href='https://127.0.0.1:1/away.html'>示例外部链接</a></p></div>")
        .arg(pageColour, pictureUrl);
}

// Waits until the page has painted and the server shows it.
bool pageShows(WebView *web)
{
    return web && PageScript::answers(web, QStringLiteral("performance.getEntriesByName('first-contentful-paint').length"), QStringLiteral("1"))
           && ServerPicture::showsColor(web, QColor(pageColour), 0.25);
}

// The centre of the element with the id in the web view's coordinates.
QPoint elementCentre(WebView *web, const QString &id)
{
    const QStringList box = PageScript::evaluate(web, QStringLiteral(
        "(function(){var r=document.getElementById('%1').getBoundingClientRect();return (r.left+r.width/2)+','+(r.top+r.height/2);})()")
                                                          .arg(id))
                                .split(QLatin1Char(','));
    return box.size() == 2 ? QPoint(int(box.at(0).toDouble()), int(box.at(1).toDouble())) : QPoint();
}

// The overlay's box shows on the server as the widgets draw it; a spinner turns between the
// two pictures, so a share of the box may differ.
bool hudShows(ProgressHud *hud)
{
    return ServerPicture::showsAsBelieved(hud, hud->boxFrame().toAlignedRect(), 0.85);
}

} // namespace

// What a person sees over an article page in a real window: every overlay the article screen
// and the paged reader lay on their page shows on top of it and takes the taps, a drag or the
// wheel moves the page, and a drag over the page selects nothing.
class ArticleOverlaysTest : public QObject
{
    Q_OBJECT

    // The screen with its page painted: the article screen or the paged reader.
    struct Opened
    {
        ViewController *screen = nullptr;
        ToolBarView *toolBar = nullptr;
        WebView *web = nullptr;
    };

    Opened open(const QString &screenKind)
    {
        Opened opened;
        if (screenKind == QLatin1String("article")) {
            auto *screen = new BaseAnotherArticleViewController(sampleArticle(1), contentPath, {}, 0);
            m_root = m_stage->push(screen);
            if (Touch::waitFor([screen] { return screen->hasLoadedOnce(); }, Patience::coldEngineMilliseconds))
                opened = {screen, screen->toolBar(), screen->webView()};
        } else {
            // With a content address its pages fetch their bodies, pictures and all.
            auto *reader = new BaseInfoPageViewController(QRectF(QPointF(), QSizeF(Screen::size())), 0,
                                                          {sampleArticle(1), sampleArticle(2)}, 20, 0,
                                                          m_stage->harness.portalUrl() + contentPath, {});
            m_root = m_stage->push(reader);
            if (Touch::waitFor([reader] { return reader->currentPage() && reader->currentPage()->hasLoadedOnce(); },
                               Patience::coldEngineMilliseconds))
                opened = {reader, reader->toolBar(), reader->currentPage()->webView()};
        }
        // Both show a page without body first: the body is there once its picture is.
        const bool bodyShown = opened.web
                               && PageScript::answers(opened.web, QStringLiteral("String(document.getElementById('picture') !== null)"),
                                                      QStringLiteral("true"));
        return bodyShown && pageShows(opened.web) ? opened : Opened{};
    }

private slots:
    void init()
    {
        m_stage = std::make_unique<WindowStage>();
        QVERIFY2(m_stage->ready(), VirtualDisplay::failure().constData());
        ReadingScreens::handTo(m_makers);
        const QString picture = m_stage->harness.portalUrl() + QStringLiteral("/pic/source/a.png");
        m_stage->harness.portal().addRoute(contentPath, [picture](const PostedRequest &) {
            return RouteReply::json(QVariantMap{{"titlecontent", body(picture)}});
        });
        m_stage->harness.portal().addPrefixRoute(QStringLiteral("/pic/"), [](const PostedRequest &request) {
            return RouteReply::file(ListScreenStage::picture(request.path), "image/png");
        });
    }

    void cleanup()
    {
        m_root = nullptr;
        m_stage.reset();
    }

    void overlaysShowOnTopAndTakeTaps_data()
    {
        QTest::addColumn<QString>("screenKind");
        QTest::addColumn<QString>("overlay");
        for (const char *screenKind : {"article", "reader"}) {
            for (const char *overlay : {"font sheet", "share sheet", "photo browser", "favourite message"})
                QTest::addRow("%s: %s", screenKind, overlay) << QString::fromLatin1(screenKind) << QString::fromLatin1(overlay);
        }
    }

    void overlaysShowOnTopAndTakeTaps()
    {
        QFETCH(QString, screenKind);
        QFETCH(QString, overlay);
        const Opened opened = open(screenKind);
        QVERIFY(opened.web);

        if (overlay == QLatin1String("font sheet")) {
            QVERIFY(m_stage->tap(opened.toolBar->setFontButton()));
            SegmentedControl *sizes = nullptr;
            QVERIFY(Touch::waitFor([&] { return (sizes = ViewQuery::first<SegmentedControl>(m_stage->window.get())) != nullptr; }));
            // Presented as a sheet: in place once its slide has ended.
            QVERIFY(Touch::waitFor([&opened] {
                ViewController *sheet = opened.screen->presentedViewController();
                return sheet && sheet->isOnScreen();
            }));
            QVERIFY(ServerPicture::showsAsBelieved(sizes->parentWidget()));
            QVERIFY(m_stage->tap(sizes, sizes->segmentFrame(2).center().toPoint()));
            QTRY_COMPARE(BaseInfoPageLocalStorage().getFontSize().toInt(), 3);
        } else if (overlay == QLatin1String("share sheet")) {
            QSignalSpy taken(opened.toolBar->shareButton(), &Button::touchUpInside);
            QVERIFY(m_stage->tap(opened.toolBar->shareButton()));
            QTRY_COMPARE(taken.count(), 1);
            if (screenKind == QLatin1String("reader")) {
                // The reader shares nothing: once a later tap on the favourite has been answered,
                // no sheet of any kind lies over its page, which the server still shows.
                QVERIFY(m_stage->tap(opened.toolBar->collectButton()));
                QVERIFY(ShownMessages::waitForHud(opened.screen->view(), QStringLiteral("添加收藏"), ShownMessages::Phase::FadedIn));
                QVERIFY(!ViewQuery::first<ActionSheet>(m_stage->window.get(), false));
                QVERIFY(!opened.screen->presentedViewController());
                QVERIFY(pageShows(opened.web));
            } else {
                ActionSheet *panel = nullptr;
                QVERIFY(Touch::waitFor([&] { return (panel = ViewQuery::first<ActionSheet>(m_stage->window.get())) != nullptr; }));
                QVERIFY(ServerPicture::showsAsBelieved(panel));
                QWidget *weibo = ViewQuery::byText(panel, ShareSheet::platformName(ShareTypeSinaWeibo));
                QVERIFY(weibo);
                QVERIFY(m_stage->tap(weibo));
                QTRY_VERIFY(ViewQuery::first<TextView>(m_stage->window.get()));
            }
        } else if (overlay == QLatin1String("favourite message")) {
            QVERIFY(m_stage->tap(opened.toolBar->collectButton()));
            ProgressHud *message = ShownMessages::waitForHud(opened.screen->view(), QStringLiteral("添加收藏"), ShownMessages::Phase::FadedIn);
            QVERIFY(message);
            QVERIFY(hudShows(message));
        } else {
            QVERIFY(m_stage->tap(opened.web, elementCentre(opened.web, QStringLiteral("picture"))));
            BasePhotoBrowserViewController *browser = nullptr;
            QVERIFY(Touch::waitFor([&] {
                browser = qobject_cast<BasePhotoBrowserViewController *>(m_root->presentedViewController());
                return browser && browser->isOnScreen();
            }));
            QVERIFY(ServerPicture::showsAsBelieved(browser->view()));
            QVERIFY(m_stage->tap(browser->navigationBar()->leftButton()));
            QTRY_VERIFY(!m_root->presentedViewController());
        }
        ServerPicture::keep(m_stage->window.get(), QStringLiteral("article %1 %2").arg(screenKind, overlay));
    }

    // On the device a finger moving over the page never selects its text.
    void dragOverThePageSelectsNothing()
    {
        const Opened opened = open(QStringLiteral("article"));
        QVERIFY(opened.web);
        const QStringList box = PageScript::evaluate(opened.web, QStringLiteral(
            "(function(){var r=document.getElementById('text').getBoundingClientRect();return r.left+','+r.top+','+r.right+','+r.bottom;})()"))
                                    .split(QLatin1Char(','));
        QCOMPARE(box.size(), 4);
        const QPoint from(int(box.at(0).toDouble()) + 4, int(box.at(1).toDouble()) + 6);
        const QPoint to(int(box.at(2).toDouble()) - 4, int(box.at(3).toDouble()) - 6);
        QVERIFY(m_stage->hand->drag(m_stage->pointOf(opened.web, from), m_stage->pointOf(opened.web, to)));
        // Asked after the page has had the whole drag.
        QVERIFY(PageScript::answers(opened.web, QStringLiteral("String(window.getSelection().rangeCount >= 0)"), QStringLiteral("true")));
        QCOMPARE(PageScript::evaluate(opened.web, QStringLiteral("window.getSelection().toString()")), QString());
    }

    // The page's style keeps its body still, as the composed pages' does; a drag up and the wheel
    // move it all the same, and a drag down further than its top leaves it at its top. In the
    // reader a drag up and down turns no page.
    void pageMovesUnderTheFinger_data()
    {
        PageMoves::addRows({"article", "reader"});
    }

    void pageMovesUnderTheFinger()
    {
        QFETCH(QString, screenKind);
        QFETCH(int, input);
        const Opened opened = open(screenKind);
        QVERIFY(opened.web);
        QVERIFY(PageScript::evaluate(opened.web, QStringLiteral("document.querySelector('style').textContent")).contains(QStringLiteral("overflow:hidden")));
        QCOMPARE(PageMoves::offset(opened.web), 0);

        QVERIFY(PageMoves::moveUp(*m_stage, opened.web, PageMoves::Input(input)));
        QVERIFY(PageMoves::restsAt(opened.web, [](int offset) { return offset >= 80; }));
        PageScript::evaluate(opened.web, QStringLiteral("window.scrollTo(0, 100); 'ok'"));
        const QPoint middle = m_stage->pointOf(opened.web);
        QVERIFY(m_stage->hand->drag(middle - QPoint(0, 150), middle + QPoint(0, 150), 20, 16));
        QVERIFY(PageMoves::restsAt(opened.web, [](int offset) { return offset == 0; }));
        if (auto *reader = qobject_cast<BaseInfoPageViewController *>(opened.screen))
            QCOMPARE(reader->currentPage()->webView(), opened.web);
    }

    // A quick short drag throws the page on beyond the finger's way, and it comes to rest.
    void aFlickCarriesThePageOn()
    {
        const Opened opened = open(QStringLiteral("article"));
        QVERIFY(opened.web);
        const QPoint middle = m_stage->pointOf(opened.web);
        QVERIFY(m_stage->hand->drag(middle + QPoint(0, 60), middle - QPoint(0, 60), 6, 10));
        QVERIFY(PageMoves::restsAt(opened.web, [](int offset) { return offset > 240; }));
    }

    // Sharing from a page that was read halfway leaves it there, with no focus put on its links.
    void aShareLeavesThePageWhereItWas()
    {
        const Opened opened = open(QStringLiteral("article"));
        QVERIFY(opened.web);
        PageScript::evaluate(opened.web, QStringLiteral("window.scrollTo(0, 300); 'ok'"));
        QVERIFY(PageMoves::restsAt(opened.web, [](int offset) { return offset == 300; }));

        QVERIFY(m_stage->tap(opened.toolBar->shareButton()));
        ActionSheet *panel = nullptr;
        QVERIFY(Touch::waitFor([&] { return (panel = ViewQuery::first<ActionSheet>(m_stage->window.get())) != nullptr; }));
        QVERIFY(ServerPicture::showsAsBelieved(panel));
        QVERIFY(m_stage->tap(ViewQuery::byText(panel, ShareSheet::platformName(ShareTypeSinaWeibo))));
        TextView *text = nullptr;
        QVERIFY(Touch::waitFor([&] { return (text = ViewQuery::first<TextView>(m_stage->window.get())) != nullptr && text->isVisible(); }));
        QWidget *publish = ViewQuery::byText(text->parentWidget(), QStringLiteral("发布"));
        QVERIFY(publish);
        QVERIFY(m_stage->tap(publish));
        QVERIFY(Touch::waitFor([&] { return !ViewQuery::first<TextView>(m_stage->window.get()); }, 15000));

        QVERIFY(PageMoves::restsAt(opened.web, [](int offset) { return offset == 300; }));
        QCOMPARE(PageScript::evaluate(opened.web, QStringLiteral("String(document.activeElement === document.body)")), QStringLiteral("true"));
    }

    // A link the page follows itself that fails to load leaves the article where it was, under
    // the screen's own message, with none of the engine's pages.
    void aFailedLinkKeepsTheArticle()
    {
        const Opened opened = open(QStringLiteral("article"));
        QVERIFY(opened.web);
        QSignalSpy failed(opened.web, &WebView::didFailLoad);
        QVERIFY(m_stage->tap(opened.web, elementCentre(opened.web, QStringLiteral("away"))));
        QVERIFY(ShownMessages::waitFor(opened.screen->view(), QStringLiteral("加载失败"), ShownMessages::Phase::Laid, 15000));
        QVERIFY(!failed.isEmpty());
        QCOMPARE(PageScript::evaluate(opened.web, QStringLiteral("String(document.getElementById('text') !== null)")),
                 QStringLiteral("true"));
        QVERIFY(pageShows(opened.web));
    }

    // The page's own overlays: the spinner while it loads and a message such as "网络异常".
    void pageOverlaysShowOnTop_data()
    {
        QTest::addColumn<QString>("message"); // empty for the spinner
        QTest::newRow("loading") << QString();
        QTest::newRow("network fault") << QStringLiteral("网络异常");
    }

    void pageOverlaysShowOnTop()
    {
        QFETCH(QString, message);
        auto *view = new View(QRectF(QPointF(), QSizeF(Screen::size())));
        view->setBackgroundColor(QColor(247, 247, 247));
        m_stage->window->setRootView(view);
        auto *page = new ArticleWebPage(view, view->bounds(), [](const QUrl &) { return true; }, [](const QPointF &) {}, view);
        page->setContent(QStringLiteral("<html><body style='margin:0'>%1</body></html>").arg(body(QString())));
        QVERIFY(Touch::waitFor([page] { return page->hasLoadedOnce(); }, Patience::coldEngineMilliseconds));
        QVERIFY(pageShows(page->webView()));

        if (message.isEmpty())
            page->spin();
        else
            QVAlertView().showInView(view, message);
        ProgressHud *hud = ShownMessages::waitForHud(view, message, ShownMessages::Phase::FadedIn);
        QVERIFY(hud);
        QVERIFY(hudShows(hud));
    }

private:
    std::unique_ptr<WindowStage> m_stage;
    SideMenuController *m_root = nullptr;
    ScreenMakers m_makers;
};

PORTAL_TEST(ArticleOverlaysTest)
#include "ArticleOverlaysTest.moc"
