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
#include "platform/ui/WebFormBridge.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewProfile.h"

#include <QDir>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTest>
#include <QTimer>
#include <QWebEngineProfile>

#include <memory>

using namespace platform;

namespace {

const QString contentPath = QStringLiteral("/app/interfaces/infocontent.do");

// What the earlier client took from any page's console as an order to post.
QString consoleOrder(const QString &action)
{
    return QStringLiteral("console.debug('webview-form-post:'+JSON.stringify({action:'%1',multipart:false,fields:[['a','1']]}));")
        .arg(action);
}

// A picture the page asks for once its script has run, so that a test knows the script is done.
QString doneSignal(const QString &address)
{
    return QStringLiteral("new Image().src='%1';").arg(address);
}

QByteArray gbk(const QString &text)
{
    QStringEncoder encoder("GBK");
    return encoder.encode(text);
}

// The field's bytes as the body carried them: percent-decoded, or the multipart part's data.
QByteArray rawField(const PostedRequest &request, const QByteArray &name)
{
    if (request.header("content-type").startsWith("multipart/form-data")) {
        const QByteArray head = "name=\"" + name + "\"\r\n\r\n";
        const qsizetype start = request.body.indexOf(head);
        if (start < 0)
            return {};
        const qsizetype from = start + head.size();
        return request.body.mid(from, request.body.indexOf("\r\n--", from) - from);
    }
    for (QByteArray pair : request.body.split('&')) {
        if (pair.startsWith(name + '='))
            return QByteArray::fromPercentEncoding(pair.mid(name.size() + 1).replace('+', ' '));
    }
    return {};
}

bool fromTheEngine(const PostedRequest &request)
{
    // The client's own HTTP client sends no fetch metadata.
    return !request.header("sec-fetch-mode").isEmpty();
}

TitleEntity hostileArticle()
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

// A page's form posts in the portal's form screens: the client sends only the page's own posts,
// from its main frame, to its own origin, and sends them as the web engine would (the page's
// charset, the engine's headers and cookies, its redirects), showing the answer from its bytes.
// A second server on another host ("localhost" beside the portal's 127.0.0.1) stands for
// another site.
class PortalFormPostsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<LookupStage> m_stage;
    std::unique_ptr<SamplePortal> m_other;
    QPointer<SideMenuController> m_frame;

    SamplePortal &portal() { return m_stage->harness.portal(); }
    QString portalAddress(const QString &path) const { return m_stage->url(path); }
    QString otherAddress(const QString &path) const { return QStringLiteral("http://localhost:%1%2").arg(m_other->port()).arg(path); }

    void servePage(SamplePortal &server, const QString &path, const QString &html, const QList<QByteArray> &cookies = {})
    {
        server.addRoute(path, [html, cookies](const PostedRequest &) {
            RouteReply reply = RouteReply::html(html.toUtf8());
            for (const QByteArray &cookie : cookies)
                reply.headers.append({"Set-Cookie", cookie});
            return reply;
        });
    }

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
        if (!m_frame) {
            m_frame = new SideMenuController(new ViewController);
            m_stage->window->setRootViewController(m_frame);
        }
        m_frame->pushViewController(screen, false);
    }

    // The report form screen on the page, once the page has loaded.
    PortalFormViewController *openForm(const QString &address)
    {
        auto *form = new JBXXWriteViewController;
        form->setUrlStr(address);
        push(form);
        if (!Touch::waitFor([form] { return !form->webView()->isLoading() && !form->hud()->isShowing(); }))
            return nullptr;
        return form;
    }

    // Waits for the page's signal at the portal that its script has run, then for the client to
    // have nothing on its way.
    bool settled(const QString &donePath)
    {
        return Touch::waitFor([&] { return !portal().posted(donePath).isEmpty() && HttpRequest::outstandingCount() == 0; });
    }

    QList<PostedRequest> posts(SamplePortal &server, const QString &path)
    {
        QList<PostedRequest> all = server.posted(path);
        all.removeIf([](const PostedRequest &request) { return request.method != "POST"; });
        return all;
    }

private slots:
    void init()
    {
        m_stage = std::make_unique<LookupStage>();
        QVERIFY(m_stage->ready());
        m_other = std::make_unique<SamplePortal>();
        QVERIFY(m_other->start() != 0);
    }

    void cleanup()
    {
        m_stage.reset();
        m_other.reset();
    }

    // Hostile pages: nothing a page writes to its console is an order, and no post or redirect
    // carries a cookie to a host that did not set it, or one the engine would hold back. The
    // other site has set a strict, a lax and an HttpOnly cookie; the portal has set its own.
    void aHostilePageMakesTheClientSendNothing_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("arrivalPath");
        QTest::addColumn<int>("arrivals");
        QTest::newRow("console line on a page without a form") << "/mail/hostile/plain.html" << "/other/target" << 0;
        QTest::newRow("console line from a cross-origin frame") << "/mail/hostile/framed.html" << "/other/target" << 0;
        QTest::newRow("console line in an article's body") << "article" << "/other/target" << 0;
        QTest::newRow("form posting to another site") << "/mail/hostile/cross.html" << "/other/target" << 1;
        QTest::newRow("own post redirected to another host") << "/mail/hostile/redirecting.html" << "/other/landing" << 1;
    }

    void aHostilePageMakesTheClientSendNothing()
    {
        QFETCH(QString, page);
        QFETCH(QString, arrivalPath);
        QFETCH(int, arrivals);
        servePage(*m_other, QStringLiteral("/other/cookies.html"), QStringLiteral("<html><body>另一站点</body></html>"),
                  {"strict=1; Path=/; SameSite=Strict", "lax=1; Path=/; SameSite=Lax", "httponly=1; Path=/; HttpOnly"});
        servePage(*m_other, QStringLiteral("/other/target"), QStringLiteral("<html><head><title>另一站点收到</title></head></html>"));
        servePage(*m_other, QStringLiteral("/other/landing"), QStringLiteral("<html><head><title>另一站点落地</title></head></html>"));
        servePage(portal(), QStringLiteral("/mail/hostile/done"), QString());
        const QString order = consoleOrder(otherAddress(QStringLiteral("/other/target")));
        const QString done = doneSignal(portalAddress(QStringLiteral("/mail/hostile/done")));
        const QList<QByteArray> portalCookie{"first=1; Path=/"};
        servePage(portal(), QStringLiteral("/mail/hostile/plain.html"),
                  QStringLiteral("<html><head><title>无表单</title></head><body>说明<script>%1%2</script></body></html>").arg(order, done), portalCookie);
        servePage(*m_other, QStringLiteral("/other/frame.html"),
                  QStringLiteral("<html><body><script>%1%2</script></body></html>").arg(order, done));
        servePage(portal(), QStringLiteral("/mail/hostile/framed.html"),
                  QStringLiteral("<html><head><title>带框架</title></head><body><iframe src='%1'></iframe></body></html>")
                      .arg(otherAddress(QStringLiteral("/other/frame.html"))),
                  portalCookie);
        servePage(portal(), QStringLiteral("/mail/hostile/cross.html"),
                  QStringLiteral("<html><head><title>跨站表单</title></head><body><form method='post' action='%1'>"
                                 "<input name='a' value='1'><button>提交</button></form></body></html>")
                      .arg(otherAddress(QStringLiteral("/other/target"))),
                  portalCookie);
        servePage(portal(), QStringLiteral("/mail/hostile/redirecting.html"),
                  QStringLiteral("<html><head><title>转走</title></head><body><form method='post' action='/mail/hostile/redirect'>"
                                 "<input name='a' value='1'><button>提交</button></form></body></html>"),
                  portalCookie);
        portal().addRoute(QStringLiteral("/mail/hostile/redirect"), [this](const PostedRequest &) {
            return redirect(302, otherAddress(QStringLiteral("/other/landing")));
        });
        portal().addRoute(contentPath, [&](const PostedRequest &) {
            return RouteReply::json(QVariantMap{{"titlecontent", QStringLiteral("<p>正文</p><script>%1%2</script>").arg(order, done)}});
        });

        // The other site's cookies, as a visit there leaves them in the engine.
        WebViewProfile &profile = WebViewProfile::shared();
        {
            WebView visit(QRectF(0, 0, 320, 400));
            QSignalSpy finished(&visit, &WebView::didFinishLoad);
            visit.loadRequest(QUrl(otherAddress(QStringLiteral("/other/cookies.html"))));
            QVERIFY(Touch::waitFor([&] { return !finished.isEmpty(); }));
            QVERIFY(Touch::waitFor([&] { return profile.cookiesForURL(QUrl(otherAddress(QStringLiteral("/")))).size() == 3; }));
        }

        WebView *web = nullptr;
        QString title;
        if (page == QLatin1String("article")) {
            auto *article = new BaseAnotherArticleViewController(hostileArticle(), contentPath, {}, 0);
            push(article);
            QVERIFY(Touch::waitFor([article] { return article->hasLoadedOnce(); }));
            web = article->webView();
        } else {
            PortalFormViewController *form = openForm(portalAddress(page));
            QVERIFY(form);
            web = form->webView();
            title = PageScript::evaluate(web, QStringLiteral("document.title"));
        }
        if (arrivals == 0) {
            QVERIFY(settled(QStringLiteral("/mail/hostile/done")));
        } else {
            PageScript::evaluate(web, QStringLiteral("document.querySelector('button').click();'sent'"));
            QVERIFY(Touch::waitFor([&] { return m_other->posted(arrivalPath).size() == arrivals && HttpRequest::outstandingCount() == 0; }));
        }
        const QList<PostedRequest> arrived = m_other->posted(arrivalPath);
        QCOMPARE(arrived.size(), arrivals);
        for (const PostedRequest &request : arrived) {
            QVERIFY2(fromTheEngine(request), request.header("user-agent").constData());
            QVERIFY2(!request.cookie.contains("first="), request.cookie.constData());
            QVERIFY2(!request.cookie.contains("strict="), request.cookie.constData());
            if (request.method == "POST")
                QVERIFY(!request.header("origin").isEmpty());
        }
        // A line from a frame does not replace the page around it.
        if (!title.isEmpty() && arrivals == 0)
            QCOMPARE(PageScript::evaluate(web, QStringLiteral("document.title")), title);
    }

    // However the page's own form is submitted, the client sends it, and once: the portal acts
    // on the letter and drops the connection, and the form says the network failed with what
    // was typed still in it.
    void theClientSendsThePagesOwnPostOnce_data()
    {
        QTest::addColumn<QString>("submit");
        QTest::newRow("tap on the button") << "document.querySelector('button').click()";
        QTest::newRow("script's submit()") << "document.forms[0].submit()";
        QTest::newRow("script's requestSubmit()") << "document.forms[0].requestSubmit()";
    }

    void theClientSendsThePagesOwnPostOnce()
    {
        QFETCH(QString, submit);
        const QString path = QStringLiteral("/mail/land/index.do");
        PortalFormViewController *form = openForm(portalAddress(path));
        QVERIFY(form);
        portal().setBehaviour(path, RouteBehaviour::fromName(QStringLiteral("drop")));
        PageScript::evaluate(form->webView(), QStringLiteral("document.querySelector('[name=reporter]').value='苏青禾';%1;'sent'").arg(submit));
        QVERIFY(ShownMessages::waitForHud(form->view(), QStringLiteral("网络不给力"), ShownMessages::Phase::Showing));
        QVERIFY(Touch::waitFor([] { return HttpRequest::outstandingCount() == 0; }));
        const QList<PostedRequest> sent = posts(portal(), path);
        QCOMPARE(sent.size(), 1);
        QVERIFY(!fromTheEngine(sent.first()));
        QCOMPARE(sent.first().field(QStringLiteral("reporter")), QStringLiteral("苏青禾"));
        QCOMPARE(PageScript::evaluate(form->webView(), QStringLiteral("document.querySelector('[name=reporter]').value")), QStringLiteral("苏青禾"));
    }

    // A page in GBK, or a form that asks for GBK, posts its fields in GBK, a character GBK lacks
    // written as the engine writes it (a numeric character reference), URL-encoded or multipart,
    // as the engine itself writes them; the portal's answer in GBK reads right whether it names
    // its charset in the header or only in a meta tag.
    void aFormPostIsWrittenInThePagesCharset_data()
    {
        QTest::addColumn<QByteArray>("pageCharset");
        QTest::addColumn<QString>("acceptCharset");
        QTest::addColumn<QString>("enctype");
        QTest::addColumn<bool>("charsetInHeader");
        QTest::newRow("GBK page, URL-encoded, answer's charset in the header")
            << QByteArray("gbk") << QString() << "application/x-www-form-urlencoded" << true;
        QTest::newRow("GBK page, multipart, answer's charset in a meta tag")
            << QByteArray("gbk") << QString() << "multipart/form-data" << false;
        QTest::newRow("UTF-8 page whose form asks for GBK")
            << QByteArray("utf-8") << "gbk" << "application/x-www-form-urlencoded" << false;
    }

    void aFormPostIsWrittenInThePagesCharset()
    {
        QFETCH(QByteArray, pageCharset);
        QFETCH(QString, acceptCharset);
        QFETCH(QString, enctype);
        QFETCH(bool, charsetInHeader);
        const QString page = QStringLiteral("<html><head><meta charset='%1'><title>字符集</title></head><body>"
                                            "<form method='post' action='/mail/gbk/receipt' enctype='%2'%3>"
                                            "<input name='who'><textarea name='note'></textarea><input name='say \"好\"' value='是'>"
                                            "<button name='go' value='提交'>提交</button>"
                                            "</form></body></html>")
                                 .arg(QString::fromLatin1(pageCharset), enctype,
                                      acceptCharset.isEmpty() ? QString() : QStringLiteral(" accept-charset='%1'").arg(acceptCharset));
        portal().addRoute(QStringLiteral("/mail/gbk/form.html"), [page, pageCharset](const PostedRequest &) {
            return RouteReply{200, pageCharset == "gbk" ? gbk(page) : page.toUtf8(), "text/html", {}};
        });
        portal().addRoute(QStringLiteral("/mail/gbk/receipt"), [charsetInHeader](const PostedRequest &request) {
            // The name shown back as its bytes came, in a page of the same charset.
            const QByteArray head = charsetInHeader ? QByteArray() : QByteArray("<meta charset='gbk'>");
            const QByteArray body = "<html><head>" + head + "<title>" + gbk(QStringLiteral("回执")) + "</title></head><body><p id='who'>"
                                    + rawField(request, "who") + "</p></body></html>";
            return RouteReply{200, body, charsetInHeader ? "text/html;charset=GBK" : "text/html", {}};
        });
        const QString fill = QStringLiteral("(function(){var f=document.forms[0];f.who.value='张三\\u{1F600}';"
                                            "f.note.value='a b~*\\n行';f.querySelector('button').click();return 'sent';})()");

        PortalFormViewController *form = openForm(portalAddress(QStringLiteral("/mail/gbk/form.html")));
        QVERIFY(form);
        PageScript::evaluate(form->webView(), fill);
        QVERIFY(Touch::waitFor([&] { return posts(portal(), QStringLiteral("/mail/gbk/receipt")).size() == 1; }));
        const PostedRequest sent = posts(portal(), QStringLiteral("/mail/gbk/receipt")).first();
        QVERIFY(!fromTheEngine(sent));
        QCOMPARE(rawField(sent, "who"), QByteArray("\xd5\xc5\xc8\xfd&#128512;"));
        QCOMPARE(rawField(sent, "note"), QByteArray("a b~*\r\n\xd0\xd0"));
        QCOMPARE(rawField(sent, "go"), gbk(QStringLiteral("提交")));
        QVERIFY(PageScript::answers(form->webView(), QStringLiteral("document.title+'|'+document.getElementById('who').textContent"),
                                    QStringLiteral("回执|张三\U0001F600")));

        // The engine writes the same form the same way.
        WebView engine(QRectF(0, 0, 320, 400));
        QSignalSpy finished(&engine, &WebView::didFinishLoad);
        engine.loadRequest(QUrl(portalAddress(QStringLiteral("/mail/gbk/form.html"))));
        QVERIFY(Touch::waitFor([&] { return !finished.isEmpty(); }));
        PageScript::evaluate(&engine, fill);
        QVERIFY(Touch::waitFor([&] { return posts(portal(), QStringLiteral("/mail/gbk/receipt")).size() == 2; }));
        const PostedRequest written = posts(portal(), QStringLiteral("/mail/gbk/receipt")).last();
        QVERIFY(fromTheEngine(written));
        if (enctype.startsWith(QLatin1String("multipart")))
            QCOMPARE(sent.fields, written.fields);
        else
            QCOMPARE(sent.body, written.body);
    }

    // The client's post carries what the engine's own request for the page carried: its
    // User-Agent and its Accept-Language, which asks for Chinese; and as the engine's post would,
    // the page as Referer and the page's origin.
    void aPostCarriesTheEnginesHeaders()
    {
        servePage(portal(), QStringLiteral("/mail/headers/form.html"),
                  QStringLiteral("<html><body><form method='post' action='/mail/headers/post'><input name='a' value='1'>"
                                 "<button>提交</button></form></body></html>"));
        servePage(portal(), QStringLiteral("/mail/headers/post"), QStringLiteral("<html><head><title>已收到</title></head></html>"));
        const QString address = portalAddress(QStringLiteral("/mail/headers/form.html"));
        PortalFormViewController *form = openForm(address);
        QVERIFY(form);
        PageScript::evaluate(form->webView(), QStringLiteral("document.querySelector('button').click();'sent'"));
        QVERIFY(Touch::waitFor([&] { return posts(portal(), QStringLiteral("/mail/headers/post")).size() == 1; }));
        const PostedRequest page = portal().posted(QStringLiteral("/mail/headers/form.html")).first();
        const PostedRequest post = posts(portal(), QStringLiteral("/mail/headers/post")).first();
        QVERIFY(!fromTheEngine(post));
        QCOMPARE(post.header("referer"), address.toUtf8());
        QCOMPARE(post.header("origin"), QUrl(address).adjusted(QUrl::RemovePath).toString().toUtf8());
        QCOMPARE(post.header("user-agent"), page.header("user-agent"));
        QCOMPARE(post.header("accept-language"), page.header("accept-language"));
        QVERIFY2(post.header("accept-language").startsWith("zh-CN"), post.header("accept-language").constData());
        QVERIFY(PageScript::answers(form->webView(), QStringLiteral("document.title"), QStringLiteral("已收到")));
    }

    // A redirect of the post: 301, 302 and 303 to the page's origin are followed as a GET that
    // carries the cookie the redirect set, which the engine keeps; a 307 there is posted again;
    // one the engine would not follow (307 to another host, 302 to a file, a loop) sends nothing
    // more and shows the screen's failure message.
    void aRedirectedPostEndsAsTheEngineWould_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QByteArray>("landingMethod");
        QTest::newRow("302 to the page's origin") << 302 << "same" << QByteArray("GET");
        QTest::newRow("303 to the page's origin") << 303 << "same" << QByteArray("GET");
        QTest::newRow("301 to the page's origin") << 301 << "same" << QByteArray("GET");
        QTest::newRow("307 to the page's origin") << 307 << "same" << QByteArray("POST");
        QTest::newRow("307 to another host") << 307 << "other" << QByteArray();
        QTest::newRow("302 to a file") << 302 << "file" << QByteArray();
        QTest::newRow("302 to itself, over and over") << 302 << "itself" << QByteArray();
    }

    void aRedirectedPostEndsAsTheEngineWould()
    {
        QFETCH(int, status);
        QFETCH(QString, to);
        QFETCH(QByteArray, landingMethod);
        const QString landing = to == QLatin1String("same")     ? portalAddress(QStringLiteral("/mail/moved/landing"))
                                : to == QLatin1String("other")  ? otherAddress(QStringLiteral("/mail/moved/landing"))
                                : to == QLatin1String("itself") ? portalAddress(QStringLiteral("/mail/moved/post"))
                                                                : QStringLiteral("file:///etc/hostname");
        servePage(portal(), QStringLiteral("/mail/moved/form.html"),
                  QStringLiteral("<html><body><form method='post' action='/mail/moved/post'><input name='a' value='1'>"
                                 "<button>提交</button></form></body></html>"));
        portal().addRoute(QStringLiteral("/mail/moved/post"), [status, landing](const PostedRequest &) {
            return redirect(status, landing, "hop=" + QByteArray::number(status) + "; Path=/");
        });
        for (SamplePortal *server : {&portal(), m_other.get()})
            servePage(*server, QStringLiteral("/mail/moved/landing"), QStringLiteral("<html><head><title>落地</title></head></html>"));

        PortalFormViewController *form = openForm(portalAddress(QStringLiteral("/mail/moved/form.html")));
        QVERIFY(form);
        QSignalSpy failed(form->webView(), &WebView::didFailLoad);
        PageScript::evaluate(form->webView(), QStringLiteral("document.querySelector('button').click();'sent'"));
        if (landingMethod.isEmpty()) {
            QVERIFY(ShownMessages::waitForHud(form->view(), QStringLiteral("网络不给力"), ShownMessages::Phase::Showing));
            QVERIFY(Touch::waitFor([] { return HttpRequest::outstandingCount() == 0; }));
            QCOMPARE(posts(portal(), QStringLiteral("/mail/moved/post")).size(), 1);
            QVERIFY(m_other->posted(QStringLiteral("/mail/moved/landing")).isEmpty());
            return;
        }
        QVERIFY(PageScript::answers(form->webView(), QStringLiteral("document.title"), QStringLiteral("落地")));
        QCOMPARE(posts(portal(), QStringLiteral("/mail/moved/post")).size(), 1);
        const QList<PostedRequest> landed = portal().posted(QStringLiteral("/mail/moved/landing"));
        QCOMPARE(landed.size(), 1);
        QCOMPARE(landed.first().method, landingMethod);
        if (landingMethod == "POST")
            QCOMPARE(landed.first().field(QStringLiteral("a")), QStringLiteral("1"));
        const QByteArray hop = "hop=" + QByteArray::number(status);
        QVERIFY2(landed.first().cookie.contains(hop), landed.first().cookie.constData());
        // Kept by the engine: the page it shows reads it.
        QVERIFY(PageScript::evaluate(form->webView(), QStringLiteral("document.cookie")).contains(QString::fromLatin1(hop)));
        QCOMPARE(failed.count(), 0);
    }

    // A script's submit() leaves the page busy for a while: the engine learns only late that its
    // own post was stopped, and the portal's answer, which came at once, is still shown.
    void anAnswerOutrunningABusyPageIsShown()
    {
        const QString page = QStringLiteral("/mail/busy/form.html");
        const QString action = QStringLiteral("/mail/busy/post");
        servePage(portal(), page,
                  QStringLiteral("<html><body><form method='post' action='%1'><input name='who' value='苏青禾'></form></body></html>")
                      .arg(action));
        servePage(portal(), action, QStringLiteral("<html><head><title>已收到</title></head></html>"));
        PortalFormViewController *form = openForm(portalAddress(page));
        QVERIFY(form);
        QSignalSpy finished(form->webView(), &WebView::didFinishLoad);
        PageScript::evaluate(form->webView(), QStringLiteral("document.forms[0].submit();"
                                                             "setTimeout(function(){var t=Date.now();while(Date.now()-t<1500);},0);'sent'"));
        QVERIFY(Touch::waitFor([&] { return !finished.isEmpty(); }));
        QVERIFY(PageScript::answers(form->webView(), QStringLiteral("document.title"), QStringLiteral("已收到")));
        QCOMPARE(posts(portal(), action).size(), 1);
    }

    // A submission the page announces only after the engine has set out with it belongs to that
    // load; once the load has ended, the announcement is no one's. The page's next navigation
    // to the same action (here a frame's form posting to the whole page, which the watcher of
    // the page does not see) is the engine's with the frame's fields, never a post the view sends
    // in its place.
    void aSubmissionAnnouncedTooLateDiesWithItsLoad()
    {
        const QString page = QStringLiteral("/mail/late/form.html");
        const QString action = QStringLiteral("/mail/late/post");
        servePage(portal(), page, QStringLiteral("<html><body><iframe src='/mail/late/frame.html'></iframe></body></html>"));
        servePage(portal(), QStringLiteral("/mail/late/frame.html"),
                  QStringLiteral("<html><body><form method='post' action='%1' target='_top'><input name='who' value='框架'></form>"
                                 "</body></html>")
                      .arg(action));
        servePage(portal(), action, QStringLiteral("<html><head><title>已收到</title></head></html>"));
        PortalFormViewController *form = openForm(portalAddress(page));
        QVERIFY(form);
        WebView *web = form->webView();
        auto *bridge = web->findChild<WebFormBridge *>();
        QVERIFY(bridge);

        // The announcement comes while the reload it belongs to is on its way.
        const QVariantMap late{{"action", portalAddress(action)}, {"charset", "UTF-8"}, {"multipart", false}};
        QSignalSpy finished(web, &WebView::didFinishLoad);
        auto announcing = std::make_shared<QMetaObject::Connection>();
        *announcing = connect(web, &WebView::didStartLoad, bridge, [bridge, late, announcing] {
            QObject::disconnect(*announcing);
            bridge->announce(late);
        });
        web->reload();
        QVERIFY(Touch::waitFor([&] { return !finished.isEmpty() && !web->isLoading(); }));

        PageScript::evaluate(web, QStringLiteral("document.querySelector('iframe').contentDocument.forms[0].submit();'sent'"));
        QVERIFY(PageScript::answers(web, QStringLiteral("document.title"), QStringLiteral("已收到")));
        const QList<PostedRequest> sent = posts(portal(), action);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().field(QStringLiteral("who")), QStringLiteral("框架"));
        QVERIFY(fromTheEngine(sent.first()));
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
        servePage(portal(), cached, QStringLiteral("<html><body><img src='%1?picture'>说明</body></html>").arg(cached));
        portal().addRoute(contentPath, [&](const PostedRequest &) {
            return RouteReply::json(
                QVariantMap{{"titlecontent", QStringLiteral("<p>正文<img src='%1?picture'></p>").arg(portalAddress(cached))}});
        });
        if (before == QLatin1String("article")) {
            auto *article = new BaseAnotherArticleViewController(hostileArticle(), contentPath, {}, 0);
            push(article);
            QVERIFY(Touch::waitFor([article] { return article->hasLoadedOnce(); }));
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
            QVERIFY(PageScript::answers(questionnaire->webView(), QStringLiteral("typeof getinputvalues"), QStringLiteral("function")));
        }

        QString earlierSession;
        for (int visit = 1; visit <= 3; ++visit) {
            PortalFormViewController *form = openForm(portalAddress(path));
            QVERIFY(form);
            const QList<PostedRequest> visits = portal().posted(path);
            QCOMPARE(visits.size(), visit);
            if (!earlierSession.isEmpty())
                QVERIFY2(!visits.last().cookie.contains(earlierSession.toUtf8()), visits.last().cookie.constData());
            const QString session = PageScript::evaluate(form->webView(), QStringLiteral("document.cookie"));
            QVERIFY2(session.startsWith(QLatin1String("JSESSIONID=")) && session != earlierSession, qPrintable(session));
            earlierSession = session;
            if (visit == 3) {
                PageScript::evaluate(form->webView(), QStringLiteral("document.querySelector('button').click();'sent'"));
                QVERIFY(Touch::waitFor([&] { return posts(portal(), path).size() == 1; }));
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
        QVERIFY(Touch::waitFor([form] { return !form->webView()->isLoading() && !form->hud()->isShowing(); }));
        QSignalSpy failed(form->webView(), &WebView::didFailLoad);
        portal().setBehaviour(path, RouteBehaviour::fromName(QStringLiteral("late"), 12000));
        PageScript::evaluate(form->webView(), QStringLiteral("document.querySelector('[name=name]').value='苏青禾';"
                                                             "document.querySelector('button').click();'sent'"));
        QVERIFY(PageScript::answers(
            form->webView(), QStringLiteral("document.getElementById('receipt')?document.getElementById('receipt').textContent:''"),
            [](const QString &text) { return !text.isEmpty(); }, 30000));
        QVERIFY(PageScript::evaluate(form->webView(), QStringLiteral("document.body.innerText")).contains(QStringLiteral("苏青禾")));
        QCOMPARE(posts(portal(), path).size(), 1);
        QCOMPARE(failed.count(), 0);
    }

    // Whether a submission goes is the page's to say, after every handler it has, wherever the
    // handler listens: a cancelled submission sends nothing, by the client or the engine.
    void aSubmissionThePageCancelsSendsNothing_data()
    {
        QTest::addColumn<QString>("submit");
        QTest::newRow("tap on the button") << "document.querySelector('button').click()";
        QTest::newRow("script's requestSubmit()") << "document.forms[0].requestSubmit()";
    }

    void aSubmissionThePageCancelsSendsNothing()
    {
        QFETCH(QString, submit);
        const QString action = QStringLiteral("/mail/cancel/post");
        servePage(portal(), QStringLiteral("/mail/cancel/form.html"),
                  QStringLiteral("<html><head><title>表单</title></head><body><form method='post' action='%1'>"
                                 "<input name='a' value='1'><button>提交</button></form><script>"
                                 "window.addEventListener('submit',function(e){e.preventDefault();%2});</script></body></html>")
                      .arg(action, doneSignal(portalAddress(QStringLiteral("/mail/cancel/done")))));
        servePage(portal(), QStringLiteral("/mail/cancel/done"), QString());
        PortalFormViewController *form = openForm(portalAddress(QStringLiteral("/mail/cancel/form.html")));
        QVERIFY(form);
        PageScript::evaluate(form->webView(), submit + QStringLiteral(";'sent'"));
        QVERIFY(settled(QStringLiteral("/mail/cancel/done")));
        QVERIFY(PageScript::answers(form->webView(), QStringLiteral("document.title"), QStringLiteral("表单")));
        QVERIFY(!form->webView()->isLoading());
        QVERIFY(portal().posted(action).isEmpty());
    }

    // The fields are those the engine sends: the page's own formdata handlers add to them, however
    // the page submitted, and the submitting button is one of them.
    void aFieldThePageAddsIsSent_data()
    {
        QTest::addColumn<QString>("submit");
        QTest::addColumn<QString>("button");
        QTest::newRow("script's submit()") << "document.forms[0].submit()" << QString();
        QTest::newRow("script's requestSubmit()") << "document.forms[0].requestSubmit()" << QString();
        QTest::newRow("tap on the button") << "document.querySelector('button').click()" << "发送";
    }

    void aFieldThePageAddsIsSent()
    {
        QFETCH(QString, submit);
        QFETCH(QString, button);
        const QString action = QStringLiteral("/mail/added/post");
        servePage(portal(), QStringLiteral("/mail/added/form.html"),
                  QStringLiteral("<html><body><form method='post' action='%1'><input name='a' value='1'>"
                                 "<button name='go' value='发送'>提交</button></form><script>"
                                 "window.addEventListener('formdata',function(e){e.formData.append('tok','T');});</script></body></html>")
                      .arg(action));
        servePage(portal(), action, QStringLiteral("<html><head><title>已收到</title></head></html>"));
        PortalFormViewController *form = openForm(portalAddress(QStringLiteral("/mail/added/form.html")));
        QVERIFY(form);
        PageScript::evaluate(form->webView(), submit + QStringLiteral(";'sent'"));
        QVERIFY(PageScript::answers(form->webView(), QStringLiteral("document.title"), QStringLiteral("已收到")));
        const QList<PostedRequest> sent = posts(portal(), action);
        QCOMPARE(sent.size(), 1);
        QVERIFY(!fromTheEngine(sent.first()));
        const QString expected = button.isEmpty() ? QStringLiteral("a=1&tok=T")
                                                  : QStringLiteral("a=1&go=%1&tok=T").arg(QString::fromLatin1(QUrl::toPercentEncoding(button)));
        QCOMPARE(QString::fromLatin1(sent.first().body), expected);
    }

    // A file that a page's handler adds makes the submission the engine's to send, with the file.
    void aFileThePageAddsLeavesThePostToTheEngine()
    {
        const QString action = QStringLiteral("/mail/blob/post");
        servePage(portal(), QStringLiteral("/mail/blob/form.html"),
                  QStringLiteral("<html><body><form method='post' action='%1' enctype='multipart/form-data'><input name='a' value='1'>"
                                 "<button>提交</button></form><script>window.addEventListener('formdata',function(e){"
                                 "e.formData.append('note',new Blob(['附件'],{type:'text/plain'}),'note.txt');});</script></body></html>")
                      .arg(action));
        servePage(portal(), action, QStringLiteral("<html><head><title>已收到</title></head></html>"));
        PortalFormViewController *form = openForm(portalAddress(QStringLiteral("/mail/blob/form.html")));
        QVERIFY(form);
        PageScript::evaluate(form->webView(), QStringLiteral("document.querySelector('button').click();'sent'"));
        QVERIFY(PageScript::answers(form->webView(), QStringLiteral("document.title"), QStringLiteral("已收到")));
        const QList<PostedRequest> sent = posts(portal(), action);
        QCOMPARE(sent.size(), 1);
        QVERIFY(fromTheEngine(sent.first()));
        QCOMPARE(rawField(sent.first(), "a"), QByteArray("1"));
        QVERIFY2(sent.first().body.contains("filename=\"note.txt\""), sent.first().body.constData());
        QVERIFY(sent.first().body.contains(QStringLiteral("附件").toUtf8()));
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
        portal().addRoute(action, [](const PostedRequest &request) {
            const QString who = request.field(QStringLiteral("who"));
            return RouteReply::html(QStringLiteral("<html><head><title>已收到 %1</title></head><body><img src='/mail/slow/shown?who=%1'>"
                                                   "</body></html>")
                                        .arg(who)
                                        .toUtf8());
        });
        portal().setBehaviour(action, RouteBehaviour::fromName(QStringLiteral("late"), delay));
        portal().setBehaviour(QStringLiteral("/mail/slow/sentinel"), RouteBehaviour::fromName(QStringLiteral("late"), delay));

        PortalFormViewController *form = openForm(portalAddress(QStringLiteral("/mail/slow/first.html")));
        QVERIFY(form);
        WebView *web = form->webView();
        web->loadRequest(QUrl(portalAddress(QStringLiteral("/mail/slow/form.html"))));
        QVERIFY(PageScript::answers(web, QStringLiteral("document.title"), QStringLiteral("表单")));
        QVERIFY(Touch::waitFor([web] { return !web->isLoading(); }));
        PageScript::evaluate(web, QStringLiteral("document.querySelector('button').click();'sent'"));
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
        auto *sentinel = new HttpRequest(QUrl(portalAddress(QStringLiteral("/mail/slow/sentinel"))), this);
        bool answered = false;
        sentinel->setCompletionBlock([&answered](const HttpRequest &) { answered = true; });
        sentinel->startAsynchronous();
        // An answer that came is shown after a round trip to the page.
        QVERIFY(Touch::waitFor([&] { return answered && HttpRequest::outstandingCount() == 0; }, 30000));
        PageScript::evaluate(web, QStringLiteral("'round trip'"));
        QVERIFY(Touch::waitFor([web] { return !web->isLoading(); }, 30000));
        QVERIFY(PageScript::answers(web, QStringLiteral("document.title"), staysTitle));
        const QList<PostedRequest> shown = portal().posted(QStringLiteral("/mail/slow/shown"));
        QVERIFY(std::none_of(shown.cbegin(), shown.cend(),
                             [](const PostedRequest &ping) { return ping.field(QStringLiteral("who")) == QStringLiteral("一"); }));
        QCOMPARE(posts(portal(), action).size(), newer == QLatin1String("submission") ? 2 : 1);
    }

    // A page's file field opens the device's picker inside the window, in Chinese: the sheet
    // offers the camera and the photo library, the library's picture goes to the page as a file
    // under the app home, and the engine sends it with the form.
    void aFileFieldOpensTheDevicesPicker()
    {
        WebFilePicker::install();
        const auto uninstall = qScopeGuard([] { WebView::setFileChooser({}); });
        const QString action = QStringLiteral("/mail/file/post");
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
        QTimer person;
        person.setInterval(50);
        connect(&person, &QTimer::timeout, this, [&] {
            auto *sheet = ViewQuery::first<ActionSheet>(window);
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
                person.stop();
                Touch::tap(cell);
            }
        });
        person.start();
        const QStringList box = PageScript::evaluate(web, QStringLiteral("(function(){var r=document.querySelector('[type=file]')"
                                                                         ".getBoundingClientRect();return r.left+r.width/2+','+(r.top+r.height/2);})()"))
                                    .split(QLatin1Char(','));
        QCOMPARE(box.size(), 2);
        Touch::tap(web->pageWidget(), QPoint(int(box.at(0).toDouble()), int(box.at(1).toDouble())));
        QVERIFY(PageScript::answers(web, QStringLiteral("(function(){var f=document.querySelector('[type=file]').files;"
                                                        "return f.length?f[0].name:'';})()"),
                                    QStringLiteral("image.jpg")));
        QCOMPARE(sheetTitles, (QStringList{QStringLiteral("拍照"), QStringLiteral("照片图库"), QStringLiteral("取消")}));
        const QStringList written = QDir(AppHome::tmpPath()).entryList({QStringLiteral("*")}, QDir::Dirs | QDir::NoDotAndDotDot);
        QVERIFY(std::any_of(written.cbegin(), written.cend(), [](const QString &folder) {
            return QFileInfo::exists(QDir(AppHome::tmpPath()).filePath(folder + QStringLiteral("/image.jpg")));
        }));

        PageScript::evaluate(web, QStringLiteral("document.querySelector('button').click();'sent'"));
        QVERIFY(PageScript::answers(web, QStringLiteral("document.title"), QStringLiteral("已收到")));
        const QList<PostedRequest> sent = posts(portal(), action);
        QCOMPARE(sent.size(), 1);
        QVERIFY(fromTheEngine(sent.first()));
        QCOMPARE(rawField(sent.first(), "who"), QStringLiteral("苏青禾").toUtf8());
        QVERIFY2(sent.first().body.contains("name=\"photo\"; filename=\"image.jpg\""), sent.first().body.left(400).constData());
        QVERIFY(sent.first().body.contains("Content-Type: image/jpeg\r\n\r\n\xff\xd8"));
    }

    // A Secure cookie on loopback, which the engine counts as a secure origin, is sent with the
    // client's post as the engine sends it with its own requests, and a fresh visit deletes it.
    void aSecureCookieOnLoopbackIsSentAndDeleted()
    {
        const QString page = QStringLiteral("/mail/secure/form.html");
        const QString action = QStringLiteral("/mail/secure/post");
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
        QVERIFY2(enginesCookies.contains("token=S"), enginesCookies.constData());
        PageScript::evaluate(form->webView(), QStringLiteral("document.querySelector('button').click();'sent'"));
        QVERIFY(PageScript::answers(form->webView(), QStringLiteral("document.title"), QStringLiteral("已收到")));
        QCOMPARE(posts(portal(), action).size(), 1);
        QVERIFY(!fromTheEngine(posts(portal(), action).first()));
        QCOMPARE(posts(portal(), action).first().cookie, enginesCookies);

        m_frame->popViewController(false);
        QVERIFY(openForm(portalAddress(page)));
        const QList<PostedRequest> visits = portal().posted(page);
        QCOMPARE(visits.size(), 2);
        QVERIFY2(visits.last().cookie.isEmpty(), visits.last().cookie.constData());
    }
};

PORTAL_TEST(PortalFormPostsTest)
#include "PortalFormPostsTest.moc"
