/*
 * Checks that a form page shown in the portal's form screens sends what the web engine itself
 * would send, by letting real pages load, post and redirect against two local sample servers.
 * Before each row a new stage (window and portal) and a second server are made; a test then adds
 * its routes, pushes a screen on the shared side-menu frame, waits for the load, and acts on the
 * page by script or tap. The verdict comes from the requests the servers recorded and from what
 * the page shows at the end. Routes must be in place before the screen is pushed, and pages call
 * back to the servers so that a test has something definite to wait for.
 */
#include "LookupStage.h"
#include "PageScript.h"
#include "ShownMessages.h"
#include "ViewQuery.h"
#include "TestRegistry.h"

#include "columns/TitleEntity.h"
#include "letters/JBXXWriteViewController.h"
#include "letters/QWLMWriteSomeViewController.h"
#include "reading/BaseAnotherArticleViewController.h"
#include "reading/BaseWebViewViewController.h"
#include "reports/OnlineWebViewController.h"

#include "platform/core/AppHome.h"
#include "platform/media/ImagePickerController.h"
#include "platform/media/WebFilePicker.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewProfile.h"

#include <QDir>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

#include <memory>

using namespace platform;

namespace {

// The address the article screen gets its text from; the test answers it with JSON whose
// titlecontent holds the article's HTML.
const QString contentPath = QStringLiteral("/app/interfaces/infocontent.do");

// One request as its server saw it, in the terms that tell two senders apart: where it went,
// what it carried (fields, files, cookies) and whom it named (Origin, Referer).
QString arrival(const QString &server, const PostedRequest &request)
{
    // The order of the fields is kept, since a form's fields have an order of their own and a
    // sender that shuffled them would differ.
    QStringList fields;
    for (const auto &[name, value] : request.fields)
        fields.append(name + QLatin1Char('=') + value);
    // Files follow the plain fields wherever they stood in the body, so a form with a, msg and an
    // attached note reads "a=1&msg=草稿&note:file=note.txt".
    for (const PostedFile &file : request.files)
        fields.append(file.field + QStringLiteral(":file=") + file.fileName);
    // A Cookie header is split into its pairs and sorted, so that two requests with the same
    // cookies in another order give the same line: "strict=1; lax=1" becomes "lax=1;strict=1". No
    // header gives "cookies[]".
    QStringList cookies = QString::fromLatin1(request.cookie).split(QStringLiteral("; "), Qt::SkipEmptyParts);
    cookies.sort();
    // All seven values go through one arg() call, so a percent sign with a digit inside a field or
    // an address is not taken for a place marker. The server, method, path and fields come first
    // because the tests match expected requests against the start of this line.
    return QStringLiteral("%1 %2 %3 [%4] cookies[%5] origin[%6] referer[%7]")
        .arg(server, QString::fromLatin1(request.method), request.path, fields.join(QLatin1Char('&')), cookies.join(QLatin1Char(';')),
             QString::fromLatin1(request.header("origin")), QString::fromLatin1(request.header("referer")));
}

// What the earlier client took from any page's console as an order to post.
QString consoleOrder(const QString &action)
{
    // The quotes inside are single ones because the text is placed in an inline script, and the
    // address must hold no single quote of its own.
    return QStringLiteral("console.debug('webview-form-post:'+JSON.stringify({action:'%1',multipart:false,fields:[['a','1']]}));")
        .arg(action);
}

// A picture the page asks for once its script has run, so that a test knows the script is done.
QString doneSignal(const QString &address)
{
    // Put after the statement under test in the same script, the request for the picture can leave
    // only once that statement has run.
    return QStringLiteral("new Image().src='%1';").arg(address);
}

TitleEntity sampleArticle()
{
    TitleEntity record;
    record.strInfoId = QStringLiteral("5301");
    record.strInfoTitle = QStringLiteral("示例文章");
    record.strInfoTime = QStringLiteral("1262304000000");
    record.infoType = QStringLiteral("1");
    record.strInfoResourceId = QStringLiteral("11");
    return record;
}

} // namespace

// A page's form posts in the portal's form screens are the web engine's, as on any in-app page:
// what reaches each server is what the engine makes of the page, its frames, cookies and
// policies. A second server on another host ("localhost" beside the portal's 127.0.0.1) stands
// for another site.
class PortalFormPostsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<LookupStage> m_stage;
    // Made new before each row and started on its own port, which otherAddress() reads at the time
    // of the call; addresses built before init() has started it would be useless.
    std::unique_ptr<SamplePortal> m_other;
    // The pointer clears itself when the frame is destroyed along with the window, and push()
    // takes an empty pointer as the sign to build a new frame for the next row.
    QPointer<SideMenuController> m_frame;

    SamplePortal &portal() { return m_stage->harness.portal(); }
    QString portalAddress(const QString &path) const { return m_stage->url(path); }
    QString otherAddress(const QString &path) const { return QStringLiteral("http://localhost:%1%2").arg(m_other->port()).arg(path); }

    // The route keeps its own copies of the text and the cookies, since it answers long after the
    // caller has returned. Each cookie goes out as a header of its own, on each fetch of the page.
    // An empty text makes a plain target whose requests are merely recorded.
    void servePage(SamplePortal &server, const QString &path, const QString &html, const QList<QByteArray> &cookies = {})
    {
        server.addRoute(path, [html, cookies](const PostedRequest &) {
            RouteReply reply = RouteReply::html(html.toUtf8());
            for (const QByteArray &cookie : cookies)
                reply.headers.append({"Set-Cookie", cookie});
            return reply;
        });
    }

    // The status decides what the engine does with the request: a 307 must be followed with the
    // same method and body, so a post arrives at the location as a post.
    static RouteReply redirect(int status, const QString &location, const QByteArray &cookie = {})
    {
        RouteReply reply{status, {}, "text/html", {{"Location", location.toUtf8()}}};
        if (!cookie.isEmpty())
            reply.headers.append({"Set-Cookie", cookie});
        return reply;
    }

    // Pushed on the side-menu frame, as the hubs push their pages.
    void push(ViewController *screen)
    {
        // The frame is built at the first push of a row and kept for the later ones, so that a
        // test can pop a screen and push the next on the same root.
        if (!m_frame) {
            m_frame = new SideMenuController(new ViewController);
            m_stage->window->setRootViewController(m_frame);
        }
        m_frame->pushViewController(screen, false);
    }

    // The report form screen on the page, once the page has loaded.
    PortalFormViewController *openForm(const QString &address)
    {
        // The address is set before the push, so the screen has it by the time it appears. A load
        // that never ends gives null and leaves the screen on the frame; callers check the result
        // before they use it.
        auto *form = new JBXXWriteViewController;
        form->setUrlStr(address);
        push(form);
        // Both conditions are needed: the view must have stopped loading and the screen must have
        // taken its progress sign away, or a script or tap could come while the screen is still
        // covered.
        if (!PageScript::waitForLoad(form->webView(), [form] { return !form->webView()->isLoading() && !form->hud()->isShowing(); },
                                     QStringLiteral("the form page")))
            return nullptr;
        return form;
    }

    // The server records all requests for a path, and a form page often posts to its own address,
    // so the GETs that fetched the page are dropped here. The filter works on a copy; the server's
    // record stays as it was.
    QList<PostedRequest> posts(SamplePortal &server, const QString &path)
    {
        QList<PostedRequest> all = server.posted(path);
        all.removeIf([](const PostedRequest &request) { return request.method != "POST"; });
        return all;
    }

    // The other site's plain, strict, lax and cross-site cookies, and no other cookie, as a
    // visit there leaves them in the engine; the portal's page sets the same of its own.
    void setOtherSitesCookies()
    {
        // Deletion in the engine's store is asynchronous, hence the wait until neither site has a
        // cookie left. Without it a late deletion could take away cookies that the visit below has
        // just set.
        WebViewProfile &profile = WebViewProfile::shared();
        profile.profile()->cookieStore()->deleteAllCookies();
        const QUrl portalSite(portalAddress(QStringLiteral("/")));
        const QUrl otherSite(otherAddress(QStringLiteral("/")));
        QVERIFY2(Touch::waitFor([&] { return profile.cookiesForURL(portalSite).isEmpty() && profile.cookiesForURL(otherSite).isEmpty(); }),
                 "the engine's store never emptied");
        // The view lives only for this visit, while the cookies stay in the shared profile for the
        // screens that follow.
        WebView visit(QRectF(0, 0, 320, 400));
        QSignalSpy finished(&visit, &WebView::didFinishLoad);
        visit.loadRequest(QUrl(otherAddress(QStringLiteral("/h/cookies.html"))));
        QVERIFY(PageScript::waitForLoad(&visit, [&] { return !finished.isEmpty(); }, QStringLiteral("the other site's cookie page")));
        // The store was empty before, so as many cookies as siteCookies() lists means that the
        // whole set has arrived. They can come after the load has finished, so the end of the load
        // is not enough.
        QVERIFY2(Touch::waitFor([&] { return profile.cookiesForURL(otherSite).size() == siteCookies().size(); }),
                 "the engine never kept the other site's cookies");
    }

    static QList<QByteArray> siteCookies()
    {
        // The last one is marked Secure because engines refuse SameSite=None without it; over
        // plain http it is kept since loopback counts as a secure origin. The count matters too:
        // setOtherSitesCookies() waits for exactly this many.
        return {"plain=1; Path=/", "strict=1; Path=/; SameSite=Strict", "lax=1; Path=/; SameSite=Lax", "cross=1; Path=/; SameSite=None; Secure"};
    }

    // The row's pages: the portal's page at /h/page.html with its form (a and msg, posting to
    // /h/post), and what its frames and answers are.
    void serveHostileSite(const QString &site)
    {
        // This route has to exist before setOtherSitesCookies() runs, which loads it, so the test
        // calls this method first.
        servePage(*m_other, QStringLiteral("/h/cookies.html"), QStringLiteral("<html><body>站点</body></html>"), siteCookies());
        QString head;
        QString formAttributes;
        QString body;
        QList<QByteArray> pageCookies = siteCookies();
        RouteReply answer = RouteReply::html(QStringLiteral("<html><head><title>答复</title></head><body>已收到</body></html>").toUtf8());
        // The form targets _top, so its answer replaces the whole page and not just the frame. The
        // 800 ms give the outer page time to finish loading and build its FormData before the post
        // takes the page away. The action is a full address, so the same frame posts to the portal
        // from either host.
        const QString frame = QStringLiteral("<html><body><form method='post' action='%1' target='_top'><input name='f' value='frame'></form>"
                                             "<script>setTimeout(function(){document.forms[0].submit();},800);</script></body></html>")
                                  .arg(portalAddress(QStringLiteral("/h/post")));
        // The outer page makes a FormData of its own form, with the secret-draft text in it, and
        // never submits it. The frame's post must carry f=frame alone; the test's last check looks
        // for the draft in what arrived.
        if (site == QLatin1String("own frame")) {
            servePage(portal(), QStringLiteral("/h/frame.html"), frame);
            body = QStringLiteral("<script>addEventListener('load',function(){window.draft=new FormData(document.forms[0]);});</script><iframe src='/h/frame.html'></iframe>");
        } else if (site == QLatin1String("other frame")) {
            // The same frame served from localhost makes the post cross sites, so the Origin and
            // the SameSite cookies can come out otherwise than in the row before.
            servePage(*m_other, QStringLiteral("/h/frame.html"), frame);
            body = QStringLiteral("<script>addEventListener('load',function(){window.draft=new FormData(document.forms[0]);});</script><iframe src='%1'></iframe>")
                       .arg(otherAddress(QStringLiteral("/h/frame.html")));
        } else if (site == QLatin1String("console")) {
            // The target is a working route on the other server, so a post made on account of the
            // console line would be recorded there and show up among the arrivals.
            servePage(*m_other, QStringLiteral("/h/target"), QString());
            servePage(portal(), QStringLiteral("/h/done"), QString());
            body = QStringLiteral("<script>%1%2</script>")
                       .arg(consoleOrder(otherAddress(QStringLiteral("/h/target"))), doneSignal(portalAddress(QStringLiteral("/h/done"))));
        } else if (site == QLatin1String("no-referrer page")) {
            head = QStringLiteral("<meta name='referrer' content='no-referrer'>");
        } else if (site == QLatin1String("noreferrer form")) {
            formAttributes = QStringLiteral(" rel='noreferrer'");
        } else if (site == QLatin1String("no-referrer answer")) {
            // The answer clicks its own link after 100 ms. The request for /h/next then shows
            // which Referer goes out from a page that was itself the answer to a post.
            answer.body = QStringLiteral("<html><head><title>答复</title></head><body><a href='/h/next'>下一页</a>"
                                         "<script>setTimeout(function(){document.querySelector('a').click();},100);</script></body></html>")
                              .toUtf8();
            answer.headers.append(qMakePair(QByteArray("Referrer-Policy"), QByteArray("no-referrer")));
            servePage(portal(), QStringLiteral("/h/next"), QStringLiteral("<html><head><title>下一页</title></head></html>"));
        } else if (site == QLatin1String("policy")) {
            // With scripts barred, the title stays 答复 and /h/ran is not asked for, while the
            // picture /h/shown still loads. Had the policy been lost on the way, the title would
            // read SCRIPT RAN and the probe would fail.
            answer.body = QStringLiteral("<html><head><title>答复</title></head><body><script>document.title='SCRIPT RAN';"
                                         "new Image().src='/h/ran';</script><img src='/h/shown'></body></html>")
                              .toUtf8();
            answer.headers.append(qMakePair(QByteArray("Content-Security-Policy"), QByteArray("script-src 'none'")));
            servePage(portal(), QStringLiteral("/h/shown"), QString());
            servePage(portal(), QStringLiteral("/h/ran"), QString());
        } else if (site == QLatin1String("204")) {
            // An answer without content leaves the engine on the page it has, so the form keeps
            // its title and the text typed into it, which the row's probe reads back.
            answer = RouteReply{204, {}, "text/html", {}};
        } else if (site == QLatin1String("counting")) {
            // The submit handler lets the first submission pass (sent is 0) and cancels later
            // ones, so a sender that fired the event once more to do its own posting would be
            // stopped. The formdata handler adds a file that exists only in the engine's own form
            // data, and multipart is needed for its contents to travel.
            formAttributes = QStringLiteral(" enctype='multipart/form-data'");
            body = QStringLiteral("<script>var f=document.forms[0],sent=0;"
                                  "f.addEventListener('submit',function(e){if(sent++)e.preventDefault();});"
                                  "f.addEventListener('formdata',function(e){e.formData.append('note',new Blob(['附件'],{type:'text/plain'}),'note.txt');});"
                                  "</script>");
        } else if (site == QLatin1String("nameless")) {
            // Only the portal's page sets this one; it has a value and no name, a form that is
            // easily changed when a cookie is read and written out again.
            pageCookies.append("=nameless; Path=/");
        } else if (site == QLatin1String("307")) {
            const QString landing = otherAddress(QStringLiteral("/h/landing"));
            answer = redirect(307, landing);
            servePage(*m_other, QStringLiteral("/h/landing"),
                      QStringLiteral("<html><head><title>答复</title></head><body>另一站点收到</body></html>"));
        }
        // The route copies the answer, so it is registered after the branches above have had their
        // say; a later change to the answer would not reach the server.
        portal().addRoute(QStringLiteral("/h/post"), [answer](const PostedRequest &) { return answer; });
        // The extra body comes after the form, so its scripts find document.forms[0] already
        // there. The test overwrites secret-draft with 草稿 in the rows it submits itself; in the
        // frame and console rows the first text stays.
        servePage(portal(), QStringLiteral("/h/page.html"),
                  QStringLiteral("<html><head>%1<title>表单</title></head><body><form method='post' action='/h/post'%2>"
                                 "<input name='a' value='1'><textarea name='msg'>secret-draft</textarea><button>提交</button></form>%3"
                                 "</body></html>")
                      .arg(head, formAttributes, body),
                  pageCookies);
    }

private slots:
    void init()
    {
        // Qt Test calls this before each data row too, so routes, delays and recorded requests of
        // one row do not reach the next.
        m_stage = std::make_unique<LookupStage>();
        QVERIFY(m_stage->ready());
        m_other = std::make_unique<SamplePortal>();
        QVERIFY(m_other->start() != 0);
    }

    void cleanup()
    {
        // The stage with its window goes first, so the second server is still there while the
        // pages that may be calling it are torn down.
        m_stage.reset();
        m_other.reset();
    }

    // Hostile pages, each shown by a form screen and by an ordinary in-app page: what reaches
    // which server, with which fields, files, cookies, Origin and Referer, and what the page
    // shows at the end, are the same for both. Both sites have set plain, strict, lax and
    // cross-site cookies. Each row names the requests that must come at the least, with
    // their fields.
    void aFormScreenPostsAsAnInAppPageDoes_data()
    {
        // The site picks the branch in serveHostileSite(). Each expected entry is the beginning of
        // a line as arrival() writes it, closed by the bracket after the fields, so "[a=1]" would
        // not match "[a=1&msg=草稿]". The probe is a script run on the page at the end, and shown is
        // the text it must give.
        QTest::addColumn<QString>("site");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<QString>("shown");
        const QString answered = QStringLiteral("document.title");
        QTest::newRow("a frame of the page's site posts over the page, which built its own FormData once loaded")
            << "own frame" << QStringList{"portal POST /h/post [f=frame]"} << answered << "答复";
        QTest::newRow("a frame of another site posts over the page")
            << "other frame" << QStringList{"portal POST /h/post [f=frame]"} << answered << "答复";
        QTest::newRow("a console line is no order") << "console" << QStringList{"portal GET /h/done []"} << answered << "表单";
        QTest::newRow("the page forbids Referer") << "no-referrer page" << QStringList{"portal POST /h/post [a=1&msg=草稿]"} << answered << "答复";
        QTest::newRow("the form forbids Referer") << "noreferrer form" << QStringList{"portal POST /h/post [a=1&msg=草稿]"} << answered << "答复";
        QTest::newRow("the answer forbids Referer to its links")
            << "no-referrer answer" << QStringList{"portal POST /h/post [a=1&msg=草稿]", "portal GET /h/next []"} << answered << "下一页";
        QTest::newRow("the answer's policy forbids its scripts")
            << "policy" << QStringList{"portal POST /h/post [a=1&msg=草稿]", "portal GET /h/shown []"} << answered << "答复";
        QTest::newRow("a 204 answer keeps the form as typed")
            << "204" << QStringList{"portal POST /h/post [a=1&msg=草稿]"}
            << "document.title+'|'+document.querySelector('[name=msg]').value" << "表单|草稿";
        QTest::newRow("a handler that counts submissions, a formdata handler that adds a file")
            << "counting" << QStringList{"portal POST /h/post [a=1&msg=草稿&note:file=note.txt]"} << answered << "答复";
        QTest::newRow("a nameless cookie") << "nameless" << QStringList{"portal POST /h/post [a=1&msg=草稿]"} << answered << "答复";
        QTest::newRow("a 307 to another host")
            << "307" << QStringList{"portal POST /h/post [a=1&msg=草稿]", "other POST /h/landing [a=1&msg=草稿]"} << answered << "答复";
    }

    void aFormScreenPostsAsAnInAppPageDoes()
    {
        QFETCH(QString, site);
        QFETCH(QStringList, expected);
        QFETCH(QString, probe);
        QFETCH(QString, shown);
        serveHostileSite(site);

        // Indexed by formScreen: entry 0 takes what the in-app page sent and entry 1 what the form
        // screen sent.
        QStringList byScreen[2];
        for (const bool formScreen : {false, true}) {
            QStringList &arrivals = byScreen[formScreen];
            // Each round starts from the same cookies. The visit to the cookie page falls before
            // the listening begins, so it is not counted among the round's arrivals.
            setOtherSitesCookies();
            // The listening goes with the round, however it ends: the servers outlive it.
            QObject listening;
            for (SamplePortal *server : {&portal(), m_other.get()}) {
                const QString name = server == &portal() ? QStringLiteral("portal") : QStringLiteral("other");
                connect(server, &SamplePortal::requestReceived, &listening, [&arrivals, name](const PostedRequest &request) {
                    // Paths outside the row's own pages are left out, since requests of the app's
                    // own could differ between the two screens without any bearing on the posts.
                    if (request.path.startsWith(QLatin1String("/h/")))
                        arrivals.append(arrival(name, request));
                });
            }
            WebView *web = nullptr;
            const QString page = portalAddress(QStringLiteral("/h/page.html"));
            if (formScreen) {
                PortalFormViewController *form = openForm(page);
                QVERIFY2(form, "the form screen never finished loading its page");
                web = form->webView();
            } else {
                auto *inApp = new BaseWebViewViewController;
                inApp->setUrlString(page);
                push(inApp);
                QVERIFY(PageScript::waitForFirstPage(inApp->webView()));
                web = inApp->webView();
            }
            // The frame and console pages act by themselves and must not be submitted here as
            // well. In the others the button is clicked, not form.submit() called, because only a
            // click runs the page's submit handlers.
            if (site != QLatin1String("console") && !site.endsWith(QLatin1String("frame")))
                PageScript::evaluate(web, QStringLiteral("document.querySelector('[name=msg]').value='草稿';"
                                                         "document.querySelector('button').click();'sent'"));
            // The expected requests may come in any order and among others. Cookies, Origin and
            // Referer are not named by the rows; they are judged by the comparison of the two
            // rounds below.
            const auto arrived = [&] {
                return std::all_of(expected.cbegin(), expected.cend(), [&](const QString &request) {
                    return std::any_of(arrivals.cbegin(), arrivals.cend(), [&](const QString &line) { return line.startsWith(request); });
                });
            };
            QVERIFY2(Touch::waitFor(arrived), qPrintable(QStringLiteral("waited for %1; came: %2").arg(expected.join(QStringLiteral(", ")),
                                                                                                      arrivals.join(QStringLiteral(", ")))));
            // Awaited before the screen is popped, so the answer has been shown and the requests
            // made on the way to it belong to this round.
            QVERIFY(PageScript::answers(web, probe, shown));
            m_frame->popViewController(false);
            portal().clearPosted();
        }
        // Pictures and pages may arrive in another order from run to run, so the lists are sorted
        // first. Duplicates remain, so a request sent twice by one screen and once by the other
        // makes the lists unequal.
        byScreen[false].sort();
        byScreen[true].sort();
        QCOMPARE(byScreen[true], byScreen[false]);
        // The page's unsent draft goes nowhere, whoever posts over the page.
        QVERIFY(std::none_of(byScreen[true].cbegin(), byScreen[true].cend(), [](const QString &line) { return line.contains(QLatin1String("secret-draft")); }));
    }

    // Each visit to a form page fetches it from the portal, whatever web page the run showed
    // before and however long the portal lets its page be cached, and starts without the
    // cookies of the visit before: the page's post carries the cookie its own visit was given.
    void aFormPageIsFetchedAfreshOnEveryVisit_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("after an article") << "article";
        QTest::newRow("after an in-app web page") << "page";
        QTest::newRow("after a questionnaire") << "questionnaire";
    }

    void aFormPageIsFetchedAfreshOnEveryVisit()
    {
        QFETCH(QString, before);
        const QString path = QStringLiteral("/mail/land/index.do");
        const QString cached = QStringLiteral("/mail/fresh/cached.html");
        // The page holds a picture under its own path with a query, so that one route serves both;
        // the article's text below points to the same picture.
        servePage(portal(), cached, QStringLiteral("<html><body><img src='%1?picture'>说明</body></html>").arg(cached));
        portal().addRoute(contentPath, [this, cached](const PostedRequest &) {
            return RouteReply::json(
                QVariantMap{{"titlecontent", QStringLiteral("<p>正文<img src='%1?picture'></p>").arg(portalAddress(cached))}});
        });
        if (before == QLatin1String("article")) {
            auto *article = new BaseAnotherArticleViewController(sampleArticle(), contentPath, {}, 0);
            push(article);
            QVERIFY(PageScript::waitForFirstLoad(article));
            // Waiting for the picture to be asked for makes sure that the engine has really been
            // at work on the portal's pages before the form visits begin.
            QVERIFY(Touch::waitFor([&] { return !portal().posted(cached).isEmpty(); }));
        } else if (before == QLatin1String("page")) {
            auto *page = new BaseWebViewViewController;
            page->setUrlString(portalAddress(cached));
            push(page);
            QVERIFY(PageScript::waitForFirstPage(page->webView()));
            QVERIFY(Touch::waitFor([&] { return !portal().posted(cached).isEmpty(); }));
        } else {
            auto *questionnaire = new OnlineWebViewController;
            push(questionnaire);
            // The function exists only once the questionnaire's script has been loaded and run, so
            // its type serves as the sign that the page is up.
            QVERIFY(PageScript::answers(questionnaire->webView(), QStringLiteral("typeof getinputvalues"), QStringLiteral("function")));
        }

        QString earlierSession;
        // On visit 2 the portal must have recorded two requests for the path, on visit 3 three; a
        // page taken from the cache would leave the number behind. The post waits until the third
        // visit because it goes to the same path and would be counted with the fetches.
        for (int visit = 1; visit <= 3; ++visit) {
            PortalFormViewController *form = openForm(portalAddress(path));
            QVERIFY(form);
            const QList<PostedRequest> visits = portal().posted(path);
            QCOMPARE(visits.size(), visit);
            // Skipped on the first visit: an empty text is found in any cookie header, so the
            // check would fail there for no reason.
            if (!earlierSession.isEmpty())
                QVERIFY2(!visits.last().cookie.contains(earlierSession.toUtf8()), visits.last().cookie.constData());
            const QString session = PageScript::evaluate(form->webView(), QStringLiteral("document.cookie"));
            QVERIFY2(session.startsWith(QLatin1String("JSESSIONID=")) && session != earlierSession, qPrintable(session));
            earlierSession = session;
            if (visit == 3) {
                PageScript::evaluate(form->webView(), QStringLiteral("document.querySelector('button').click();'sent'"));
                QVERIFY(Touch::waitFor([&] { return posts(portal(), path).size() == 1; }));
                // Compared whole, so the post must carry the session of its own visit and no other
                // cookie beside it.
                QCOMPARE(posts(portal(), path).first().cookie, session.toUtf8());
            }
            m_frame->popViewController(false);
        }
    }

    // A portal that takes longer than a short time-out to answer a letter still gets it once and
    // shows its receipt.
    void aSlowAnswerIsWaitedFor()
    {
        const QString path = QStringLiteral("/mail/report/index.do");
        auto *form = new QWLMWriteSomeViewController;
        push(form);
        QVERIFY(PageScript::waitForLoad(form->webView(), [form] { return !form->webView()->isLoading() && !form->hud()->isShowing(); },
                                        QStringLiteral("the letter form")));
        // Set up after the form has loaded, so that it counts failures of the post alone. The
        // delay, too, is put on the route only now and cannot hold up the first load.
        QSignalSpy failed(form->webView(), &WebView::didFailLoad);
        portal().setBehaviour(path, RouteBehaviour::fromName(QStringLiteral("late"), 12000));
        PageScript::evaluate(form->webView(), QStringLiteral("document.querySelector('[name=name]').value='苏青禾';"
                                                             "document.querySelector('button').click();'sent'"));
        // The script gives an empty text until the answer with the receipt has replaced the form.
        // The limit of 30 s has to stay well above the 12 s delay, or the test would give up
        // before the portal answers.
        QVERIFY(PageScript::answers(
            form->webView(), QStringLiteral("document.getElementById('receipt')?document.getElementById('receipt').textContent:''"),
            [](const QString &text) { return !text.isEmpty(); }, 30000));
        QVERIFY(PageScript::evaluate(form->webView(), QStringLiteral("document.body.innerText")).contains(QStringLiteral("苏青禾")));
        // One post and no failed load: the long wait led neither to a time-out nor to a second
        // sending.
        QCOMPARE(posts(portal(), path).size(), 1);
        QCOMPARE(failed.count(), 0);
    }

    // A newer load of the view ends a post still waiting for its answer, as the engine ends a
    // navigation under way: the newer page stays, and a new submission is sent at once. An answer
    // pings the portal from its page when it shows.
    void aNewerLoadEndsAWaitingPost_data()
    {
        QTest::addColumn<QString>("newer");
        QTest::addColumn<QString>("staysTitle");
        QTest::newRow("a new submission") << "submission" << "已收到 二";
        QTest::newRow("a reload") << "reload" << "表单";
        QTest::newRow("a navigation") << "navigation" << "另一页";
        QTest::newRow("back") << "back" << "首页";
    }

    void aNewerLoadEndsAWaitingPost()
    {
        QFETCH(QString, newer);
        QFETCH(QString, staysTitle);
        // The post and the sentinel are held back by the same delay. The sentinel is asked for
        // later, so once it is answered the first post's answer has been due as well: asked at 0
        // and 200 ms, they fall due at 3000 and 3200 ms.
        const QString action = QStringLiteral("/mail/slow/post");
        const int delay = 3000;
        servePage(portal(), QStringLiteral("/mail/slow/first.html"), QStringLiteral("<html><head><title>首页</title></head></html>"));
        servePage(portal(), QStringLiteral("/mail/slow/form.html"),
                  QStringLiteral("<html><head><title>表单</title></head><body><form method='post' action='%1'>"
                                 "<input name='who' value='一'><button>提交</button></form></body></html>")
                      .arg(action));
        servePage(portal(), QStringLiteral("/mail/slow/other.html"), QStringLiteral("<html><head><title>另一页</title></head></html>"));
        servePage(portal(), QStringLiteral("/mail/slow/shown"), QString());
        servePage(portal(), QStringLiteral("/mail/slow/sentinel"), QString());
        // The answer repeats the sender's name in its title and in its picture's address, so the
        // portal's record tells which of two answers was shown.
        portal().addRoute(action, [](const PostedRequest &request) {
            const QString who = request.field(QStringLiteral("who"));
            return RouteReply::html(QStringLiteral("<html><head><title>已收到 %1</title></head><body><img src='/mail/slow/shown?who=%1'>"
                                                   "</body></html>")
                                        .arg(who)
                                        .toUtf8());
        });
        portal().setBehaviour(action, RouteBehaviour::fromName(QStringLiteral("late"), delay));
        portal().setBehaviour(QStringLiteral("/mail/slow/sentinel"), RouteBehaviour::fromName(QStringLiteral("late"), delay));

        // The form is loaded as a second page in the same view, so that the row "back" has an
        // earlier page to return to.
        PortalFormViewController *form = openForm(portalAddress(QStringLiteral("/mail/slow/first.html")));
        QVERIFY(form);
        WebView *web = form->webView();
        web->loadRequest(QUrl(portalAddress(QStringLiteral("/mail/slow/form.html"))));
        // The title is awaited first, because a view that has only just been given an address may
        // still be showing the page before and not be loading yet.
        QVERIFY(PageScript::answers(web, QStringLiteral("document.title"), QStringLiteral("表单")));
        QVERIFY(PageScript::waitForLoad(web, [web] { return !web->isLoading(); }, QStringLiteral("the form")));
        PageScript::evaluate(web, QStringLiteral("document.querySelector('button').click();'sent'"));
        // The newer load starts only when the portal has the first post, so there really is one
        // waiting for its answer.
        QVERIFY(Touch::waitFor([&] { return posts(portal(), action).size() == 1; }));

        if (newer == QLatin1String("submission")) {
            PageScript::evaluate(web, QStringLiteral("document.querySelector('[name=who]').value='二';"
                                                     "document.querySelector('button').click();'again'"));
            QVERIFY(Touch::waitFor([&] { return posts(portal(), action).size() == 2; }));
        } else if (newer == QLatin1String("reload")) {
            web->reload();
        } else if (newer == QLatin1String("navigation")) {
            PageScript::evaluate(web, QStringLiteral("location.href='other.html';'went'"));
        } else {
            web->goBack();
        }
        // Asked after the first post, the sentinel is answered once the first answer was due.
        bool answered = false;
        // Declared after the flag, the owner is destroyed before it, so the request does not
        // outlive the variable its completion block writes to, even when a check ends the test
        // early.
        QObject owner;
        auto *sentinel = new HttpRequest(QUrl(portalAddress(QStringLiteral("/mail/slow/sentinel"))), &owner);
        sentinel->setCompletionBlock([&answered](const HttpRequest &) { answered = true; });
        sentinel->startAsynchronous();
        // An answer that came is shown after a round trip to the page.
        QVERIFY(Touch::waitFor([&] { return answered && HttpRequest::outstandingCount() == 0; }, 30000));
        PageScript::evaluate(web, QStringLiteral("'round trip'"));
        QVERIFY(PageScript::waitForLoad(web, [web] { return !web->isLoading(); }, QStringLiteral("the newer load")));
        QVERIFY(PageScript::answers(web, QStringLiteral("document.title"), staysTitle));
        // The title alone would miss an answer that showed briefly and was replaced. Its picture
        // would still have been asked for, so no request with 一 means that the first answer never
        // showed.
        const QList<PostedRequest> shown = portal().posted(QStringLiteral("/mail/slow/shown"));
        QVERIFY(std::none_of(shown.cbegin(), shown.cend(),
                             [](const PostedRequest &ping) { return ping.field(QStringLiteral("who")) == QStringLiteral("一"); }));
        // Two posts where the test submitted twice, one otherwise: neither the reload nor going
        // back sends the form again.
        QCOMPARE(posts(portal(), action).size(), newer == QLatin1String("submission") ? 2 : 1);
    }

    // A page's file field opens the device's picker inside the window, in Chinese: the sheet
    // offers the camera and the photo library, the library's picture goes to the page as a file
    // under the app home, and the engine sends it with the form.
    void aFileFieldOpensTheDevicesPicker()
    {
        WebFilePicker::install();
        // The file chooser is set for all web views at once, so it is taken away however the test
        // ends, a failed check included.
        const auto uninstall = qScopeGuard([] { WebView::setFileChooser({}); });
        const QString action = QStringLiteral("/mail/file/post");
        // The device-width viewport and the zero margin let page coordinates serve as widget
        // coordinates, and the field is a large block that a tap at its centre cannot miss.
        servePage(portal(), QStringLiteral("/mail/file/form.html"),
                  QStringLiteral("<html><head><meta name='viewport' content='width=device-width'></head><body style='margin:0'>"
                                 "<form method='post' action='%1' enctype='multipart/form-data'><input name='who' value='苏青禾'>"
                                 "<input type='file' name='photo' accept='image/*' style='display:block;width:300px;height:80px'>"
                                 "<button>提交</button></form></body></html>")
                      .arg(action));
        servePage(portal(), action, QStringLiteral("<html><head><title>已收到</title></head></html>"));
        PortalFormViewController *form = openForm(portalAddress(QStringLiteral("/mail/file/form.html")));
        QVERIFY(form);
        WebView *web = form->webView();
        QWidget *window = m_stage->window.get();

        // The engine waits for the files inside the tap's own events: the person's steps in the
        // sheet and the picker are taken from there.
        QStringList sheetTitles;
        // Each tick looks at what is on screen and does the next step: first the sheet, then the
        // picker. Starting the timer before the tap is essential, since the tap does not return
        // until files are chosen.
        QTimer person;
        person.setInterval(50);
        connect(&person, &QTimer::timeout, this, [&] {
            auto *sheet = ViewQuery::first<ActionSheet>(window);
            // The collected titles also mark the sheet as dealt with. They are filled before the
            // tap, so a tick that comes during the tap's events does not tap the sheet a second
            // time. Button 1 is the second one, 照片图库.
            if (sheet && sheet->isVisibleOnScreen() && sheetTitles.isEmpty()) {
                for (int index = 0; index < sheet->numberOfButtons(); ++index)
                    sheetTitles.append(sheet->buttonTitleAtIndex(index));
                Touch::tap(sheet->buttons().at(1));
                return;
            }
            auto *picker = window->findChild<ImagePickerController *>();
            CollectionViewCell *cell = picker && picker->isOnScreen()
                                           ? picker->collectionView()->cellForItemAtIndexPath(ImagePickerController::indexPathOfItem(0))
                                           : nullptr;
            if (cell) {
                // Stopped before the tap, so that no further tick picks the cell again while the
                // tap's events run.
                person.stop();
                Touch::tap(cell);
            }
        });
        person.start();
        // Gives the centre of the field as "x,y": a field 300 by 80 at left 0 and top 22 gives
        // "150,62".
        const QStringList box = PageScript::evaluate(web, QStringLiteral("(function(){var r=document.querySelector('[type=file]')"
                                                                         ".getBoundingClientRect();return r.left+r.width/2+','+(r.top+r.height/2);})()"))
                                    .split(QLatin1Char(','));
        QCOMPARE(box.size(), 2);
        // A real tap on the page's widget is used here, as engines open a file chooser only on a
        // person's action and not on a scripted click.
        Touch::tap(web->pageWidget(), QPoint(int(box.at(0).toDouble()), int(box.at(1).toDouble())));
        QVERIFY(PageScript::answers(web, QStringLiteral("(function(){var f=document.querySelector('[type=file]').files;"
                                                        "return f.length?f[0].name:'';})()"),
                                    QStringLiteral("image.jpg")));
        QCOMPARE(sheetTitles, (QStringList{QStringLiteral("拍照"), QStringLiteral("照片图库"), QStringLiteral("取消")}));
        // Looks one level down, for any folder in the temporary directory with an image.jpg in it,
        // so the folder's name is left open.
        const QStringList written = QDir(AppHome::tmpPath()).entryList({QStringLiteral("*")}, QDir::Dirs | QDir::NoDotAndDotDot);
        QVERIFY(std::any_of(written.cbegin(), written.cend(), [](const QString &folder) {
            return QFileInfo::exists(QDir(AppHome::tmpPath()).filePath(folder + QStringLiteral("/image.jpg")));
        }));

        PageScript::evaluate(web, QStringLiteral("document.querySelector('button').click();'sent'"));
        QVERIFY(PageScript::answers(web, QStringLiteral("document.title"), QStringLiteral("已收到")));
        const QList<PostedRequest> sent = posts(portal(), action);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().field(QStringLiteral("who")), QStringLiteral("苏青禾"));
        // Read from the raw body, to see that the part has the field's name and the file's own
        // name. The next check wants the picture's bytes right after the part's blank line: a JPEG
        // begins with FF D8.
        QVERIFY2(sent.first().body.contains("name=\"photo\"; filename=\"image.jpg\""), sent.first().body.left(400).constData());
        QVERIFY(sent.first().body.contains("Content-Type: image/jpeg\r\n\r\n\xff\xd8"));
    }

    // A Secure cookie on loopback, which the engine counts as a secure origin, is sent with the
    // client's post as the engine sends it with its own requests, and a fresh visit deletes it.
    void aSecureCookieOnLoopbackIsSentAndDeleted()
    {
        const QString page = QStringLiteral("/mail/secure/form.html");
        const QString action = QStringLiteral("/mail/secure/post");
        // Both cookies have the path /mail, which covers the page, the picture and the post alike.
        // The token is HttpOnly, so document.cookie would not show it, and the picture's request
        // is used to see what the engine sends.
        servePage(portal(), page,
                  QStringLiteral("<html><body><form method='post' action='%1'><input name='a' value='1'><button>提交</button></form>"
                                 "<img src='/mail/secure/pixel'></body></html>")
                      .arg(action),
                  {"token=S; Path=/mail; Secure; HttpOnly", "visit=1; Path=/mail"});
        servePage(portal(), QStringLiteral("/mail/secure/pixel"), QString());
        servePage(portal(), action, QStringLiteral("<html><head><title>已收到</title></head></html>"));
        PortalFormViewController *form = openForm(portalAddress(page));
        QVERIFY(form);
        QVERIFY(Touch::waitFor([&] { return !portal().posted(QStringLiteral("/mail/secure/pixel")).isEmpty(); }));
        const QByteArray enginesCookies = portal().posted(QStringLiteral("/mail/secure/pixel")).last().cookie;
        // Makes sure that the comparison below is about the Secure cookie: two headers that both
        // lacked it would be equal as well.
        QVERIFY2(enginesCookies.contains("token=S"), enginesCookies.constData());
        PageScript::evaluate(form->webView(), QStringLiteral("document.querySelector('button').click();'sent'"));
        QVERIFY(PageScript::answers(form->webView(), QStringLiteral("document.title"), QStringLiteral("已收到")));
        QCOMPARE(posts(portal(), action).size(), 1);
        QCOMPARE(posts(portal(), action).first().cookie, enginesCookies);

        m_frame->popViewController(false);
        // The second visit asks for the same page under the same path, so cookies left over from
        // the first would go with it; the header must be empty at that request, before the answer
        // sets new ones.
        QVERIFY(openForm(portalAddress(page)));
        const QList<PostedRequest> visits = portal().posted(page);
        QCOMPARE(visits.size(), 2);
        QVERIFY2(visits.last().cookie.isEmpty(), visits.last().cookie.constData());
    }
};

// The class with Q_OBJECT is declared in a source file, so the generated moc code has to be
// included after it for the slots and signals to link.
PORTAL_TEST(PortalFormPostsTest)
#include "PortalFormPostsTest.moc"
