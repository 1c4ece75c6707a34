#include "LookupStage.h"
#include "PageScript.h"
#include "ShownMessages.h"
#include "TestRegistry.h"

#include "columns/TitleEntity.h"
#include "letters/JBXXWriteViewController.h"
#include "letters/QWLMWriteSomeViewController.h"
#include "reading/BaseAnotherArticleViewController.h"

#include "platform/net/HttpRequest.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/WebFormBridge.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewProfile.h"

#include <QSignalSpy>
#include <QStringEncoder>
#include <QTest>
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

    // A page's form data that reaches the view only after the engine has set out with the post
    // itself belongs to that post; once its load has ended, the data is no one's, and the page's
    // next post (here one whose data the page keeps from the watcher) is the engine's with its
    // own fields, never a post of the old ones.
    void aFormHeldTooLateDiesWithItsLoad()
    {
        const QString page = QStringLiteral("/mail/late/form.html");
        const QString action = QStringLiteral("/mail/late/post");
        servePage(portal(), page,
                  QStringLiteral("<html><body><form method='post' action='%1'><input name='who' value='新'></form>"
                                 "<script>document.forms[0].addEventListener('formdata',function(e){e.stopPropagation();});</script>"
                                 "</body></html>")
                      .arg(action));
        servePage(portal(), action, QStringLiteral("<html><head><title>已收到</title></head></html>"));
        PortalFormViewController *form = openForm(portalAddress(page));
        QVERIFY(form);
        WebView *web = form->webView();
        auto *bridge = web->findChild<WebFormBridge *>();
        QVERIFY(bridge);

        // The old data comes while the reload it belongs to is on its way.
        const QVariantMap old{{"action", portalAddress(action)},
                              {"charset", "UTF-8"},
                              {"multipart", false},
                              {"fields", QVariantList{QVariant(QVariantList{"who", QStringLiteral("旧")})}}};
        QSignalSpy finished(web, &WebView::didFinishLoad);
        auto late = std::make_shared<QMetaObject::Connection>();
        *late = connect(web, &WebView::didStartLoad, bridge, [bridge, old, late] {
            QObject::disconnect(*late);
            bridge->hold(old);
        });
        web->reload();
        QVERIFY(Touch::waitFor([&] { return !finished.isEmpty() && !web->isLoading(); }));

        PageScript::evaluate(web, QStringLiteral("document.forms[0].submit();'sent'"));
        QVERIFY(PageScript::answers(web, QStringLiteral("document.title"), QStringLiteral("已收到")));
        const QList<PostedRequest> sent = posts(portal(), action);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().field(QStringLiteral("who")), QStringLiteral("新"));
        QVERIFY(fromTheEngine(sent.first()));
    }

    // A portal that takes longer than a short time-out to answer a letter still gets it once and
    // shows its receipt; a second tap while the letter is on its way sends nothing more.
    void aSlowAnswerIsWaitedForAndSentOnce()
    {
        const QString path = QStringLiteral("/mail/report/index.do");
        auto *form = new QWLMWriteSomeViewController;
        push(form);
        QVERIFY(Touch::waitFor([form] { return !form->webView()->isLoading() && !form->hud()->isShowing(); }));
        QSignalSpy failed(form->webView(), &WebView::didFailLoad);
        portal().setBehaviour(path, RouteBehaviour::fromName(QStringLiteral("late"), 12000));
        PageScript::evaluate(form->webView(), QStringLiteral("document.querySelector('[name=name]').value='苏青禾';"
                                                             "document.querySelector('button').click();'sent'"));
        QVERIFY(Touch::waitFor([&] { return posts(portal(), path).size() == 1; }));
        PageScript::evaluate(form->webView(), QStringLiteral("document.querySelector('button').click();'again'"));
        QVERIFY(PageScript::answers(
            form->webView(), QStringLiteral("document.getElementById('receipt')?document.getElementById('receipt').textContent:''"),
            [](const QString &text) { return !text.isEmpty(); }, 30000));
        QVERIFY(PageScript::evaluate(form->webView(), QStringLiteral("document.body.innerText")).contains(QStringLiteral("苏青禾")));
        QCOMPARE(posts(portal(), path).size(), 1);
        QCOMPARE(failed.count(), 0);
    }
};

PORTAL_TEST(PortalFormPostsTest)
#include "PortalFormPostsTest.moc"
