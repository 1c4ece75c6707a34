#include "EngineRenderers.h"
#include "SamplePdf.h"
#include "PageScript.h"
#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "platform/net/HttpRequest.h"
#include "platform/net/PartPrefetch.h"
#include "platform/ui/SystemFont.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewProfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTest>
#include <QWebEngineProfile>

#include <memory>

using namespace platform;

namespace {

// A page of at least the given size whose bulk lies in a comment, before its last element: it
// shows that a string of any size arrives whole, without asking the engine to lay out megabytes
// of text, which on a busy machine takes it minutes.
QString pageWithTitle(const QString &title, qsizetype bodyBytes)
{
    QString html = QStringLiteral("<html><head><title>%1</title></head><body><p id='first'>开始</p><!--").arg(title);
    const QString filler = QStringLiteral("山河资源部 部门信息 0123456789\n");
    html.reserve(bodyBytes + 200);
    while (html.toUtf8().size() < bodyBytes)
        html += filler.repeated(1000);
    return html + QStringLiteral("--><a id='link' href='next.html'>下一页</a></body></html>");
}

// The markup with its numeric character references read, as the engine reads them.
QString withReferencesRead(QString markup)
{
    static const QRegularExpression reference(QStringLiteral("&#([xX]?)([0-9A-Fa-f]+);?"));
    for (QRegularExpressionMatch found = reference.match(markup); found.hasMatch(); found = reference.match(markup)) {
        const char32_t character = found.captured(2).toUInt(nullptr, found.captured(1).isEmpty() ? 10 : 16);
        markup.replace(found.capturedStart(), found.capturedLength(), QString::fromUcs4(&character, 1));
    }
    return markup;
}

} // namespace

class WebViewTest : public QObject
{
    Q_OBJECT

private:
    QSet<qint64> m_renderersBefore;
    std::unique_ptr<TestHarness> m_harness;
    std::unique_ptr<WebView> m_view;

    QUrl portalUrl(const QString &path) const { return QUrl(m_harness->portalUrl() + path); }

    static QUrl closedPortUrl()
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        const quint16 port = server.serverPort();
        server.close();
        return QUrl(QStringLiteral("http://127.0.0.1:%1/nothing.html").arg(port));
    }

    void servePage(const QString &path, const QString &html)
    {
        m_harness->portal().addRoute(path, [html](const PostedRequest &) { return RouteReply::html(html.toUtf8()); });
    }

    // A part whose request the portal takes and never answers.
    void serveHeldPart(const QString &path, const QByteArray &contentType)
    {
        const RouteReply reply = contentType == "image/png" ? RouteReply::png(QImage(24, 16, QImage::Format_RGB32)) : RouteReply{200, "", contentType, {}};
        m_harness->portal().addRoute(path, [reply](const PostedRequest &) { return reply; });
        m_harness->portal().setBehaviour(path, RouteBehaviour::fromName(QStringLiteral("late"), 600000));
    }

    // A page with one line of sample text per (id, family), each falling back to a serif face.
    bool loadFontSamples(const QList<QPair<QString, QString>> &samples)
    {
        QString html = QStringLiteral("<html><body>");
        for (const auto &[id, family] : samples)
            html += QStringLiteral("<p><span id='%1' style=\"font-family:'%2', serif\">Shanhe 部门信息 2015</span></p>").arg(id, family);
        servePage(QStringLiteral("/pages/fonts.html"), html + QStringLiteral("</body></html>"));
        QSignalSpy finished(m_view.get(), &WebView::didFinishLoad);
        m_view->loadRequest(portalUrl(QStringLiteral("/pages/fonts.html")));
        return loadFinished(finished);
    }

    double sampleWidth(const QString &id)
    {
        return PageScript::evaluate(m_view.get(), QStringLiteral("document.getElementById('%1').getBoundingClientRect().width").arg(id)).toDouble();
    }

    // The load status of the page's face of the family; empty when the page has none.
    QString faceStatus(const QString &family)
    {
        return PageScript::evaluate(m_view.get(), QStringLiteral("Array.from(document.fonts).filter(function(f){return f.family.replace(/[\"']/g,'')==='%1';})"
                                                     ".map(function(f){return f.status;}).join()")
                                          .arg(family));
    }

    // A page takes a busy machine, or a sanitizer build, a long while.
    bool loadFinished(QSignalSpy &finished, int count = 1)
    {
        return PageScript::waitForLoad(m_view.get(), [&] { return finished.count() >= count; }, QStringLiteral("%1 finished loads").arg(count));
    }

private slots:
    void init()
    {
        m_renderersBefore = EngineRenderers::running();
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
        m_view = std::make_unique<WebView>(QRectF(0, 0, 320, 480));
        m_view->show();
    }

    void cleanup()
    {
        m_view.reset();
        m_harness.reset();
        EngineRenderers::waitUntilEnded(m_renderersBefore);
    }

    void loadsHtmlStringsOfAnySize_data()
    {
        QTest::addColumn<qsizetype>("bytes");
        QTest::addColumn<bool>("withBase");
        QTest::newRow("small, no base address") << qsizetype(1000) << false;
        QTest::newRow("3 MB, no base address") << qsizetype(3 * 1024 * 1024) << false;
        QTest::newRow("small, base address") << qsizetype(1000) << true;
        QTest::newRow("3 MB, base address") << qsizetype(3 * 1024 * 1024) << true;
    }

    void loadsHtmlStringsOfAnySize()
    {
        QFETCH(qsizetype, bytes);
        QFETCH(bool, withBase);
        const QUrl base = withBase ? portalUrl(QStringLiteral("/pages/index.html")) : QUrl();
        QSignalSpy finished(m_view.get(), &WebView::didFinishLoad);
        m_view->loadHTMLString(pageWithTitle(QStringLiteral("文章"), bytes), base);
        QVERIFY(loadFinished(finished));

        QCOMPARE(PageScript::evaluate(m_view.get(), QStringLiteral("document.title")), QStringLiteral("文章"));
        QCOMPARE(PageScript::evaluate(m_view.get(), QStringLiteral("document.getElementById('first').textContent")), QStringLiteral("开始"));
        QCOMPARE(m_view->url(), withBase ? base : QUrl(QStringLiteral("about:blank")));
        if (withBase)
            QCOMPARE(PageScript::evaluate(m_view.get(), QStringLiteral("document.getElementById('link').href")),
                     portalUrl(QStringLiteral("/pages/next.html")).toString());
    }

    // A page longer and wider than the view scrolls with no desktop scroll bar taking room.
    void pagesShowNoScrollBars()
    {
        QSignalSpy finished(m_view.get(), &WebView::didFinishLoad);
        m_view->loadHTMLString(QStringLiteral("<!DOCTYPE html><html><body style='margin:0'><div style='width:2000px;height:4000px'>山河资源部</div>"
                                              "</body></html>"));
        QVERIFY(loadFinished(finished));
        QVERIFY(PageScript::answers(m_view.get(), QStringLiteral("document.documentElement.scrollHeight > window.innerHeight"),
                                    [](const QString &answer) { return answer == QStringLiteral("true"); }));
        QCOMPARE(PageScript::evaluate(m_view.get(), QStringLiteral("window.innerWidth - document.documentElement.clientWidth")),
                 QStringLiteral("0"));
        QCOMPARE(PageScript::evaluate(m_view.get(), QStringLiteral("window.innerHeight - document.documentElement.clientHeight")),
                 QStringLiteral("0"));
    }

    void deliversScriptResultsInOrder()
    {
        QSignalSpy finished(m_view.get(), &WebView::didFinishLoad);
        m_view->loadHTMLString(QStringLiteral("<html><head><title>标题</title></head><body></body></html>"));
        QVERIFY(loadFinished(finished));

        const QStringList scripts = {QStringLiteral("document.title"), QStringLiteral("1 + 2"), QStringLiteral("0.5"),
                                     QStringLiteral("1 < 2"), QStringLiteral("null"), QStringLiteral("({a: 1})"),
                                     QStringLiteral("undefinedName"), QStringLiteral("'x' + 'y'")};
        // Answers may land after the wait gives up.
        const auto results = std::make_shared<QStringList>();
        for (const QString &script : scripts)
            m_view->stringByEvaluatingJavaScriptFromString(script, [results](const QString &text) { results->append(text); });
        QVERIFY(Touch::waitFor([&] { return results->size() == scripts.size(); }));
        QCOMPARE(*results, (QStringList{QStringLiteral("标题"), QStringLiteral("3"), QStringLiteral("0.5"),
                                       QStringLiteral("true"), QString(), QString(), QString(), QStringLiteral("xy")}));
    }

    // On the device an evaluation has ended before its view can go: the answer of a script
    // still under way as the view goes reaches no one.
    void aViewThatGoesAnswersNoMore()
    {
        m_view->loadHTMLString(QStringLiteral("<html><body>山河</body></html>"));
        QVERIFY(PageScript::waitForFirstPage(m_view.get()));
        const auto answered = std::make_shared<bool>(false);
        m_view->stringByEvaluatingJavaScriptFromString(QStringLiteral("document.body.innerText"), [answered](const QString &) { *answered = true; });
        m_view.reset();
        QVERIFY(!*answered);
    }

    void asksBeforeFollowingALink_data()
    {
        QTest::addColumn<bool>("allow");
        QTest::newRow("refused") << false;
        QTest::newRow("allowed") << true;
    }

    void asksBeforeFollowingALink()
    {
        QFETCH(bool, allow);
        const QUrl target = portalUrl(QStringLiteral("/pages/target.html"));
        servePage(target.path(), QStringLiteral("<html><head><title>目标</title></head><body>目标</body></html>"));
        // The view, and its question, outlive the case.
        const auto asked = std::make_shared<QList<QPair<QUrl, WebView::NavigationType>>>();
        m_view->setShouldStartLoad([asked, allow](const QUrl &url, WebView::NavigationType type) {
            asked->append({url, type});
            return allow || type != WebView::NavigationType::LinkClicked;
        });
        QSignalSpy finished(m_view.get(), &WebView::didFinishLoad);
        QSignalSpy started(m_view.get(), &WebView::didStartLoad);
        QSignalSpy failed(m_view.get(), &WebView::didFailLoad);
        m_view->loadHTMLString(QStringLiteral("<html><body style='margin:0'><a href='%1' style='display:block;height:200px'>链接</a></body></html>")
                                   .arg(target.toString()));
        QVERIFY(loadFinished(finished));
        QCOMPARE(asked->size(), 1);
        QCOMPARE(asked->first().first, QUrl(QStringLiteral("about:blank")));
        QCOMPARE(asked->first().second, WebView::NavigationType::Other);

        Touch::tap(m_view->pageWidget(), QPoint(40, 100));
        QVERIFY(Touch::waitFor([&] { return asked->size() == 2; }));
        QCOMPARE(asked->at(1).first, target);
        QCOMPARE(asked->at(1).second, WebView::NavigationType::LinkClicked);
        if (allow) {
            QVERIFY(loadFinished(finished, 2));
            QCOMPARE(m_view->url(), target);
            QVERIFY(m_view->canGoBack());
        } else {
            QTest::qWait(300);
            // A refused load neither starts nor fails.
            QCOMPARE(started.count(), 1);
            QCOMPARE(failed.count(), 0);
            QCOMPARE(finished.count(), 1);
            QCOMPARE(m_view->url(), QUrl(QStringLiteral("about:blank")));
            QVERIFY(m_harness->portal().posted(target.path()).isEmpty());
        }
    }

    void goesBackAndForward()
    {
        servePage(QStringLiteral("/pages/one.html"), QStringLiteral("<html><head><title>一</title></head></html>"));
        servePage(QStringLiteral("/pages/two.html"), QStringLiteral("<html><head><title>二</title></head></html>"));
        QSignalSpy finished(m_view.get(), &WebView::didFinishLoad);
        m_view->loadRequest(portalUrl(QStringLiteral("/pages/one.html")));
        QVERIFY(loadFinished(finished, 1));
        QVERIFY(!m_view->canGoBack());
        m_view->loadRequest(portalUrl(QStringLiteral("/pages/two.html")));
        QVERIFY(loadFinished(finished, 2));
        QVERIFY(m_view->canGoBack());
        QVERIFY(!m_view->canGoForward());

        m_view->goBack();
        QVERIFY(loadFinished(finished, 3));
        QCOMPARE(PageScript::evaluate(m_view.get(), QStringLiteral("document.title")), QStringLiteral("一"));
        QVERIFY(m_view->canGoForward());
        m_view->goForward();
        QVERIFY(loadFinished(finished, 4));
        QCOMPARE(PageScript::evaluate(m_view.get(), QStringLiteral("document.title")), QStringLiteral("二"));
        m_view->reload();
        QVERIFY(loadFinished(finished, 5));
        QCOMPARE(PageScript::evaluate(m_view.get(), QStringLiteral("document.title")), QStringLiteral("二"));
    }

    // Any script of a page can write to the console what an earlier client took for a form's
    // post; no line is an order, wherever it names, and the page's own form still posts.
    void aConsoleLineIsNoOrder()
    {
        const QString ordered = QStringLiteral("/pages/ordered");
        const QString posted = QStringLiteral("/pages/posted");
        servePage(ordered, QStringLiteral("<html><body>不该收到</body></html>"));
        servePage(posted, QStringLiteral("<html><body>已收到</body></html>"));
        const auto order = [](const QString &action) {
            return QStringLiteral("console.debug('webview-form-post:'+JSON.stringify({action:'%1',multipart:false,fields:[['a','1']]}));")
                .arg(action);
        };
        servePage(QStringLiteral("/pages/posting.html"),
                  QStringLiteral("<html><body><form method='post' action='%1'><input name='b' value='2'></form><script>%2%3"
                                 "</script></body></html>")
                      .arg(posted, order(QStringLiteral("file:///etc/hostname")), order(portalUrl(ordered).toString())));
        QSignalSpy failed(m_view.get(), &WebView::didFailLoad);
        QSignalSpy finished(m_view.get(), &WebView::didFinishLoad);
        m_view->loadRequest(portalUrl(QStringLiteral("/pages/posting.html")));
        QVERIFY(loadFinished(finished));
        PageScript::evaluate(m_view.get(), QStringLiteral("document.forms[0].submit();'sent'"));
        QVERIFY(Touch::waitFor([&] { return m_harness->portal().posted(posted).size() == 1; }, Patience::coldEngineMilliseconds));
        QCOMPARE(m_harness->portal().posted(posted).first().field(QStringLiteral("b")), QStringLiteral("2"));
        QVERIFY(PageScript::answers(m_view.get(), QStringLiteral("document.body.innerText"), QStringLiteral("已收到")));
        QVERIFY(Touch::waitFor([] { return HttpRequest::outstandingCount() == 0; }));
        QVERIFY(m_harness->portal().posted(ordered).isEmpty());
        QCOMPARE(failed.count(), 0);
    }

    // The engine runs in Chinese: what it writes into a page (a validation bubble's text, here
    // read from the field) and the language its requests and pages ask for.
    void theEngineSpeaksChinese_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("bubble");
        QTest::newRow("required text") << "<input required>" << "请填写此字段。";
        QTest::newRow("e-mail without @") << "<input type='email' value='x'>" << "请在电子邮件地址中包括“@”。“x”中缺少“@”。";
        QTest::newRow("required file") << "<input type='file' required>" << "请选择一个文件。";
        QTest::newRow("required choice") << "<select required><option value=''>-</option></select>" << "请在列表中选择一项。";
    }

    void theEngineSpeaksChinese()
    {
        QFETCH(QString, field);
        QFETCH(QString, bubble);
        const QString path = QStringLiteral("/pages/field.html");
        servePage(path, QStringLiteral("<html><body><form>%1</form></body></html>").arg(field));
        QSignalSpy finished(m_view.get(), &WebView::didFinishLoad);
        m_view->loadRequest(portalUrl(path));
        QVERIFY(loadFinished(finished));
        QCOMPARE(PageScript::evaluate(m_view.get(), QStringLiteral("document.forms[0].elements[0].validationMessage")), bubble);
        QCOMPARE(PageScript::evaluate(m_view.get(), QStringLiteral("navigator.language")), QStringLiteral("zh-CN"));
        const QByteArray language = m_harness->portal().posted(path).first().header("accept-language");
        QVERIFY2(language.startsWith("zh-CN"), language.constData());
    }

    void reportsFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        QTest::newRow("cancelled by a newer load") << QStringLiteral("late") << WebView::errorCancelled;
        QTest::newRow("connection dropped") << QStringLiteral("drop") << WebView::errorNetworkConnectionLost;
        QTest::newRow("nobody listening") << QStringLiteral("closed") << WebView::errorCannotConnectToHost;
        QTest::newRow("stopped") << QStringLiteral("stop") << WebView::errorCancelled;
        QTest::newRow("server error shows its page") << QStringLiteral("http500") << 0;
        QTest::newRow("never answered: timed out") << QStringLiteral("never") << WebView::errorTimedOut;
        QTest::newRow("never answered, replaced by a newer load") << QStringLiteral("replaced") << WebView::errorCancelled;
    }

    void reportsFailures()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        const bool held = kind == QLatin1String("never") || kind == QLatin1String("replaced");
        // Short where the time-out is what the row tests, so that a page never answered need not
        // wait the device's minute.
        WebView::setTimeOutSeconds(held ? 2 : WebView::defaultTimeOutSeconds);
        const auto restore = qScopeGuard([] { WebView::setTimeOutSeconds(WebView::defaultTimeOutSeconds); });
        const QString path = QStringLiteral("/pages/slow.html");
        servePage(path, QStringLiteral("<html><head><title>慢</title></head></html>"));
        const QString behaviour = kind == QLatin1String("stop") || held ? QStringLiteral("late") : kind;
        m_harness->portal().setBehaviour(path, RouteBehaviour::fromName(behaviour, held ? 600000 : 3000));
        QSignalSpy failed(m_view.get(), &WebView::didFailLoad);
        QSignalSpy finished(m_view.get(), &WebView::didFinishLoad);
        QSignalSpy started(m_view.get(), &WebView::didStartLoad);
        const QUrl url = kind == QLatin1String("closed") ? closedPortUrl() : portalUrl(path);
        m_view->loadRequest(url);
        QVERIFY(Touch::waitFor([&] { return started.count() == 1; }));
        if (kind == QLatin1String("stop")) {
            QVERIFY(Touch::waitFor([&] { return m_harness->portal().posted(path).size() == 1; }));
            m_view->stopLoading();
        } else if (kind == QLatin1String("late") || kind == QLatin1String("replaced")) {
            QVERIFY(Touch::waitFor([&] { return m_harness->portal().posted(path).size() == 1; }));
            m_view->loadHTMLString(QStringLiteral("<html><head><title>新</title></head></html>"));
            QVERIFY(loadFinished(finished));
        } else if (code == 0) {
            QVERIFY(loadFinished(finished));
            QCOMPARE(PageScript::evaluate(m_view.get(), QStringLiteral("document.title")), QStringLiteral("慢"));
            QCOMPARE(failed.count(), 0);
            return;
        }
        QVERIFY(Touch::waitFor([&] { return failed.count() >= 1; }, Patience::coldEngineMilliseconds));
        QCOMPARE(failed.first().first().value<WebView::Error>().code, code);
        // Past the time-out of the load that failed or was replaced.
        QTest::qWait(kind == QLatin1String("replaced") ? 3000 : 100);
        QCOMPARE(failed.count(), 1);
        QVERIFY(!m_view->isLoading());
        // None of the engine's own pages.
        QCOMPARE(PageScript::evaluate(m_view.get(), QStringLiteral("document.body?document.body.innerText:''")), QString());
    }

    // Every request of a page passes the network layer under the engine, which fails one that has
    // received nothing for the time-out alone, as the device's network layer does: the page goes on
    // as the engine goes on, a document that fails ends its load with the device's timed-out error,
    // and a document or a part still arriving keeps loading. Every request reaches its server once.
    void eachRequestFailsAloneAtItsTimeOut_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("ending");
        // What the page shows once its load has ended.
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("shown");
        // The page's encoding, UTF-8 where none is given: its answer names it, unless the page does.
        QTest::addColumn<QByteArray>("encoding");
        const QString text = QStringLiteral("<p id='text'>之后</p>");
        const QString textShown = QStringLiteral("document.getElementById('text').textContent");
        const QString heldFailed = QStringLiteral("String(document.getElementById('held').complete&&document.getElementById('held').naturalWidth===0)");
        QTest::newRow("a script in the head") << QStringLiteral("<head><title>慢</title><script src='/held/script.js'></script></head><body>%1</body>").arg(text)
                                              << QStringLiteral("parts") << textShown << QStringLiteral("之后") << QByteArray();
        QTest::newRow("a style sheet in the head")
            << QStringLiteral("<head><link rel='stylesheet' href='/held/style.css'><script>var after=1;</script></head><body>%1</body>").arg(text)
            << QStringLiteral("parts") << textShown << QStringLiteral("之后") << QByteArray();
        QTest::newRow("a style sheet imported by an answered one")
            << QStringLiteral("<head><link rel='stylesheet' href='/parts/outer.css'><script>var after=1;</script></head><body>%1</body>").arg(text)
            << QStringLiteral("parts") << textShown << QStringLiteral("之后") << QByteArray();
        QTest::newRow("a font") << QStringLiteral("<style>@font-face{font-family:held;src:url(/held/font.woff)}p{font-family:held}</style>%1").arg(text)
                                << QStringLiteral("parts") << textShown << QStringLiteral("之后") << QByteArray();
        QTest::newRow("a module script") << QStringLiteral("<script type='module' src='/held/module.mjs'></script>%1").arg(text) << QStringLiteral("parts")
                                         << textShown << QStringLiteral("之后") << QByteArray();
        QTest::newRow("a module an answered module imports")
            << QStringLiteral("<script type='module' src='/parts/outer.mjs'></script>%1").arg(text) << QStringLiteral("parts") << textShown
            << QStringLiteral("之后") << QByteArray();
        QTest::newRow("a frame") << QStringLiteral("<iframe src='/held/frame.html'></iframe>%1").arg(text) << QStringLiteral("parts") << textShown
                                 << QStringLiteral("之后") << QByteArray();
        QTest::newRow("a picture") << QStringLiteral("%1<img id='held' src='/held/picture.png'>").arg(text) << QStringLiteral("parts") << heldFailed
                                   << QStringLiteral("true") << QByteArray();
        QTest::newRow("an exchange of the page's own, which holds no load")
            << QStringLiteral("%1<script>var x=new XMLHttpRequest();x.onerror=function(){document.title='失败';};x.open('GET','/held/xhr');x.send();</script>").arg(text)
            << QStringLiteral("exchange") << QStringLiteral("document.title") << QStringLiteral("失败") << QByteArray();
        QTest::newRow("a script and a style sheet whose addresses change with each serve")
            << QStringLiteral("<head><script src='/held/script.js?t=%STAMP%'></script><link rel='stylesheet' href='/held/style.css?t=%STAMP%'>"
                              "<script>var after=1;</script></head><body>%1</body>")
                   .arg(text)
            << QStringLiteral("parts") << textShown << QStringLiteral("之后") << QByteArray();
        // The engine asks for the second only once the head's script has failed; the device asked
        // for both as the document came.
        QTest::newRow("a script in the head and two pictures in the body")
            << QStringLiteral("<head><script src='/held/script.js'></script></head><body>%1<img id='held' src='/held/picture.png'>"
                              "<img src='/held/picture2.png'></body>")
                   .arg(text)
            << QStringLiteral("parts") << heldFailed << QStringLiteral("true") << QByteArray();
        QTest::newRow("a script in the head, a picture in the body answered at once")
            << QStringLiteral("<head><script src='/held/script.js'></script></head><body>%1<img id='shown' src='/parts/picture.png'></body>").arg(text)
            << QStringLiteral("parts") << QStringLiteral("String(document.getElementById('shown').naturalWidth>0)") << QStringLiteral("true") << QByteArray();
        QTest::newRow("a picture trickled past the time-out") << QStringLiteral("%1<img id='slow' src='/parts/trickled.png'>").arg(text)
                                                              << QStringLiteral("trickle") << QStringLiteral("String(document.getElementById('slow').naturalWidth>0)")
                                                              << QStringLiteral("true") << QByteArray();
        QTest::newRow("a document trickled past the time-out") << QStringLiteral("<title>慢</title>%1<p id='tail'>%2").arg(text, QString(200, QLatin1Char('x')))
                                                               << QStringLiteral("trickle") << textShown << QStringLiteral("之后") << QByteArray();
        QTest::newRow("a document never answered") << text << QStringLiteral("document") << QString() << QString() << QByteArray();
        QTest::newRow("a document that stops arriving midway") << text << QStringLiteral("stalled") << QString() << QString() << QByteArray();
        QTest::newRow("a form's answer whose head holds a script and a style sheet, and two pictures its body")
            << QStringLiteral("<head><title>回答</title><script src='/held/script.js'></script><link rel='stylesheet' href='/held/style.css'></head><body>%1"
                              "<img id='held' src='/held/picture.png'><img src='/held/picture2.png'></body>")
                   .arg(text)
            << QStringLiteral("form") << heldFailed << QStringLiteral("true") << QByteArray();
        // Pictures the engine holds back behind a head's script and style sheet, named past ASCII,
        // by references, with spaces or in a page of another encoding: the layer asks for each by
        // the address the engine will use, and the engine's request takes its exchange.
        const QString heldHead = QStringLiteral("<head>%1<script src='/held/script.js'></script><link rel='stylesheet' href='/held/style.css'></head><body>%2%3</body>");
        const QString chinese = QStringLiteral("<img id='held' src='/held/形状五甲.png?t=形状&n=%STAMP%'>");
        QTest::newRow("a picture named in Chinese, in its path and its query") << heldHead.arg(QString(), text, chinese) << QStringLiteral("parts") << heldFailed
                                                                              << QStringLiteral("true") << QByteArray();
        QTest::newRow("a picture named in Chinese in a GBK page, as its answer names it")
            << heldHead.arg(QString(), text, chinese) << QStringLiteral("parts") << heldFailed << QStringLiteral("true") << QByteArray("GBK");
        QTest::newRow("a picture named in Chinese in a GB2312 page, as its <meta> names it")
            << heldHead.arg(QStringLiteral("<meta charset='gb2312'>"), text, chinese) << QStringLiteral("parts") << heldFailed << QStringLiteral("true")
            << QByteArray("GBK");
        QTest::newRow("a picture named by decimal and hex references")
            << heldHead.arg(QString(), text, QStringLiteral("<img id='held' src='/held/&#24418;&#x72B6;五甲.png?t=&#24418;&#X72b6;'>")) << QStringLiteral("parts")
            << heldFailed << QStringLiteral("true") << QByteArray();
        QTest::newRow("a picture with spaces in its path and its query")
            << heldHead.arg(QString(), text, QStringLiteral("<img id='held' src='/held/a b.png?q=a b'>")) << QStringLiteral("parts") << heldFailed
            << QStringLiteral("true") << QByteArray();
        // The engine's request for a picture another view is loading waits on its cache first.
        QTest::newRow("pictures another view still loads")
            << QStringLiteral("<head><script src='/held/script.js?t=%STAMP%'></script><link rel='stylesheet' href='/held/style.css?t=%STAMP%'></head>"
                              "<body>%1<img id='held' src='/held/picture.png'><img src='/held/picture2.png'></body>")
                   .arg(text)
            << QStringLiteral("beside another view") << heldFailed << QStringLiteral("true") << QByteArray();
    }

    void eachRequestFailsAloneAtItsTimeOut()
    {
        QFETCH(QString, page);
        QFETCH(QString, ending);
        QFETCH(QString, check);
        QFETCH(QString, shown);
        QFETCH(QByteArray, encoding);
        constexpr int timeOut = 4000;
        // A busy machine's margin, well short of another time-out.
        constexpr int margin = 3000;
        // What the page names, what they import included.
        QString named = withReferencesRead(page);
        if (page.contains(QLatin1String("outer.css")))
            named += QStringLiteral("/held/style.css");
        if (page.contains(QLatin1String("outer.mjs")))
            named += QStringLiteral("/held/module.mjs");
        const auto names = [&named](const QString &path) {
            return named.contains(path + QLatin1Char('\'')) || named.contains(path + QLatin1Char('?')) || named.endsWith(path)
                   || named.contains(path + QLatin1Char(')'));
        };
        const QStringList pictures = {QStringLiteral("/held/picture.png"), QStringLiteral("/held/picture2.png"), QStringLiteral("/held/形状五甲.png"),
                                      QStringLiteral("/held/a b.png")};
        QStringList heldPictures;
        for (const QString &picture : pictures) {
            serveHeldPart(picture, "image/png");
            if (names(picture))
                heldPictures.append(picture);
        }
        const bool besideAnotherView = ending == QLatin1String("beside another view");
        SamplePortal &portal = m_harness->portal();
        for (const auto &[path, type] : {std::pair{"/held/script.js", "text/javascript"}, {"/held/style.css", "text/css"}, {"/held/font.woff", "font/woff"},
                                         {"/held/module.mjs", "text/javascript"}, {"/held/frame.html", "text/html"}, {"/held/xhr", "text/plain"}})
            serveHeldPart(QLatin1String(path), type);
        portal.addRoute(QStringLiteral("/parts/outer.css"), [](const PostedRequest &) { return RouteReply{200, "@import url(/held/style.css);p{margin:1px}", "text/css", {}}; });
        portal.addRoute(QStringLiteral("/parts/outer.mjs"), [](const PostedRequest &) { return RouteReply{200, "import '/held/module.mjs';", "text/javascript", {}}; });
        for (const QString &picture : {QStringLiteral("/parts/picture.png"), QStringLiteral("/parts/trickled.png")})
            portal.addRoute(picture, [](const PostedRequest &) {
                QImage green(24, 16, QImage::Format_RGB32);
                green.fill(Qt::darkGreen);
                return RouteReply::png(green);
            });
        portal.setBehaviour(QStringLiteral("/parts/trickled.png"), RouteBehaviour::fromName(QStringLiteral("trickle"), timeOut * 2 / RouteBehaviour::trickledBytes));
        auto serves = std::make_shared<int>(0);
        const QString pagePath = ending == QLatin1String("form") ? QStringLiteral("/pages/answer") : QStringLiteral("/pages/held.html");
        portal.addRoute(pagePath, [page, encoding, serves](const PostedRequest &) {
            const QString served = QString(page).replace(QStringLiteral("%STAMP%"), QString::number(++*serves));
            if (encoding.isEmpty())
                return RouteReply::html(served.toUtf8());
            // One that names its encoding itself comes as from a server that knows none.
            const QByteArray type = served.contains(QLatin1String("<meta charset")) ? QByteArray("text/html") : "text/html;charset=" + encoding;
            return RouteReply{200, QStringEncoder(encoding.constData()).encode(served), type, {}};
        });
        if (ending == QLatin1String("document"))
            portal.setBehaviour(pagePath, RouteBehaviour::fromName(QStringLiteral("late"), 600000));
        else if (ending == QLatin1String("trickle") && page.contains(QLatin1String("tail")))
            portal.setBehaviour(pagePath, RouteBehaviour::fromName(QStringLiteral("trickle"), timeOut * 2 / RouteBehaviour::trickledBytes));
        else if (ending == QLatin1String("stalled"))
            portal.setBehaviour(pagePath, RouteBehaviour::fromName(QStringLiteral("trickle"), 600000));

        WebView::setTimeOutSeconds(timeOut / 1000.0);
        const auto restore = qScopeGuard([] { WebView::setTimeOutSeconds(WebView::defaultTimeOutSeconds); });
        // Another view's page names the same pictures behind a head of its own, which holds them
        // back too: they are still loading as this page asks for them.
        const QString otherPath = QStringLiteral("/pages/other.html");
        const QString otherPage = QStringLiteral("<head><script src='/held/script.js?t=other'></script><link rel='stylesheet' href='/held/style.css?t=other'>"
                                                 "</head><body><img src='/held/picture.png'><img src='/held/picture2.png'></body>");
        std::unique_ptr<WebView> other;
        if (besideAnotherView) {
            servePage(otherPath, otherPage);
            other = std::make_unique<WebView>(QRectF(0, 0, 320, 480));
            other->show();
            other->loadRequest(portalUrl(otherPath));
            QVERIFY2(Touch::waitFor([&] { return !portal.posted(QStringLiteral("/held/script.js")).isEmpty(); }, Patience::coldEngineMilliseconds),
                     "the other view's page asking for its head's script");
        }

        QElapsedTimer clock;
        qint64 endedAt = -1;
        qint64 heldAskedAt = -1;
        qint64 pageAskedAt = -1;
        qint64 trickleEndedAt = -1;
        QHash<QString, qint64> askedAt;
        QObject context;
        connect(m_view.get(), &WebView::didFinishLoad, &context, [&] { endedAt = clock.elapsed(); });
        connect(m_view.get(), &WebView::didFailLoad, &context, [&] { endedAt = clock.elapsed(); });
        connect(&portal, &SamplePortal::trickleEnded, &context, [&] { trickleEndedAt = clock.elapsed(); });
        connect(&portal, &SamplePortal::requestReceived, &context, [&](const PostedRequest &request) {
            if (request.header("referer").endsWith(otherPath.toLatin1()))
                return;
            if (heldAskedAt < 0 && request.path.startsWith(QLatin1String("/held/")))
                heldAskedAt = clock.elapsed();
            if (pageAskedAt < 0 && request.path == pagePath)
                pageAskedAt = clock.elapsed();
            if (!askedAt.contains(request.path))
                askedAt.insert(request.path, clock.elapsed());
        });
        QSignalSpy finished(m_view.get(), &WebView::didFinishLoad);
        QSignalSpy failed(m_view.get(), &WebView::didFailLoad);
        if (ending == QLatin1String("form")) {
            m_view->loadHTMLString(QStringLiteral("<form method='post' action='%1'><input name='q' value='1'></form>").arg(portalUrl(pagePath).toString()));
            QVERIFY(loadFinished(finished));
            finished.clear();
            endedAt = -1;
            clock.start();
            PageScript::evaluate(m_view.get(), QStringLiteral("document.forms[0].submit()"));
        } else {
            clock.start();
            m_view->loadRequest(portalUrl(pagePath));
        }
        QVERIFY(PageScript::waitForLoad(m_view.get(), [&] { return endedAt >= 0; }, QStringLiteral("the load's end")));
        const qint64 loadEndedAt = endedAt;
        QVERIFY(!m_view->isLoading());

        const bool documentFails = ending == QLatin1String("document") || ending == QLatin1String("stalled");
        QCOMPARE(failed.count(), documentFails ? 1 : 0);
        QCOMPARE(finished.count(), documentFails ? 0 : 1);
        if (documentFails)
            QCOMPARE(failed.first().first().value<WebView::Error>().code, WebView::errorTimedOut);
        // When the load was due to end: the time-out after the request whose failure ends it, or
        // the last byte of what trickled. A picture the engine holds back while the head waits
        // is asked for by the layer a while after the page named it, which may be before or after
        // the engine asks for the head's parts: the last of them asked fails last.
        const bool picturesHeldBack = !heldPictures.isEmpty() && (names(QStringLiteral("/held/script.js")) || names(QStringLiteral("/held/style.css")));
        qint64 lastHeldAskedAt = heldAskedAt;
        for (const QString &picture : std::as_const(heldPictures)) {
            if (picturesHeldBack)
                lastHeldAskedAt = qMax(lastHeldAskedAt, askedAt.value(picture, -1));
        }
        const qint64 due = documentFails                        ? pageAskedAt + timeOut
                           : ending == QLatin1String("trickle") ? trickleEndedAt
                           : ending == QLatin1String("exchange") ? -1
                                                                 : lastHeldAskedAt + timeOut;
        if (ending == QLatin1String("exchange")) {
            // The page's load ends without the exchange, which fails on its own at its time-out.
            QVERIFY2(heldAskedAt < 0 || loadEndedAt < heldAskedAt + timeOut, qPrintable(QString::number(loadEndedAt)));
            QVERIFY(PageScript::answers(m_view.get(), check, shown));
            const qint64 failedAt = clock.elapsed();
            QVERIFY2(failedAt >= heldAskedAt + timeOut - 250 && failedAt <= heldAskedAt + timeOut + margin,
                     qPrintable(QStringLiteral("the exchange failed %1 ms after it was asked").arg(failedAt - heldAskedAt)));
        } else {
            QVERIFY(due > 0);
            QVERIFY2(loadEndedAt >= due - 250 && loadEndedAt <= due + margin,
                     qPrintable(QStringLiteral("the load ended at %1 ms, due at %2 ms").arg(loadEndedAt).arg(due)));
        }
        if (!check.isEmpty())
            QCOMPARE(PageScript::evaluate(m_view.get(), check), shown);
        if (picturesHeldBack) {
            for (const QString &picture : std::as_const(heldPictures))
                QVERIFY2(askedAt.value(picture, timeOut) - heldAskedAt < timeOut / 2,
                         qPrintable(QStringLiteral("%1 asked %2 ms after the script").arg(picture).arg(askedAt.value(picture, -1) - heldAskedAt)));
        }
        // Each request reached its server once: the page, what it names, what they import; the
        // other view's own besides.
        for (const QString &path : QStringList{pagePath, QStringLiteral("/held/script.js"), QStringLiteral("/held/style.css"), QStringLiteral("/held/font.woff"),
                                               QStringLiteral("/held/module.mjs"), QStringLiteral("/held/frame.html"), QStringLiteral("/held/xhr"),
                                               QStringLiteral("/parts/outer.css"), QStringLiteral("/parts/outer.mjs"), QStringLiteral("/parts/picture.png"),
                                               QStringLiteral("/parts/trickled.png")}
                                       + pictures) {
            const qsizetype expected = (path == pagePath || names(path) ? 1 : 0) + (besideAnotherView && otherPage.contains(path) ? 1 : 0);
            QVERIFY2(portal.posted(path).size() == expected, qPrintable(QStringLiteral("%1 asked %2 times").arg(path).arg(portal.posted(path).size())));
        }
        if (ending == QLatin1String("form"))
            QCOMPARE(portal.posted(pagePath).first().method, QByteArray("POST"));
        // Nothing more is told later.
        QTest::qWait(200);
        QCOMPARE(finished.count() + failed.count(), 1);
    }

    // A picture the engine keeps from an earlier page it shows on the next without asking: the
    // layer does not ask for it either.
    void aPictureTheEngineKeepsIsAskedOnce()
    {
        constexpr int timeOut = 4000;
        WebView::setTimeOutSeconds(timeOut / 1000.0);
        const auto restore = qScopeGuard([] { WebView::setTimeOutSeconds(WebView::defaultTimeOutSeconds); });
        const QString picture = QStringLiteral("/parts/kept.png");
        m_harness->portal().addRoute(picture, [](const PostedRequest &) {
            RouteReply reply = RouteReply::png(QImage(24, 16, QImage::Format_RGB32));
            reply.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("max-age=600")));
            return reply;
        });
        QSignalSpy finished(m_view.get(), &WebView::didFinishLoad);
        for (const QString &page : {QStringLiteral("/pages/first.html"), QStringLiteral("/pages/second.html")}) {
            servePage(page, QStringLiteral("<p>图</p><img id='kept' src='%1'>").arg(picture));
            m_view->loadRequest(portalUrl(page));
            QVERIFY(loadFinished(finished, int(finished.count()) + 1));
            QCOMPARE(PageScript::evaluate(m_view.get(), QStringLiteral("String(document.getElementById('kept').naturalWidth)")), QStringLiteral("24"));
        }
        // Past when the layer would have asked for it.
        QTest::qWait(2 * PartPrefetch::holdingDelay(timeOut));
        QCOMPARE(m_harness->portal().posted(picture).size(), 1);
    }

    // An answer the view cannot show (one the engine would save, or one without content) fails as
    // the device's web view fails it, as an interrupted frame load, never as a cancel, and
    // nothing is saved; so too a link's, after a page whose parts still load.
    void aDocumentTheViewCannotShowFails_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("afterPartsLeft");
        QTest::newRow("bytes to save") << QStringLiteral("octet-stream") << false;
        QTest::newRow("a page as an attachment") << QStringLiteral("attachment") << false;
        QTest::newRow("no content") << QStringLiteral("no content") << false;
        QTest::newRow("bytes to save, after a page whose picture still loads") << QStringLiteral("octet-stream") << true;
    }

    void aDocumentTheViewCannotShowFails()
    {
        QFETCH(QString, answer);
        QFETCH(bool, afterPartsLeft);
        WebView::setTimeOutSeconds(2);
        const auto restore = qScopeGuard([] { WebView::setTimeOutSeconds(WebView::defaultTimeOutSeconds); });
        SamplePortal &portal = m_harness->portal();
        const QString path = QStringLiteral("/files/answer");
        portal.addRoute(path, [answer](const PostedRequest &) {
            if (answer == QLatin1String("no content"))
                return RouteReply{204, {}, "text/html", {}};
            if (answer == QLatin1String("attachment")) {
                RouteReply page = RouteReply::html("<p>附件</p>");
                page.headers.append(qMakePair(QByteArray("Content-Disposition"), QByteArray("attachment; filename=\"page.html\"")));
                return page;
            }
            return RouteReply::file(QByteArray(4096, '\x01'), "application/octet-stream");
        });
        const QString heldPicture = QStringLiteral("/pictures/held.png");
        serveHeldPart(heldPicture, "image/png");
        servePage(QStringLiteral("/pages/before.html"), QStringLiteral("<title>之前</title><p>之前</p>%1").arg(afterPartsLeft ? QStringLiteral("<img src='%1'>").arg(heldPicture) : QString()));
        const QDir downloads(WebViewProfile::shared().profile()->downloadPath());
        const QStringList savedBefore = downloads.entryList(QDir::Files);
        QSignalSpy started(m_view.get(), &WebView::didStartLoad);
        QSignalSpy finished(m_view.get(), &WebView::didFinishLoad);
        QSignalSpy failed(m_view.get(), &WebView::didFailLoad);
        m_view->loadRequest(portalUrl(QStringLiteral("/pages/before.html")));
        QVERIFY(loadFinished(finished));

        if (afterPartsLeft)
            PageScript::evaluate(m_view.get(), QStringLiteral("location.href='%1';'gone'").arg(path));
        else
            m_view->loadRequest(portalUrl(path));
        QVERIFY(PageScript::waitForLoad(m_view.get(), [&] { return !failed.isEmpty(); }, QStringLiteral("the load's failure")));
        QCOMPARE(started.count(), 2);
        QCOMPARE(failed.first().first().value<WebView::Error>().code, WebView::errorFrameLoadInterrupted);
        QVERIFY(!m_view->isLoading());
        // Past the time-out: told once, and the page shown stays.
        QTest::qWait(2500);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(PageScript::evaluate(m_view.get(), QStringLiteral("document.title")), QStringLiteral("之前"));
        QCOMPARE(downloads.entryList(QDir::Files), savedBefore);
    }

    void givesTapPointsInPageCoordinates_data()
    {
        QTest::addColumn<QPoint>("tap");
        QTest::addColumn<QString>("tagName");
        QTest::newRow("on the picture") << QPoint(100, 140) << QStringLiteral("IMG");
        QTest::newRow("on the text") << QPoint(20, 20) << QStringLiteral("P");
    }

    void givesTapPointsInPageCoordinates()
    {
        QFETCH(QPoint, tap);
        QFETCH(QString, tagName);
        QSignalSpy finished(m_view.get(), &WebView::didFinishLoad);
        m_view->loadHTMLString(QStringLiteral(
            "<html><body style='margin:0'><p style='margin:0;height:40px'>文字</p>"
            "<img style='position:absolute;left:50px;top:100px;width:100px;height:80px' "
            "src='data:image/gif;base64,R0lGODlhAQABAIAAAP///wAAACwAAAAAAQABAAACAkQBADs='></body></html>"));
        QVERIFY(loadFinished(finished));
        auto *recognizer = new TapGestureRecognizer(m_view.get());
        // The recognizer and the page's answer may outlive the case.
        const auto answer = std::make_shared<QString>();
        QObject context;
        WebView *view = m_view.get();
        connect(recognizer, &GestureRecognizer::triggered, &context, [view, answer](GestureRecognizer *tapped) {
            const QPointF point = tapped->locationInView(view);
            view->stringByEvaluatingJavaScriptFromString(QString::asprintf("document.elementFromPoint(%f, %f).tagName", point.x(), point.y()),
                                                         [answer](const QString &text) { *answer = text; });
        });
        Touch::tap(m_view->pageWidget(), tap);
        QVERIFY(Touch::waitFor([&] { return !answer->isEmpty(); }));
        QCOMPARE(*answer, tagName);
    }

    void pagesUseInstalledFonts_data()
    {
        QTest::addColumn<bool>("withBase");
        QTest::newRow("string without base address") << false;
        QTest::newRow("page of the portal") << true;
    }

    void pagesUseInstalledFonts()
    {
        QFETCH(bool, withBase);
        const QString fontFile = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
        if (!QFile::exists(fontFile))
            QSKIP("the DejaVu fonts are not installed");
        WebViewProfile::shared().installFont(QStringLiteral("TESTFACE"), fontFile);
        const QString html = QStringLiteral("<html><body><p style=\"font-family:'TESTFACE'\">Shanhe</p></body></html>");
        QSignalSpy finished(m_view.get(), &WebView::didFinishLoad);
        if (withBase) {
            servePage(QStringLiteral("/pages/font.html"), html);
            m_view->loadRequest(portalUrl(QStringLiteral("/pages/font.html")));
        } else {
            m_view->loadHTMLString(html);
        }
        QVERIFY(loadFinished(finished));
        const QString status = QStringLiteral(
            "Array.from(document.fonts).filter(function(f){return f.family.replace(/[\"']/g,'')==='TESTFACE';})"
            ".map(function(f){return f.status;}).join()");
        QTRY_COMPARE_WITH_TIMEOUT(PageScript::evaluate(m_view.get(), status), QStringLiteral("loaded"), Patience::coldEngineMilliseconds);
    }

    void showsPdfDocumentsInThePage()
    {
        const QByteArray pdf = SamplePdf::document(QStringLiteral("土地变更调查办事指南"));
        m_harness->portal().addRoute(QStringLiteral("/files/guide.pdf"),
                                     [pdf](const PostedRequest &) { return RouteReply::file(pdf, "application/pdf"); });
        QSignalSpy finished(m_view.get(), &WebView::didFinishLoad);
        QSignalSpy failed(m_view.get(), &WebView::didFailLoad);
        m_view->loadRequest(portalUrl(QStringLiteral("/files/guide.pdf")));
        QVERIFY(loadFinished(finished));
        QCOMPARE(failed.count(), 0);
        // The engine's viewer holds the document; a download would leave no page.
        QCOMPARE(PageScript::evaluate(m_view.get(), QStringLiteral("document.querySelectorAll('embed[type=\"application/pdf\"]').length")),
                 QStringLiteral("1"));
        QCOMPARE(m_view->url(), portalUrl(QStringLiteral("/files/guide.pdf")));
    }

    void findsTheSystemFontOfALanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("found");
        QTest::newRow("simplified Chinese") << QStringLiteral("zh-cn") << true;
        QTest::newRow("a language no font covers") << QStringLiteral("zz") << false;
    }

    void findsTheSystemFontOfALanguage()
    {
        QFETCH(QString, language);
        QFETCH(bool, found);
        const std::optional<SystemFont> font = SystemFont::forLanguage(language);
        QCOMPARE(font.has_value(), found);
        if (!found)
            return;
        QVERIFY(QFile::exists(font->file));
        QVERIFY(!font->family.isEmpty());
        QVERIFY(!font->postScriptName.isEmpty() || !font->fullName.isEmpty());
        QVERIFY(font->index >= 0);
    }

    // The family a page names stands for the system's Chinese font: text in it measures as in
    // that font, not as in the fallback that an unknown family gets.
    void pagesResolveAFallbackFamily()
    {
        const std::optional<SystemFont> system = SystemFont::forLanguage(QStringLiteral("zh-cn"));
        QVERIFY(system);
        QVERIFY(WebViewProfile::shared().installFontFallback(QStringLiteral("DODARAR"), QStringLiteral("zh-cn")));
        QVERIFY(loadFontSamples({{QStringLiteral("named"), QStringLiteral("DODARAR")},
                                  {QStringLiteral("system"), system->family},
                                  {QStringLiteral("unknown"), QStringLiteral("NOSUCHFACE")}}));

        QTRY_COMPARE_WITH_TIMEOUT(faceStatus(QStringLiteral("DODARAR")), QStringLiteral("loaded"), Patience::coldEngineMilliseconds);
        QCOMPARE(sampleWidth(QStringLiteral("named")), sampleWidth(QStringLiteral("system")));
        QVERIFY(sampleWidth(QStringLiteral("named")) != sampleWidth(QStringLiteral("unknown")));
    }

    void fallbackLeavesAnInstalledFontFile()
    {
        const QString fontFile = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
        if (!QFile::exists(fontFile))
            QSKIP("the DejaVu fonts are not installed");
        WebViewProfile &profile = WebViewProfile::shared();
        profile.installFont(QStringLiteral("KEPTFACE"), fontFile);
        QVERIFY(profile.installFontFallback(QStringLiteral("KEPTFACE"), QStringLiteral("zh-cn")));
        QVERIFY(!profile.installFontFallback(QStringLiteral("NOFACE"), QStringLiteral("zz")));
        QVERIFY(loadFontSamples({{QStringLiteral("kept"), QStringLiteral("KEPTFACE")},
                                  {QStringLiteral("file"), QStringLiteral("DejaVu Sans Mono")},
                                  {QStringLiteral("none"), QStringLiteral("NOFACE")}}));

        QTRY_COMPARE_WITH_TIMEOUT(faceStatus(QStringLiteral("KEPTFACE")), QStringLiteral("loaded"), Patience::coldEngineMilliseconds);
        QCOMPARE(sampleWidth(QStringLiteral("kept")), sampleWidth(QStringLiteral("file")));
        QCOMPARE(faceStatus(QStringLiteral("NOFACE")), QString());
    }

    void deletesTheCookiesOfAnAddress()
    {
        servePage(QStringLiteral("/pages/cookie.html"), QStringLiteral("<html><body>饼干</body></html>"));
        const QUrl page = portalUrl(QStringLiteral("/pages/cookie.html"));
        QSignalSpy finished(m_view.get(), &WebView::didFinishLoad);
        m_view->loadRequest(page);
        QVERIFY(loadFinished(finished));
        PageScript::evaluate(m_view.get(), QStringLiteral("document.cookie = 'session=abc; path=/'"));
        WebViewProfile &profile = WebViewProfile::shared();
        QVERIFY(Touch::waitFor([&] { return profile.cookiesForURL(page).size() == 1; }));
        QVERIFY(profile.cookiesForURL(QUrl(QStringLiteral("http://example.org/"))).isEmpty());

        for (const QNetworkCookie &cookie : profile.cookiesForURL(page))
            profile.deleteCookie(cookie);
        QVERIFY(profile.cookiesForURL(page).isEmpty());
        QTRY_COMPARE(PageScript::evaluate(m_view.get(), QStringLiteral("document.cookie")), QString());
    }

    // Dropping the cached responses and leaving the cache no room, at every visit, keeps the
    // loads that follow running, and each of them reaches the portal though it lets the page
    // be cached.
    void droppingTheCacheKeepsLoadsRunning()
    {
        const QString path = QStringLiteral("/pages/cached.html");
        m_harness->portal().addRoute(path, [](const PostedRequest &) {
            RouteReply reply = RouteReply::html(QByteArrayLiteral("<html><body>缓存</body></html>"));
            reply.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("max-age=600")));
            return reply;
        });
        WebViewProfile &profile = WebViewProfile::shared();
        QSignalSpy finished(m_view.get(), &WebView::didFinishLoad);
        for (int visit = 1; visit <= 3; ++visit) {
            profile.removeAllCachedResponses();
            profile.setCacheCapacity(0);
            m_view->loadRequest(portalUrl(path));
            QVERIFY(loadFinished(finished, visit));
            QCOMPARE(m_harness->portal().posted(path).size(), visit);
        }
    }
};

PORTAL_TEST(WebViewTest)
#include "WebViewTest.moc"
