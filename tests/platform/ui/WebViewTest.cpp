#include "EngineRenderers.h"
#include "SamplePdf.h"
#include "PageScript.h"
#include "ProcessorWaitSince.h"
#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "platform/net/HttpRequest.h"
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

    // A page the server never answers fails at the time-out, not later, whether the view has shown
    // a page before or not.
    void aPageNeverAnsweredFailsAtTheTimeOut_data()
    {
        QTest::addColumn<bool>("pageBefore");
        QTest::newRow("the view's first page") << false;
        QTest::newRow("after a page the view shows") << true;
    }

    void aPageNeverAnsweredFailsAtTheTimeOut()
    {
        QFETCH(bool, pageBefore);
        constexpr double timeOut = 5;
        WebView::setTimeOutSeconds(timeOut);
        const auto restore = qScopeGuard([] { WebView::setTimeOutSeconds(WebView::defaultTimeOutSeconds); });
        if (pageBefore) {
            QSignalSpy finished(m_view.get(), &WebView::didFinishLoad);
            m_view->loadHTMLString(QStringLiteral("<p>之前的页面</p>"));
            QVERIFY(loadFinished(finished));
        }
        const QString path = QStringLiteral("/pages/never.html");
        servePage(path, QStringLiteral("<p>迟到</p>"));
        m_harness->portal().setBehaviour(path, RouteBehaviour::fromName(QStringLiteral("late"), 600000));
        QElapsedTimer clock;
        qint64 startedAt = -1;
        qint64 failedAt = -1;
        QObject context;
        connect(m_view.get(), &WebView::didStartLoad, &context, [&] { startedAt = clock.elapsed(); });
        connect(m_view.get(), &WebView::didFailLoad, &context, [&] { failedAt = clock.elapsed(); });
        ProcessorWaitSince waited;
        waited.watch(m_view.get());
        clock.start();
        m_view->loadRequest(portalUrl(path));
        QVERIFY(PageScript::waitForLoad(m_view.get(), [&] { return failedAt >= 0; }, QStringLiteral("the load's failure")));
        QVERIFY(startedAt >= 0);
        const qint64 took = failedAt - startedAt;
        // Time the client or the page's renderer could not run is no silence of the server's.
        QVERIFY2(took >= timeOut * 1000 - 250 && took <= timeOut * 1000 + 2500 + waited.milliseconds(),
                 qPrintable(QStringLiteral("failed %1 ms after its start, having waited %2 ms for a processor").arg(took).arg(waited.milliseconds())));
    }

    // Each request of a load has the device's time-out, counted from its last arrival: a document
    // still arriving keeps loading however long it takes, one that stops arriving fails, and once
    // the page holds its document the load finishes while the parts that hang go on loading. A
    // part the parse or the first paint waits on fails as the device fails it at its time-out,
    // and the page goes on without it.
    void timesOutEachRequestFromItsLastArrival_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("timeOut");
        QTest::addColumn<bool>("finishes");
        QTest::newRow("a picture never answered") << QStringLiteral("held picture") << 4.0 << true;
        QTest::newRow("a page string whose picture is never answered") << QStringLiteral("string") << 4.0 << true;
        QTest::newRow("a picture asked for late gets its own time") << QStringLiteral("late picture") << 6.0 << true;
        QTest::newRow("a picture never answered beside the page's own exchanges") << QStringLiteral("exchanges") << 4.0 << true;
        QTest::newRow("a picture still arriving at the time-out") << QStringLiteral("trickled picture") << 4.0 << true;
        QTest::newRow("a document still arriving past the time-out") << QStringLiteral("trickle") << 4.0 << true;
        QTest::newRow("a document arriving while the page's thread is busy past the time-out") << QStringLiteral("busy page") << 4.0 << true;
        QTest::newRow("a document that stops arriving midway") << QStringLiteral("stalled") << 2.0 << false;
        QTest::newRow("a script in the head never answered") << QStringLiteral("head script") << 4.0 << true;
        QTest::newRow("a style sheet in the head never answered") << QStringLiteral("head style") << 4.0 << true;
        QTest::newRow("a picture and a script in the body never answered") << QStringLiteral("body script") << 4.0 << true;
        QTest::newRow("a deferred script never answered") << QStringLiteral("deferred script") << 4.0 << true;
        QTest::newRow("a page string whose head script is never answered") << QStringLiteral("string head script") << 4.0 << true;
    }

    void timesOutEachRequestFromItsLastArrival()
    {
        QFETCH(QString, kind);
        QFETCH(double, timeOut);
        QFETCH(bool, finishes);
        WebView::setTimeOutSeconds(timeOut);
        const auto restore = qScopeGuard([] { WebView::setTimeOutSeconds(WebView::defaultTimeOutSeconds); });
        SamplePortal &portal = m_harness->portal();
        const QString heldPicture = QStringLiteral("/pictures/held.png");
        const QString slowPicture = QStringLiteral("/pictures/slow.png");
        const QString heldScript = QStringLiteral("/scripts/held.js");
        const QString heldStyle = QStringLiteral("/styles/held.css");
        for (const QString &picture : {heldPicture, slowPicture})
            portal.addRoute(picture, [](const PostedRequest &) {
                QImage green(24, 16, QImage::Format_RGB32);
                green.fill(Qt::darkGreen);
                return RouteReply::png(green);
            });
        portal.addRoute(heldScript, [](const PostedRequest &) { return RouteReply{200, "document.title='脚本';", "text/javascript", {}}; });
        portal.addRoute(heldStyle, [](const PostedRequest &) { return RouteReply{200, "p{color:red}", "text/css", {}}; });
        for (const QString &held : {heldPicture, heldScript, heldStyle})
            portal.setBehaviour(held, RouteBehaviour::fromName(QStringLiteral("late"), 600000));
        // Answered after the time-out counted from the document, within the one counted from its
        // own request; trickled, its last bytes come one by one over three times the time-out.
        if (kind == QLatin1String("trickled picture"))
            portal.setBehaviour(slowPicture, RouteBehaviour::fromName(QStringLiteral("trickle"), int(timeOut * 3000) / RouteBehaviour::trickledBytes));
        else
            portal.setBehaviour(slowPicture, RouteBehaviour::fromName(QStringLiteral("late"), 4000));
        // The text is the page's tail, which a trickle brings a byte at a time after the rest: a
        // share of the page so small that the engine's progress does not tell its bytes.
        const QString text = QStringLiteral("0123456789").repeated(RouteBehaviour::trickledBytes / 10);
        const QString pagePath = QStringLiteral("/pages/arriving.html");
        const QString head = kind.endsWith(QLatin1String("head script"))  ? QStringLiteral("<script src='%1'></script>").arg(heldScript)
                             // A script after a style sheet waits for it, and the parse with it.
                             : kind == QLatin1String("head style")        ? QStringLiteral("<link rel='stylesheet' href='%1'><script>var styled=1;</script>").arg(heldStyle)
                             : kind == QLatin1String("deferred script") ? QStringLiteral("<script defer src='%1'></script>").arg(heldScript)
                                                                          : QString();
        QString page = QStringLiteral("<head><title>慢</title>%1</head><!--%2-->").arg(head, QString(8000, QLatin1Char('-')));
        if (kind == QLatin1String("held picture") || kind == QLatin1String("string") || kind == QLatin1String("exchanges")
            || kind == QLatin1String("late picture") || kind == QLatin1String("body script"))
            page += QStringLiteral("<img id='held' src='%1'>").arg(heldPicture);
        if (kind == QLatin1String("trickled picture"))
            page += QStringLiteral("<img id='slow' src='%1'>").arg(slowPicture);
        if (kind == QLatin1String("body script"))
            page += QStringLiteral("<script src='%1'></script>").arg(heldScript);
        if (kind == QLatin1String("late picture"))
            page += QStringLiteral("<script>setTimeout(function(){var i=new Image();i.id='late';i.src='%1';"
                                   "document.body.appendChild(i);},2500);</script>")
                        .arg(slowPicture);
        // Exchanges of the page's own, one every half a second, which never hold its load.
        if (kind == QLatin1String("exchanges"))
            page += QStringLiteral("<script>setInterval(function(){fetch('%1');var x=new XMLHttpRequest();x.open('GET','%1');x.send();},500);</script>")
                        .arg(pagePath);
        // What the page does once its parse is over, which a deferred script holds back.
        if (kind == QLatin1String("deferred script"))
            page += QStringLiteral("<script>document.addEventListener('DOMContentLoaded',function(){"
                                   "document.getElementById('ready').textContent='就绪';});</script><p id='ready'></p>");
        // The page's own script keeps its thread from the bytes that come meanwhile.
        if (kind == QLatin1String("busy page"))
            page += QStringLiteral("<script>setTimeout(function(){var until=performance.now()+%1;while(performance.now()<until);},50);</script>").arg(timeOut * 1500);
        page += QStringLiteral("<p id='text'>%1").arg(text);
        servePage(pagePath, page);
        // The tail takes twice the time-out, or never comes.
        if (kind == QLatin1String("trickle") || kind == QLatin1String("busy page") || kind == QLatin1String("stalled"))
            portal.setBehaviour(pagePath, RouteBehaviour::fromName(QStringLiteral("trickle"),
                                                                   kind == QLatin1String("stalled") ? 600000 : int(timeOut * 2000) / RouteBehaviour::trickledBytes));

        QSignalSpy finished(m_view.get(), &WebView::didFinishLoad);
        QSignalSpy failed(m_view.get(), &WebView::didFailLoad);
        if (kind.startsWith(QLatin1String("string"))) {
            for (const QString &part : {heldPicture, heldScript})
                page.replace(part, portalUrl(part).toString());
            m_view->loadHTMLString(page);
        } else {
            m_view->loadRequest(portalUrl(pagePath));
        }
        QVERIFY(PageScript::waitForLoad(m_view.get(), [&] { return !finished.isEmpty() || !failed.isEmpty(); }, QStringLiteral("the load's end")));
        QVERIFY(!m_view->isLoading());
        if (!finishes) {
            QCOMPARE(finished.count(), 0);
            QCOMPARE(failed.count(), 1);
            QCOMPARE(failed.first().first().value<WebView::Error>().code, WebView::errorTimedOut);
            return;
        }
        QCOMPARE(failed.count(), 0);
        QCOMPARE(finished.count(), 1);
        const QString shown = QStringLiteral("Array.from(document.images).map(function(i){return i.id+':'+(i.complete&&i.naturalWidth>0);}).join()");
        if (kind == QLatin1String("trickled picture")) {
            // Finished at the time-out while the picture still came, which then shows whole.
            QCOMPARE(PageScript::evaluate(m_view.get(), shown), QStringLiteral("slow:false"));
            QVERIFY(PageScript::answers(m_view.get(), shown, QStringLiteral("slow:true")));
        }
        // The whole document, its last byte included, parsed and painted.
        QCOMPARE(PageScript::evaluate(m_view.get(), QStringLiteral("document.getElementById('text').textContent")), text);
        QVERIFY(PageScript::answers(m_view.get(), QStringLiteral("String(performance.getEntriesByType('paint').length>0)"), QStringLiteral("true")));
        if (kind == QLatin1String("deferred script"))
            QCOMPARE(PageScript::evaluate(m_view.get(), QStringLiteral("document.getElementById('ready').textContent")), QStringLiteral("就绪"));
        // A picture never answered is still coming, not cut.
        const QString stillComing = QStringLiteral("(function(){var i=document.getElementById('held');return String(!!i&&!i.complete);})()");
        if (kind == QLatin1String("held picture") || kind == QLatin1String("string") || kind == QLatin1String("exchanges")
            || kind == QLatin1String("body script"))
            QCOMPARE(PageScript::evaluate(m_view.get(), stillComing), QStringLiteral("true"));
        else if (kind == QLatin1String("late picture"))
            QCOMPARE(PageScript::evaluate(m_view.get(), shown), QStringLiteral("held:false,late:true"));
        // What the parts left loading do later tells nothing more.
        QTest::qWait(200);
        QCOMPARE(finished.count() + failed.count(), 1);
    }

    // Each part's time runs from its own start, also across the page's second fetch without the
    // script that held it: once the page holds its document and every part still loading has been
    // silent for the time-out, the page is finished then, not a time-out later. Its pictures go
    // on loading.
    void aPageIsFinishedWhenItsLastPartRunsOutOfTime_data()
    {
        QTest::addColumn<QString>("kind");
        // Times the page is fetched: once more without each script or style sheet that held it.
        QTest::addColumn<int>("fetches");
        QTest::newRow("a script in the head and a picture never answered") << QStringLiteral("head script") << 2;
        QTest::newRow("a picture and a script in the body never answered") << QStringLiteral("body script") << 2;
        // The engine asks for the picture only once the page is fetched again; the script and the
        // style sheet, silent together, are refused together.
        QTest::newRow("a script and a style sheet in the head and a picture never answered") << QStringLiteral("head script and style") << 2;
        // The head's parse stops behind the script, then behind the style sheet the inline script
        // after it waits on.
        QTest::newRow("a script, a style sheet an inline script waits on, a form and a picture never answered")
            << QStringLiteral("style before inline script") << 2;
        QTest::newRow("two scripts in the head before an inline script and a picture never answered") << QStringLiteral("two head scripts") << 2;
        QTest::newRow("a document trickled past the time-out, its pictures never answered") << QStringLiteral("trickle") << 1;
    }

    void aPageIsFinishedWhenItsLastPartRunsOutOfTime()
    {
        QFETCH(QString, kind);
        QFETCH(int, fetches);
        constexpr int timeOut = 4000;
        SamplePortal &portal = m_harness->portal();
        const QString heldPicture = QStringLiteral("/pictures/held.png");
        const QString heldScript = QStringLiteral("/scripts/held.js");
        const QString heldStyle = QStringLiteral("/styles/held.css");
        const QString otherScript = QStringLiteral("/scripts/other.js");
        serveHeldPart(heldPicture, "image/png");
        serveHeldPart(heldScript, "text/javascript");
        serveHeldPart(otherScript, "text/javascript");
        serveHeldPart(heldStyle, "text/css");
        const QStringList heldParts{heldPicture, heldScript, heldStyle, otherScript};
        const QString picture = QStringLiteral("<img id='held' src='%1'>").arg(heldPicture);
        const QString script = QStringLiteral("<script src='%1'></script>").arg(heldScript);
        const QString style = QStringLiteral("<link rel='stylesheet' href='%1'>").arg(heldStyle);
        const QString text = QStringLiteral("0123456789").repeated(RouteBehaviour::trickledBytes / 10);
        const QString page = kind == QLatin1String("head script")
                                 ? QStringLiteral("<head><title>慢</title>%1</head><body>%2<p id='text'>%3</p></body>").arg(script, picture, text)
                             : kind == QLatin1String("head script and style")
                                 ? QStringLiteral("<head><title>慢</title>%1%2</head><body><p id='text'>%3</p>%4</body>").arg(script, style, text, picture)
                             : kind == QLatin1String("style before inline script")
                                 ? QStringLiteral("<head><title>慢</title><style>p{margin:2px}</style>%1%2<script>function shown(){return 1;}</script></head>"
                                                  "<body><form method='post' action='/pages/posted'><input name='q'></form><p id='text'>%3</p>%4"
                                                  "<script>shown();</script></body>")
                                       .arg(script, style, text, picture)
                             : kind == QLatin1String("two head scripts")
                                 ? QStringLiteral("<head><title>慢</title>%1<script src='%2'></script><script>var after=1;</script></head>"
                                                  "<body><p id='text'>%3</p>%4</body>")
                                       .arg(script, otherScript, text, picture)
                             : kind == QLatin1String("body script")
                                 ? QStringLiteral("<title>慢</title>%1%2<p id='text'>%3</p>").arg(picture, script, text)
                                 // The tail of the document, a byte at a time over two and a half time-outs.
                                 : QStringLiteral("<title>慢</title>%1<img id='other' src='%2?2'><!--%3--><p id='text'>%4")
                                       .arg(picture, heldPicture, QString(8000, QLatin1Char('-')), text);
        const QString pagePath = QStringLiteral("/pages/held.html");
        servePage(pagePath, page);
        if (kind == QLatin1String("trickle"))
            portal.setBehaviour(pagePath, RouteBehaviour::fromName(QStringLiteral("trickle"), timeOut * 5 / 2 / RouteBehaviour::trickledBytes));
        QElapsedTimer clock;
        qint64 startedAt = -1;
        qint64 endedAt = -1;
        qint64 documentEndedAt = -1;
        QObject context;
        connect(m_view.get(), &WebView::didStartLoad, &context, [&] {
            if (startedAt < 0)
                startedAt = clock.elapsed();
        });
        connect(m_view.get(), &WebView::didFinishLoad, &context, [&] { endedAt = clock.elapsed(); });
        connect(m_view.get(), &WebView::didFailLoad, &context, [&] { endedAt = clock.elapsed(); });
        connect(&portal, &SamplePortal::trickleEnded, &context, [&] { documentEndedAt = clock.elapsed(); });
        // The device asks for the parts as the document arrives, which a starved engine may show
        // seconds after the load began.
        qint64 partsAskedAt = -1;
        connect(&portal, &SamplePortal::requestReceived, &context, [&](const PostedRequest &request) {
            if (partsAskedAt < 0 && heldParts.contains(request.path))
                partsAskedAt = clock.elapsed();
        });
        QSignalSpy finished(m_view.get(), &WebView::didFinishLoad);
        QSignalSpy failed(m_view.get(), &WebView::didFailLoad);
        WebView::setTimeOutSeconds(timeOut / 1000.0);
        const auto restore = qScopeGuard([] { WebView::setTimeOutSeconds(WebView::defaultTimeOutSeconds); });
        clock.start();
        m_view->loadRequest(portalUrl(pagePath));
        QVERIFY(PageScript::waitForLoad(m_view.get(), [&] { return endedAt >= 0; }, QStringLiteral("the load's end")));
        QCOMPARE(failed.count(), 0);
        QCOMPARE(finished.count(), 1);

        // Finished when the last of the document or the parts' time ran out, within a busy
        // machine's margin; a part's clock that began again would hold it a time-out longer.
        const qint64 due = kind == QLatin1String("trickle") ? documentEndedAt : partsAskedAt < 0 ? -1 : partsAskedAt + timeOut;
        QVERIFY(due >= 0);
        QVERIFY2(endedAt >= due - 250 && endedAt <= due + 2500,
                 qPrintable(QStringLiteral("finished %1 ms after the load began, due at %2 ms").arg(endedAt - startedAt).arg(due - startedAt)));
        QCOMPARE(PageScript::evaluate(m_view.get(), QStringLiteral("document.getElementById('text').textContent")), text);
        QCOMPARE(PageScript::evaluate(m_view.get(), QStringLiteral("String(!document.getElementById('held').complete)")), QStringLiteral("true"));
        // Fetched once more without each part that held it, and never posted.
        const QList<PostedRequest> fetched = portal.posted(pagePath);
        QCOMPARE(fetched.size(), fetches);
        QVERIFY(std::all_of(fetched.cbegin(), fetched.cend(), [](const PostedRequest &each) { return each.method == "GET"; }));
    }

    // A page gone back to whose head waits on a script that never comes is asked for again as
    // the entry of the history it is, without the script: it shows, and the page after it stays
    // ahead.
    void aPageGoneBackToIsFetchedAgainWithoutWhatHoldsIt()
    {
        WebView::setTimeOutSeconds(3);
        const auto restore = qScopeGuard([] { WebView::setTimeOutSeconds(WebView::defaultTimeOutSeconds); });
        const QString heldScript = QStringLiteral("/scripts/held.js");
        serveHeldPart(heldScript, "text/javascript");
        const QString pagePath = QStringLiteral("/pages/held.html");
        servePage(pagePath, QStringLiteral("<head><title>挂起页</title><script src='%1'></script></head><body><p id='text'>之后</p></body>").arg(heldScript));
        servePage(QStringLiteral("/pages/second.html"), QStringLiteral("<title>第二页</title><p>第二页</p>"));
        QSignalSpy finished(m_view.get(), &WebView::didFinishLoad);
        QSignalSpy failed(m_view.get(), &WebView::didFailLoad);
        m_view->loadRequest(portalUrl(pagePath));
        QVERIFY(loadFinished(finished));
        m_view->loadRequest(portalUrl(QStringLiteral("/pages/second.html")));
        QVERIFY(loadFinished(finished, 2));
        const qsizetype fetchedBefore = m_harness->portal().posted(pagePath).size();

        m_view->goBack();
        QVERIFY(loadFinished(finished, 3));
        QCOMPARE(failed.count(), 0);
        QCOMPARE(PageScript::evaluate(m_view.get(), QStringLiteral("document.getElementById('text')?document.getElementById('text').textContent:''")),
                 QStringLiteral("之后"));
        QVERIFY(PageScript::answers(m_view.get(), QStringLiteral("String(performance.getEntriesByType('paint').length>0)"), QStringLiteral("true")));
        QCOMPARE(m_view->url(), portalUrl(pagePath));
        QVERIFY(m_view->canGoForward());
        const QList<PostedRequest> fetched = m_harness->portal().posted(pagePath);
        QVERIFY2(fetched.size() >= fetchedBefore + 1, qPrintable(QString::number(fetched.size())));
        QVERIFY(std::all_of(fetched.cbegin(), fetched.cend(), [](const PostedRequest &each) { return each.method == "GET"; }));
    }

    // A page may be hostile: one that makes a new style sheet to wait on at every load is
    // fetched again only a few times, then finished as it stands.
    void aPageThatKeepsMakingPartsToWaitOnIsFinished()
    {
        WebView::setTimeOutSeconds(3);
        const auto restore = qScopeGuard([] { WebView::setTimeOutSeconds(WebView::defaultTimeOutSeconds); });
        SamplePortal &portal = m_harness->portal();
        const QString heldStyle = QStringLiteral("/styles/held.css");
        portal.addRoute(heldStyle, [](const PostedRequest &) { return RouteReply{200, "", "text/css", {}}; });
        portal.setBehaviour(heldStyle, RouteBehaviour::fromName(QStringLiteral("late"), 600000));
        const QString pagePath = QStringLiteral("/pages/hostile.html");
        servePage(pagePath, QStringLiteral("<script>document.write(\"<link rel='stylesheet' href='%1?\"+Math.random()+\"'>\");</script>"
                                           "<script>var waited=1;</script><p id='text'>之后</p>")
                                .arg(heldStyle));
        QSignalSpy finished(m_view.get(), &WebView::didFinishLoad);
        QSignalSpy failed(m_view.get(), &WebView::didFailLoad);
        m_view->loadRequest(portalUrl(pagePath));
        QVERIFY(PageScript::waitForLoad(m_view.get(), [&] { return !finished.isEmpty() || !failed.isEmpty(); }, QStringLiteral("the load's end")));
        QCOMPARE(failed.count(), 0);
        // Past the time-out of a fourth fetch.
        QTest::qWait(3500);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(portal.posted(pagePath).size(), 4);
    }

    // A page the view finished while the engine still loads its parts: the load that follows
    // (a link) is told whole, as its own, though the engine tells neither its start nor an end of
    // the page it leaves.
    void aLoadAfterAFinishedPageWithPartsLeftIsItsOwn_data()
    {
        QTest::addColumn<bool>("heldHead");
        QTest::newRow("a picture never answered") << false;
        QTest::newRow("a page fetched again without its head's script and style sheet") << true;
    }

    void aLoadAfterAFinishedPageWithPartsLeftIsItsOwn()
    {
        QFETCH(bool, heldHead);
        WebView::setTimeOutSeconds(3);
        const auto restore = qScopeGuard([] { WebView::setTimeOutSeconds(WebView::defaultTimeOutSeconds); });
        const QString heldPicture = QStringLiteral("/pictures/held.png");
        const QString heldScript = QStringLiteral("/scripts/held.js");
        const QString heldStyle = QStringLiteral("/styles/held.css");
        serveHeldPart(heldPicture, "image/png");
        serveHeldPart(heldScript, "text/javascript");
        serveHeldPart(heldStyle, "text/css");
        const QString head = heldHead ? QStringLiteral("<script src='%1'></script><link rel='stylesheet' href='%2'>").arg(heldScript, heldStyle) : QString();
        servePage(QStringLiteral("/pages/held.html"), QStringLiteral("<head><title>挂图页</title>%1</head><body style='margin:0'>"
                                                                     "<a id='link' href='/pages/second.html' style='display:block;height:100px'>下一页</a>"
                                                                     "<img src='%2'></body>")
                                                          .arg(head, heldPicture));
        servePage(QStringLiteral("/pages/second.html"), QStringLiteral("<title>第二页</title><p id='text'>第二页</p>"));
        QSignalSpy started(m_view.get(), &WebView::didStartLoad);
        QSignalSpy finished(m_view.get(), &WebView::didFinishLoad);
        QSignalSpy failed(m_view.get(), &WebView::didFailLoad);
        m_view->loadRequest(portalUrl(QStringLiteral("/pages/held.html")));
        QVERIFY(loadFinished(finished));
        QVERIFY(!m_view->canGoBack());

        Touch::tap(m_view->pageWidget(), QPoint(40, 50));
        QVERIFY(PageScript::waitForLoad(m_view.get(), [&] { return finished.count() == 2 || !failed.isEmpty(); }, QStringLiteral("the link's load")));
        QCOMPARE(failed.count(), 0);
        QCOMPARE(started.count(), 2);
        QCOMPARE(m_view->url(), portalUrl(QStringLiteral("/pages/second.html")));
        QCOMPARE(PageScript::evaluate(m_view.get(), QStringLiteral("document.title")), QStringLiteral("第二页"));
        QVERIFY(m_view->canGoBack());
        QVERIFY(!m_view->isLoading());
        // What the page left tells nothing later.
        QTest::qWait(200);
        QCOMPARE(started.count(), 2);
        QCOMPARE(finished.count() + failed.count(), 2);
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

    // The engine opens only six connections to a server: parts a finished page still loads are
    // let go once nobody sees the page, so that another screen's page from that server loads.
    void aCoveredPageLetsItsPartsGo()
    {
        WebView::setTimeOutSeconds(4);
        const auto restore = qScopeGuard([] { WebView::setTimeOutSeconds(WebView::defaultTimeOutSeconds); });
        SamplePortal &portal = m_harness->portal();
        QString pictures;
        for (int n = 0; n < 8; ++n) {
            const QString picture = QStringLiteral("/pictures/held%1.png").arg(n);
            portal.addRoute(picture, [](const PostedRequest &) { return RouteReply::png(QImage(4, 4, QImage::Format_RGB32)); });
            portal.setBehaviour(picture, RouteBehaviour::fromName(QStringLiteral("late"), 600000));
            pictures += QStringLiteral("<img src='%1'>").arg(picture);
        }
        servePage(QStringLiteral("/pages/pictures.html"), QStringLiteral("<p>图片</p>") + pictures);
        servePage(QStringLiteral("/pages/next.html"), QStringLiteral("<title>下一屏</title>"));
        QSignalSpy finished(m_view.get(), &WebView::didFinishLoad);
        m_view->loadRequest(portalUrl(QStringLiteral("/pages/pictures.html")));
        QVERIFY(loadFinished(finished));
        QVERIFY(Touch::waitFor([&] { return portal.posted(QStringLiteral("/pictures/held5.png")).size() == 1; }));
        // The next page is no load under test: a slow machine may need the device's time for it.
        WebView::setTimeOutSeconds(WebView::defaultTimeOutSeconds);

        m_view->hide();
        WebView next(QRectF(0, 0, 320, 480));
        next.show();
        QSignalSpy nextFinished(&next, &WebView::didFinishLoad);
        QSignalSpy nextFailed(&next, &WebView::didFailLoad);
        next.loadRequest(portalUrl(QStringLiteral("/pages/next.html")));
        QVERIFY(PageScript::waitForLoad(&next, [&] { return !nextFinished.isEmpty() || !nextFailed.isEmpty(); }, QStringLiteral("the next page")));
        QCOMPARE(nextFailed.count(), 0);
        QCOMPARE(PageScript::evaluate(&next, QStringLiteral("document.title")), QStringLiteral("下一屏"));
    }

    // A page whose parse waits on a part that never comes is fetched again without it only when
    // nothing of a person's is lost: never a form's post, never a field changed since the page
    // gave it (a pick, a paste; keys are the window suite's to press).
    void aHeldPageKeepsWhatAPersonSent_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::newRow("a form's answer") << false;
        QTest::newRow("a page whose field was changed") << true;
    }

    void aHeldPageKeepsWhatAPersonSent()
    {
        QFETCH(bool, edited);
        WebView::setTimeOutSeconds(4);
        const auto restore = qScopeGuard([] { WebView::setTimeOutSeconds(WebView::defaultTimeOutSeconds); });
        SamplePortal &portal = m_harness->portal();
        const QString heldScript = QStringLiteral("/scripts/held.js");
        portal.addRoute(heldScript, [](const PostedRequest &) { return RouteReply{200, "", "text/javascript", {}}; });
        portal.setBehaviour(heldScript, RouteBehaviour::fromName(QStringLiteral("late"), 600000));
        const QString pagePath = QStringLiteral("/pages/held.html");
        servePage(pagePath, QStringLiteral("<title>表单</title><select id='field'><option>一</option><option>二</option></select>"
                                           "<script src='%1'></script><p id='text'>之后</p>")
                                .arg(heldScript));
        QSignalSpy finished(m_view.get(), &WebView::didFinishLoad);
        QSignalSpy failed(m_view.get(), &WebView::didFailLoad);
        if (edited) {
            m_view->loadRequest(portalUrl(pagePath));
            QVERIFY(PageScript::answers(m_view.get(), QStringLiteral("(function(){var f=document.getElementById('field');"
                                                                     "if(f)f.selectedIndex=1;return String(!!f);})()"),
                                        QStringLiteral("true")));
        } else {
            m_view->loadHTMLString(QStringLiteral("<form method='post' action='%1'><input name='q' value='1'></form>").arg(portalUrl(pagePath).toString()));
            QVERIFY(loadFinished(finished));
            PageScript::evaluate(m_view.get(), QStringLiteral("document.forms[0].submit()"));
        }
        QVERIFY(PageScript::waitForLoad(m_view.get(), [&] { return finished.count() == (edited ? 1 : 2) || !failed.isEmpty(); }, QStringLiteral("the load's end")));
        QCOMPARE(failed.count(), 0);
        // Past the time-out of a second try.
        QTest::qWait(4500);
        QCOMPARE(portal.posted(pagePath).size(), 1);
        if (edited)
            QCOMPARE(PageScript::evaluate(m_view.get(), QStringLiteral("String(document.getElementById('field').selectedIndex)")), QStringLiteral("1"));
        else
            QCOMPARE(portal.posted(pagePath).first().method, QByteArray("POST"));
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
