#include "AtBothSizes.h"
#include "MenuEntries.h"
#include "PageScript.h"
#include "SampleArticle.h"
#include "ShownMessages.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "letters/JBXXWriteViewController.h"
#include "letters/QWLMWriteSomeViewController.h"
#include "lookups/HMTWebViewController.h"
#include "lookups/KYQDJViewController.h"
#include "lookups/LookupNavigationBar.h"
#include "reading/BaseAnotherArticleViewController.h"
#include "reading/BaseWebViewViewController.h"
#include "scaffold/MenuNavigationDelegate.h"
#include "scaffold/OpenerMarkers.h"
#include "widgets/TopView.h"

#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/WebView.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace platform;

namespace {

const QString mineralPath = QStringLiteral("/mail/mineral/index.do");
const QString bodyText = QStringLiteral("document.body?document.body.innerText:''");

// How a page came to the place where it is touched.
enum class Arrival { Pushed, FromTheHomeMenu, BesideTheHomeMenu, WithTheWindow, Uncovered };

QString closedPortAddress()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return QStringLiteral("http://127.0.0.1:%1/nothing.html").arg(port);
}

// The element's box in the page's widget, as the page lays it out.
QRect elementBox(WebView *web, const QString &selector)
{
    const QString script = QStringLiteral("(function(){var r=document.querySelector(\"%1\").getBoundingClientRect();"
                                          "return JSON.stringify({x:r.left,y:r.top,w:r.width,h:r.height});})()")
                               .arg(selector);
    const QJsonObject box = QJsonDocument::fromJson(PageScript::evaluate(web, script).toUtf8()).object();
    return QRect(qRound(box.value(QStringLiteral("x")).toDouble()), qRound(box.value(QStringLiteral("y")).toDouble()),
                 qRound(box.value(QStringLiteral("w")).toDouble()), qRound(box.value(QStringLiteral("h")).toDouble()));
}

QWidget *openPopup(const QWidget *besides)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget != besides && widget->isVisible() && widget->windowType() == Qt::Popup)
            return widget;
    }
    return nullptr;
}

} // namespace

// Web pages as the device's web view shows them: a failed load shows the screen's own message
// and none of the engine's pages, a form posted from a page by a tap reaches the portal once, a
// page's pop-up opens at its field, and the window the
// client made stays the one on screen when the first page comes.
class WebPagesTest : public AtBothSizes
{
    Q_OBJECT

    // A screen that shows a web page, with what a case looks at.
    struct PageScreen
    {
        ViewController *screen = nullptr;
        WebView *web = nullptr;
        ProgressHud *hud = nullptr;
        Label *title = nullptr;
        // The bar's left button, and its extra one where it has one.
        QWidget *back = nullptr;
        QWidget *extra = nullptr;
    };

    // A page of the portal and the lookup's page, both failing as the behaviour says ("late" holds
    // them ten minutes, as good as for ever); answers the page's path.
    QString failingPages(const QString &behaviour)
    {
        const QString held = QStringLiteral("/mail/held/index.html");
        SamplePortal &portal = m_stage->harness.portal();
        portal.addRoute(held, [](const PostedRequest &) { return RouteReply::html("<html><body>迟到</body></html>"); });
        const RouteBehaviour failing = RouteBehaviour::fromName(behaviour, 600000);
        portal.setBehaviour(held, failing);
        portal.setBehaviour(mineralPath, failing);
        return held;
    }

    // The menu a finger held on the page's element opens, if any.
    QMenu *holdForMenu(WebView *web, const QString &selector)
    {
        const QPoint at = m_stage->pointOf(web->pageWidget(), elementBox(web, selector).center());
        QMenu *menu = nullptr;
        if (m_stage->hand->hold(at))
            Touch::waitFor([&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; }, 5000);
        return menu;
    }

    // The screen ("in-app", "hotline", "form" for the violation report's form, "consultation" for
    // the letter form, "registration"), at the address where it takes one, pushed as the routers
    // push it or, with an opener, as the home menu opens it.
    PageScreen open(const QString &screen, const QString &address, const std::optional<MenuNavigationDelegate> &opener = {})
    {
        PageScreen page;
        if (screen == QLatin1String("in-app")) {
            auto *inApp = new BaseWebViewViewController;
            inApp->setUrlString(address);
            page = {inApp, nullptr, nullptr, nullptr, nullptr, nullptr};
            m_stage->push(inApp);
            page.web = inApp->webView();
        } else if (screen == QLatin1String("hotline")) {
            auto *hotline = new HMTWebViewController;
            hotline->setWebUrl(address);
            m_stage->push(hotline);
            page = {hotline, hotline->aWebView(), hotline->hud(), hotline->navigationBar()->titleLabel(),
                    hotline->navigationBar()->leftButton(), nullptr};
        } else if (screen == QLatin1String("registration")) {
            auto *lookup = new KYQDJViewController;
            lookup->setResourcename(QStringLiteral("矿权查询"));
            if (opener) {
                lookup->setIsFrom(OpenerMarkers::sideMenu);
                lookup->setDelegate(*opener);
                m_stage->pushBetweenMenus(lookup);
            } else {
                m_stage->push(lookup);
            }
            page = {lookup, lookup->webView(), lookup->hud(), nullptr, lookup->navigationBar()->leftButton(),
                    lookup->navigationBar()->extraButton()};
        } else {
            PortalFormViewController *form = nullptr;
            if (screen == QLatin1String("consultation")) {
                form = new QWLMWriteSomeViewController;
            } else {
                auto *report = new JBXXWriteViewController;
                report->setUrlStr(address);
                form = report;
            }
            m_stage->push(form);
            page = {form, form->webView(), form->hud(), nullptr, form->navigationBar()->leftButton(), nullptr};
        }
        return page;
    }

private slots:
    // A load that fails, or that the server never answers within the web view's time-out, ends
    // in the screen's own message over the page as it was, with nothing the engine draws.
    void aFailedLoadShowsTheScreensMessageOnly_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("neverAnswered");
        QTest::addColumn<QString>("message");
        QTest::newRow("in-app page") << "in-app" << false << "加载页面失败";
        QTest::newRow("hotline page") << "hotline" << false << "网络不给力";
        QTest::newRow("registration lookup") << "registration" << false << "网络不给力";
        QTest::newRow("report form") << "form" << false << "网络不给力";
        QTest::newRow("hotline page never answered") << "hotline" << true << "网络不给力";
        QTest::newRow("registration lookup never answered") << "registration" << true << "网络不给力";
        QTest::newRow("report form never answered") << "form" << true << "网络不给力";
    }

    void aFailedLoadShowsTheScreensMessageOnly()
    {
        QFETCH(QString, screen);
        QFETCH(bool, neverAnswered);
        QFETCH(QString, message);
        // A short time-out, so that the case need not wait the device's minute.
        WebView::setTimeOutSeconds(3);
        const auto restore = qScopeGuard([] { WebView::setTimeOutSeconds(WebView::defaultTimeOutSeconds); });
        const QString held = failingPages(neverAnswered ? QStringLiteral("late") : QStringLiteral("drop"));
        const QString address = neverAnswered || screen == QLatin1String("form") ? m_stage->url(held) : closedPortAddress();
        // The message comes at the time-out after the page was asked for, not later.
        QElapsedTimer askedFor;
        QObject context;
        connect(&m_stage->harness.portal(), &SamplePortal::requestReceived, &context, [&](const PostedRequest &request) {
            if ((request.path == held || request.path == mineralPath) && !askedFor.isValid())
                askedFor.start();
        });
        const PageScreen page = open(screen, address);
        WebView *web = page.web;
        QWidget *view = page.screen->view();
        Label *title = page.title;
        QVERIFY(web);
        QSignalSpy failed(web, &WebView::didFailLoad);
        QVERIFY(ShownMessages::waitForHud(view, message, ShownMessages::Phase::Laid, Patience::coldEngineMilliseconds));
        QVERIFY(!web->isLoading());
        QVERIFY(!failed.isEmpty());
        if (neverAnswered) {
            QCOMPARE(failed.last().first().value<WebView::Error>().code, WebView::errorTimedOut);
            QVERIFY(askedFor.isValid());
            // The network layer's own thread keeps the time: a busy machine's margin, short of
            // another time-out.
            QVERIFY2(askedFor.elapsed() <= 3000 + 2500, qPrintable(QStringLiteral("shown %1 ms after the page was asked for").arg(askedFor.elapsed())));
        }
        if (title)
            QCOMPARE(title->text(), QStringLiteral("加载失败"));
        QCOMPARE(PageScript::evaluate(web, bodyText), QString());
        QVERIFY(ServerPicture::showsColor(web, Qt::white, 0.99));
        ServerPicture::keep(m_stage->window.get(), QStringLiteral("failed %1 %2").arg(QString::fromLatin1(QTest::currentDataTag()), sizeTag()));
    }

    // While the overlay turns over a page that never comes, the bar's buttons and the side
    // menus' swipes answer: pushed, back pops the screen; from the home menu, the home button and
    // a swipe to the right open the home menu, the user button the user menu.
    void theWayBackStaysOpenWhileAPageLoads_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("fromHomeMenu");
        QTest::addColumn<QString>("way");
        QTest::newRow("report form, back") << "form" << false << "back";
        QTest::newRow("registration lookup, back") << "registration" << false << "back";
        QTest::newRow("registration lookup from the home menu, home button") << "registration" << true << "back";
        QTest::newRow("registration lookup from the home menu, user button") << "registration" << true << "extra";
        QTest::newRow("registration lookup from the home menu, swipe") << "registration" << true << "swipe";
        QTest::newRow("hotline page, back") << "hotline" << false << "back";
    }

    void theWayBackStaysOpenWhileAPageLoads()
    {
        QFETCH(QString, screen);
        QFETCH(bool, fromHomeMenu);
        QFETCH(QString, way);
        const QString held = failingPages(QStringLiteral("late"));
        // The screen keeps its opener past the case.
        const auto root = std::make_shared<QPointer<SideMenuController>>();
        MenuNavigationDelegate opener;
        opener.backToViewController = [root] {
            if (*root)
                (*root)->openMenu(SideMenuController::Menu::Left);
        };
        opener.backToRightViewController = [root] {
            if (*root)
                (*root)->openMenu(SideMenuController::Menu::Right);
        };
        const PageScreen opened =
            open(screen, m_stage->url(held), fromHomeMenu ? std::optional<MenuNavigationDelegate>(opener) : std::nullopt);
        ViewController *page = opened.screen;
        *root = qobject_cast<SideMenuController *>(page->navigationController());
        QVERIFY(*root);
        QVERIFY(Touch::waitFor([page] { return page->isOnScreen(); }));
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        QVERIFY2(opened.hud->isShowing(), "the overlay was not turning");

        if (way == QLatin1String("back")) {
            QVERIFY(m_stage->tap(opened.back));
        } else if (way == QLatin1String("extra")) {
            QVERIFY(m_stage->tap(opened.extra));
        } else {
            const QPoint from = m_stage->pointOf(page->view(), QPoint(60, page->view()->height() / 2));
            QVERIFY(m_stage->hand->drag(from, from + QPoint(200, 4)));
        }
        if (fromHomeMenu) {
            const SideMenuController::Menu side = way == QLatin1String("extra") ? SideMenuController::Menu::Right : SideMenuController::Menu::Left;
            QVERIFY2(Touch::waitFor([&] { return (*root)->openMenuSide() == side; }), "the menu never opened");
            // The page under the menu goes on loading.
            QVERIFY(opened.hud->isShowing());
        } else {
            QVERIFY2(Touch::waitFor([&] { return (*root)->topViewController() != page; }), "the screen was never popped");
        }
    }

    // A page whose document has come is never failed by a part that hangs: at the time-out its
    // picture ends as a failed one, the overlay goes, the title follows the page and no message
    // shows. A page still arriving at the time-out goes on loading, and shows whole, with no
    // message, once its last byte comes.
    void aPageWhoseDocumentCameIsNeverFailed_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("held");
        for (const char *screen : {"article", "in-app", "hotline", "registration", "form", "consultation"}) {
            QTest::addRow("%s, its picture never answered", screen) << screen << "picture";
            // An article's page is a string of the client's own.
            if (qstrcmp(screen, "article") != 0)
                QTest::addRow("%s, still arriving at the time-out", screen) << screen << "trickle";
            QTest::addRow("%s, a script before its text never answered", screen) << screen << "script";
        }
        for (const char *screen : {"article", "in-app", "registration"})
            QTest::addRow("%s, a style sheet never answered", screen) << screen << "style";
    }

    void aPageWhoseDocumentCameIsNeverFailed()
    {
        QFETCH(QString, screen);
        QFETCH(QString, held);
        // Long enough that a starved engine shows the document that came before it.
        WebView::setTimeOutSeconds(5);
        const auto restore = qScopeGuard([] { WebView::setTimeOutSeconds(WebView::defaultTimeOutSeconds); });
        SamplePortal &portal = m_stage->harness.portal();
        const QString picture = QStringLiteral("/pictures/held/a.png");
        const QString script = QStringLiteral("/scripts/held/a.js");
        const QString style = QStringLiteral("/styles/held/a.css");
        portal.addRoute(script, [](const PostedRequest &) { return RouteReply{200, "", "text/javascript", {}}; });
        portal.addRoute(style, [](const PostedRequest &) { return RouteReply{200, "p{color:red}", "text/css", {}}; });
        for (const QString &part : {picture, script, style})
            portal.setBehaviour(part, RouteBehaviour::fromName(QStringLiteral("late"), 600000));
        // The text is the page's tail, which a trickle brings a byte at a time over twice the
        // time-out, too small a share of the page for the engine's progress to tell its bytes.
        const QString text = QStringLiteral("0123456789").repeated(RouteBehaviour::trickledBytes / 10);
        // What comes before the text and never comes itself.
        const QString before = held == QLatin1String("picture")  ? QStringLiteral("<img id='held' src='%1'>").arg(m_stage->url(picture))
                               : held == QLatin1String("script") ? QStringLiteral("<script src='%1'></script>").arg(m_stage->url(script))
                               // A script after a style sheet waits for it, as the portal's pages' scripts do.
                               : held == QLatin1String("style")  ? QStringLiteral("<link rel='stylesheet' href='%1'><script>var styled=1;</script>").arg(m_stage->url(style))
                                                                 : QString();
        const QString body = before + QStringLiteral("<p id='text'>%1").arg(text);
        const QByteArray page = (QStringLiteral("<title>山河示例页</title><!--%1-->").arg(QString(8000, QLatin1Char('-'))) + body).toUtf8();
        // Where each screen takes its page from.
        const QString arriving = QStringLiteral("/mail/arriving/index.html");
        const QString path = screen == QLatin1String("registration")   ? mineralPath
                             : screen == QLatin1String("consultation") ? QStringLiteral("/mail/report/index.do")
                                                                       : arriving;
        portal.addRoute(path, [page](const PostedRequest &) { return RouteReply::html(page); });
        if (held == QLatin1String("trickle"))
            portal.setBehaviour(path, RouteBehaviour::fromName(QStringLiteral("trickle"), 250));
        const QString contentPath = QStringLiteral("/app/interfaces/infocontent.do");
        portal.addRoute(contentPath, [body](const PostedRequest &) { return RouteReply::json(QVariantMap{{"titlecontent", body}}); });

        ShownMessages messages;
        PageScreen opened;
        if (screen == QLatin1String("article")) {
            auto *article = new BaseAnotherArticleViewController(sampleArticle(1), contentPath, {}, 0);
            m_stage->push(article);
            opened = {article, article->webView(), nullptr, nullptr, nullptr, nullptr};
        } else {
            opened = open(screen, m_stage->url(arriving));
        }
        WebView *web = opened.web;
        QVERIFY(web);
        QSignalSpy failed(web, &WebView::didFailLoad);
        // The whole text first: the article's first load is its page without a body.
        QVERIFY(PageScript::answers(web, QStringLiteral("(document.getElementById('text')||{}).textContent"), text));
        QVERIFY(PageScript::waitForLoad(web, [web] { return !web->isLoading(); }, QStringLiteral("the load's end")));
        QCOMPARE(failed.count(), 0);
        // A picture never answered failed alone, and the page went on without it.
        if (held == QLatin1String("picture"))
            QCOMPARE(PageScript::evaluate(web, QStringLiteral("(function(){var i=document.getElementById('held');return String(i.complete&&i.naturalWidth===0);})()")),
                     QStringLiteral("true"));
        QWidget *view = opened.screen->view();
        QVERIFY2(Touch::waitFor([&] { return ShownMessages::huds(view, ShownMessages::Phase::Showing).isEmpty(); }), "the overlay stayed");
        QStringList shown = messages.textsShownOver(view);
        shown.removeAll(QString());
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char(','))));
        if (opened.title)
            QTRY_COMPARE(opened.title->text(), QStringLiteral("山河示例页"));
        // The text is on the server's screen: the page's view is not blank.
        QVERIFY(ServerPicture::showsContent(web->pageWidget(), elementBox(web, QStringLiteral("#text")), 0.97));
    }

    // A page whose parse waits on a deferred script that never comes, typed into by a person
    // while it loads: at the time-out the script fails alone and the page finishes, fetched once,
    // keeping what was typed. The article's page is one a finger reaches while it loads.
    void aHeldPageKeepsWhatWasTyped()
    {
        WebView::setTimeOutSeconds(6);
        const auto restore = qScopeGuard([] { WebView::setTimeOutSeconds(WebView::defaultTimeOutSeconds); });
        SamplePortal &portal = m_stage->harness.portal();
        const QString script = QStringLiteral("/scripts/held/a.js");
        portal.addRoute(script, [](const PostedRequest &) { return RouteReply{200, "", "text/javascript", {}}; });
        portal.setBehaviour(script, RouteBehaviour::fromName(QStringLiteral("late"), 600000));
        const QString contentPath = QStringLiteral("/app/interfaces/infocontent.do");
        const QString body = QStringLiteral("<input id='field' style='font-size:20px'><script defer src='%1'></script><p id='text'>之后</p>")
                                 .arg(m_stage->url(script));
        portal.addRoute(contentPath, [body](const PostedRequest &) { return RouteReply::json(QVariantMap{{"titlecontent", body}}); });
        auto *article = new BaseAnotherArticleViewController(sampleArticle(1), contentPath, {}, 0);
        m_stage->push(article);
        WebView *web = article->webView();
        QSignalSpy failed(web, &WebView::didFailLoad);
        QSignalSpy finished(web, &WebView::didFinishLoad);
        // The engine takes no touch before the page's first paint.
        QVERIFY(PageScript::answers(web, QStringLiteral("String(!!document.getElementById('field')&&performance.getEntriesByName('first-contentful-paint').length>0)"),
                                    QStringLiteral("true")));
        QVERIFY(web->isLoading());
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        const int finishedBefore = finished.count();
        QVERIFY(m_stage->tap(web->pageWidget(), elementBox(web, QStringLiteral("#field")).center()));
        QVERIFY(PageScript::answers(web, QStringLiteral("String(document.activeElement.id)"), QStringLiteral("field")));
        QVERIFY(m_stage->hand->type(QStringLiteral("abc")));
        QVERIFY(PageScript::answers(web, QStringLiteral("document.getElementById('field').value"), QStringLiteral("abc")));
        QVERIFY(PageScript::waitForLoad(web, [&] { return finished.count() > finishedBefore; }, QStringLiteral("the load's end")));
        QTest::qWait(1000);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(portal.posted(contentPath).size(), 1);
        QCOMPARE(PageScript::evaluate(web, QStringLiteral("document.getElementById('field').value")), QStringLiteral("abc"));
        QCOMPARE(portal.posted(script).size(), 1);
    }

    // A tab pick whose load fails leaves the form the lookup showed.
    void aFailedReloadKeepsWhatThePageShowed()
    {
        auto *page = new KYQDJViewController;
        page->setResourcename(QStringLiteral("矿权查询"));
        m_stage->push(page);
        QVERIFY(PageScript::waitForFirstPage(page->webView()));
        QVERIFY(PageScript::answers(page->webView(), bodyText, [](const QString &text) { return text.contains(QStringLiteral("类型")); }));

        m_stage->harness.portal().setBehaviour(mineralPath, RouteBehaviour::fromName(QStringLiteral("drop")));
        QSignalSpy failed(page->webView(), &WebView::didFailLoad);
        QVERIFY(m_stage->tap(page->controller()->tabs().at(1)));
        QVERIFY(Touch::waitFor([&] { return !failed.isEmpty(); }, 15000));
        QVERIFY(PageScript::evaluate(page->webView(), bodyText).contains(QStringLiteral("类型")));
        QVERIFY(ServerPicture::showsContent(page->webView(), QRect(), 0.97));
    }

    // The portal's three form screens, tapped by the finger: on a sound connection each tap
    // sends the page's form once and shows the portal's answer; when the portal drops the
    // connection, the form keeps what was typed and the screen's overlay takes "网络不给力",
    // which the form pages show and the lookup, whose overlay is gone by then, does not.
    void aTapOnAFormScreenPostsItsForm_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("drops");
        QTest::addColumn<QString>("answer");
        const QString receipt = QStringLiteral("(document.getElementById('receipt')||{}).textContent||''");
        const QString count = QStringLiteral("(document.getElementById('count')||{}).textContent||''");
        QTest::addColumn<bool>("messageShows");
        QTest::newRow("consultation") << "consultation" << "/mail/report/index.do" << false << receipt << false;
        QTest::newRow("violation report") << "violation" << "/mail/land/index.do" << false << receipt << false;
        QTest::newRow("registration lookup") << "registration" << mineralPath << false << count << false;
        QTest::newRow("consultation, dropped") << "consultation" << "/mail/report/index.do" << true << QString() << true;
        QTest::newRow("violation report, dropped") << "violation" << "/mail/land/index.do" << true << QString() << true;
        QTest::newRow("registration lookup, dropped") << "registration" << mineralPath << true << QString() << false;
    }

    void aTapOnAFormScreenPostsItsForm()
    {
        QFETCH(QString, form);
        QFETCH(QString, path);
        QFETCH(bool, drops);
        QFETCH(QString, answer);
        QFETCH(bool, messageShows);
        const PageScreen page = open(form, m_stage->url(path));
        WebView *web = page.web;
        ProgressHud *hud = page.hud;
        QWidget *view = page.screen->view();
        QVERIFY(PageScript::waitForFirstPage(web));
        QVERIFY(PageScript::answers(web, QStringLiteral("String(!!document.querySelector('button'))"), QStringLiteral("true")));
        QTRY_VERIFY_WITH_TIMEOUT(!hud->isShowing(), 10000);
        PageScript::evaluate(web, QStringLiteral("document.querySelector('input').value='山河测试';String(true)"));

        if (drops)
            m_stage->harness.portal().setBehaviour(path, RouteBehaviour::fromName(QStringLiteral("drop")));
        PageScript::evaluate(web, QStringLiteral("document.querySelector('button').scrollIntoView({block:'center'});String(true)"));
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        QVERIFY(m_stage->tap(web->pageWidget(), elementBox(web, QStringLiteral("button")).center()));
        const auto posts = [&] {
            QList<PostedRequest> all = m_stage->harness.portal().posted(path);
            all.removeIf([](const PostedRequest &each) { return each.method != "POST"; });
            return all;
        };
        if (drops) {
            const auto phase = messageShows ? ShownMessages::Phase::Showing : ShownMessages::Phase::Laid;
            QVERIFY(ShownMessages::waitForHud(view, QStringLiteral("网络不给力"), phase, 15000));
            QVERIFY(!posts().isEmpty());
            QCOMPARE(PageScript::evaluate(web, QStringLiteral("document.querySelector('input').value")), QStringLiteral("山河测试"));
            return;
        }
        QVERIFY(PageScript::answers(web, answer, [](const QString &text) { return !text.isEmpty(); }));
        QCOMPARE(posts().size(), 1);
        const QList<QPair<QString, QString>> fields = posts().first().fields;
        QVERIFY(std::any_of(fields.cbegin(), fields.cend(), [](const auto &field) { return field.second == QStringLiteral("山河测试"); }));
        QVERIFY(!ShownMessages::texts(view).contains(QStringLiteral("网络不给力")));
    }

    // The lookup's 类型 list opens under its field, inside the window, and shows its options,
    // however the page came to its place: slid in by a push, brought by the home menu closing
    // over it, loaded beside the open home menu and brought as it shuts, moved with the window,
    // or uncovered by the screen over it going without a slide. The press comes as soon as
    // nothing moves.
    void aSelectListOpensAtItsField_data()
    {
        QTest::addColumn<int>("arrival");
        QTest::newRow("pushed") << int(Arrival::Pushed);
        QTest::newRow("from the home menu") << int(Arrival::FromTheHomeMenu);
        QTest::newRow("loaded beside the home menu, pressed as it shuts") << int(Arrival::BesideTheHomeMenu);
        QTest::newRow("the window moved, pressed once the page knows") << int(Arrival::WithTheWindow);
        QTest::newRow("uncovered without a slide, pressed at once") << int(Arrival::Uncovered);
    }

    void aSelectListOpensAtItsField()
    {
        QFETCH(int, arrival);
        auto *page = new KYQDJViewController;
        page->setResourcename(QStringLiteral("矿权查询"));
        SideMenuController *root = nullptr;
        if (arrival == int(Arrival::Pushed)) {
            m_stage->push(new ViewController)->pushViewController(page, true);
        } else if (arrival == int(Arrival::FromTheHomeMenu) || arrival == int(Arrival::BesideTheHomeMenu)) {
            auto *under = new ViewController;
            root = m_stage->pushBetweenMenus(under);
            root->toggleLeftMenu();
            QVERIFY(Touch::waitFor([root] { return root->isMenuOpen(); }));
            if (arrival == int(Arrival::FromTheHomeMenu))
                root->popToRootAndSwitchToViewController(page);
            else
                root->setViewControllers({under, page}, false);
        } else {
            root = m_stage->push(page);
        }
        WebView *web = page->webView();
        QVERIFY(PageScript::waitForFirstPage(web));
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        const QRect field = elementBox(web, QStringLiteral("select"));
        QVERIFY(field.isValid());

        if (arrival == int(Arrival::BesideTheHomeMenu)) {
            root->toggleLeftMenu();
        } else if (arrival == int(Arrival::WithTheWindow)) {
            const QString screenPlace = QStringLiteral("screenX + ',' + screenY");
            const QStringList before = PageScript::evaluate(web, screenPlace).split(QLatin1Char(','));
            QCOMPARE(before.size(), 2);
            const QPoint moved = m_stage->window->pos() + QPoint(60, 40);
            m_stage->window->move(moved);
            // Where the window system has put it.
            QVERIFY(Touch::waitFor([this, moved] { return m_stage->window->windowHandle()->position() == moved; }));
            // The engine learns a window's move by itself, by a round trip of its own that may trail
            // behind an earlier one; no person presses within that time, so the finger waits for
            // the page to know where its window went.
            const QString expected = QStringLiteral("%1,%2").arg(before[0].toInt() + 60).arg(before[1].toInt() + 40);
            QVERIFY2(PageScript::answers(web, screenPlace, expected), qPrintable(PageScript::evaluate(web, screenPlace)));
        } else if (arrival == int(Arrival::Uncovered)) {
            root->pushViewController(new ViewController, true);
            QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
            root->popViewController(false);
        }
        // The press comes once nothing moves, the page takes a touch at its field and has
        // answered a question: no finger comes sooner. The engine takes a new place and a touch
        // by separate ways, in either order when they come together.
        QPoint fieldCentre;
        QVERIFY(Touch::waitFor([&] {
            fieldCentre = m_stage->pointOf(web->pageWidget(), field.center());
            return Touch::movingAnimations(m_stage->window.get()).isEmpty()
                   && QApplication::widgetAt(m_stage->window->mapToGlobal(fieldCentre)) == web->pageWidget();
        }));
        QCOMPARE(PageScript::evaluate(web, QStringLiteral("String(true)")), QStringLiteral("true"));
        QVERIFY(m_stage->hand->tap(fieldCentre));
        QWidget *popup = nullptr;
        QVERIFY(Touch::waitFor([&] { return (popup = openPopup(m_stage->window.get())) != nullptr; }));
        const QRect window = m_stage->window->geometry();
        const QRect shown = popup->geometry();
        const QPoint fieldCorner = web->pageWidget()->mapToGlobal(field.bottomLeft());
        QVERIFY2(window.contains(shown) && qAbs(shown.left() - fieldCorner.x()) <= 12 && qAbs(shown.top() - fieldCorner.y()) <= 12,
                 qPrintable(QStringLiteral("pop-up at %1,%2 %3x%4, window at %5,%6 %7x%8, field's corner at %9,%10")
                                .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())
                                .arg(window.x()).arg(window.y()).arg(window.width()).arg(window.height())
                                .arg(fieldCorner.x()).arg(fieldCorner.y())));
        // The server shows the list as the engine drew it, its options and not a dark box.
        QVERIFY(ServerPicture::showsContent(popup));
        QVERIFY(ServerPicture::showsAsBelieved(popup));
        QTest::keyClick(popup, Qt::Key_Escape);
    }

    // A finger held in a web page's field opens the edit menu a native field has: in Chinese,
    // inside the phone's window, with nothing of the engine's own; its edits go through the page
    // into the field: a paste, all chosen and deleted, the deletion undone. Held on the page's
    // text, it opens none.
    void aWebFieldHasTheEditMenu()
    {
        auto *page = new KYQDJViewController;
        page->setResourcename(QStringLiteral("矿权查询"));
        m_stage->push(page);
        WebView *web = page->webView();
        QVERIFY(PageScript::waitForFirstPage(web));
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        const QString field = QStringLiteral("input[name=project]");
        const QString value = QStringLiteral("document.querySelector('%1').value").arg(field);
        const QString pasted = QStringLiteral("山河矿区勘查项目");
        QGuiApplication::clipboard()->setText(pasted);
        const auto heldMenu = [&](const QString &selector) { return holdForMenu(web, selector); };
        // Holds the field and taps the entry of the menu whose words begin so.
        const auto choose = [&](const QString &words) {
            QMenu *menu = heldMenu(field);
            if (!menu)
                return false;
            const QList<QAction *> actions = menu->actions();
            const auto chosen = std::find_if(actions.cbegin(), actions.cend(), [&](const QAction *action) { return action->text().startsWith(words); });
            return chosen != actions.cend() && (*chosen)->isEnabled()
                && m_stage->hand->tap(m_stage->window->mapFromGlobal(menu->mapToGlobal(menu->actionGeometry(*chosen).center())));
        };

        QVERIFY2(!heldMenu(QStringLiteral("label")), "a menu opened on the page's text");
        QMenu *menu = heldMenu(field);
        QVERIFY2(menu, "no menu opened in the field");
        // The phone's words alone, those that apply enabled.
        QCOMPARE(MenuEntries::shown(menu), MenuEntries::phoneEditMenu());
        QVERIFY2(m_stage->window->geometry().contains(menu->geometry()),
                 qPrintable(QStringLiteral("menu at %1,%2 %3×%4").arg(menu->x()).arg(menu->y()).arg(menu->width()).arg(menu->height())));
        // Closed by a tap beside it, the menu opens again at the next hold.
        QVERIFY(m_stage->hand->tapBesideMenu(m_stage->pointOf(web->pageWidget(), elementBox(web, QStringLiteral("label")).center())));

        QVERIFY(choose(QStringLiteral("粘贴")));
        QVERIFY(PageScript::answers(web, value, pasted));
        QVERIFY(choose(QStringLiteral("全选")));
        QVERIFY(choose(QStringLiteral("删除")));
        QVERIFY(PageScript::answers(web, value, QString()));
        QVERIFY(choose(QStringLiteral("撤消")));
        QVERIFY(PageScript::answers(web, value, pasted));
    }

    // A finger held in a web page's field opens its menu every time: the first hold once the page
    // has finished, a hold right after the menu was closed by the key that dismisses it or by a
    // tap beside it, a hold while the field has the focus.
    void aWebFieldsMenuOpensAtEveryHold()
    {
        const QString path = QStringLiteral("/pages/field.html");
        m_stage->harness.portal().addRoute(path, [](const PostedRequest &) {
            return RouteReply::html("<html><head><meta charset='utf-8'><title>办事</title></head><body>"
                                    "<input maxlength=40 placeholder='最多40字'><p id='text' style='margin-top:300px'>网上办事大厅</p></body></html>");
        });
        PageScreen page = open(QStringLiteral("in-app"), m_stage->url(path));
        QVERIFY(PageScript::waitForFirstPage(page.web));
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        for (int round = 1; round <= 8; ++round) {
            QMenu *menu = holdForMenu(page.web, QStringLiteral("input"));
            QVERIFY2(menu, qPrintable(QStringLiteral("no menu at hold %1").arg(round)));
            QCOMPARE(MenuEntries::shown(menu), MenuEntries::phoneEditMenu());
            if (round % 2)
                QVERIFY(m_stage->hand->pressKeys(QKeySequence(Qt::Key_Escape)));
            else
                QVERIFY(m_stage->hand->tapBesideMenu(m_stage->pointOf(page.web->pageWidget(), elementBox(page.web, QStringLiteral("#text")).center())));
            QVERIFY2(Touch::waitFor([] { return !QApplication::activePopupWidget(); }), qPrintable(QStringLiteral("the menu of hold %1 stayed").arg(round)));
        }
    }

    // The first page shown does not make the window again.
    void theWindowStaysTheSameWhenTheFirstPageComes()
    {
        const WId before = m_stage->window->winId();
        auto *page = new BaseWebViewViewController;
        page->setUrlString(m_stage->url(mineralPath));
        m_stage->push(page);
        QVERIFY(PageScript::waitForFirstPage(page->webView()));
        QVERIFY(ServerPicture::showsContent(page->webView(), QRect(), 0.97));
        QCOMPARE(m_stage->window->winId(), before);
    }
};

PORTAL_TEST(WebPagesTest)
#include "WebPagesTest.moc"
