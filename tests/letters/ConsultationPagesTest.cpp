/*
 * Drives the pages reached from the letters hubs in a staged window and compares what they show
 * with what the sample portal was asked for. Each test gets a new stage from init(), pushes a page
 * through push(), waits for it to settle, then reads the portal's record of requests by path. The
 * form tests share openForm() and loaded(), where loaded means that the web view is idle and the
 * overlay is gone. Portal behaviours are set before a page is opened, because opening it already
 * sends the request.
 */
#include "LookupStage.h"
#include "PageScript.h"
#include "TestRegistry.h"

#include "columns/ScreenMakers.h"
#include "columns/BaseInfoTableViewController.h"
#include "letters/InstalledNoticeViewController.h"
#include "letters/JBXXServiceViewController.h"
#include "letters/JBXXWriteViewController.h"
#include "letters/QWLMReplyViewController.h"
#include "letters/QWLMServiceViewController.h"
#include "letters/QWLMWriteSomeViewController.h"
#include "reading/BaseAnotherArticleViewController.h"
#include "shell/ReadingScreens.h"

#include "platform/core/Bundle.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewProfile.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEngineProfile>

using namespace platform;

namespace {

const QString consultationReportPath = QStringLiteral("/mail/report/index.do");
const QString consultationLandPath = QStringLiteral("/mail/land/index.do");

// Other methods on the same path are left out, so that the size of the result counts page loads.
// Arrival order is kept, which lets callers take last() as the newest visit.
QList<PostedRequest> consultationGets(const QList<PostedRequest> &requests)
{
    QList<PostedRequest> gets;
    for (const PostedRequest &request : requests) {
        if (request.method == "GET")
            gets.append(request);
    }
    return gets;
}

} // namespace

// The pages the letters hubs push: the portal forms (fresh every visit, the overlay and its
// failure message), the replies list and the installed notices.
class ConsultationPagesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<LookupStage> m_stage;

    // The form page pushed over a plain root.
    PortalFormViewController *openForm(const QString &kind, const QString &resourcename)
    {
        // Any kind other than "letter" builds the report form. The letter form is given a resource
        // id and the report form an address, and both have their values and name before they are
        // pushed.
        PortalFormViewController *form = nullptr;
        if (kind == QLatin1String("letter")) {
            auto *letter = new QWLMWriteSomeViewController;
            letter->setResourceId(QStringLiteral("7"));
            form = letter;
        } else {
            auto *report = new JBXXWriteViewController;
            report->setUrlStr(m_stage->url(consultationLandPath));
            form = report;
        }
        form->setResourcename(resourcename);
        push(form);
        return form;
    }

    // Pushed on the side-menu frame, where the item router opens the articles.
    void push(ViewController *page)
    {
        // The frame is built by the first push of a test, over an empty root controller. Later
        // pushes reuse it, so a page's back button has something below it to return to.
        if (!m_stage->navigation) {
            m_stage->navigation = new SideMenuController(new ViewController);
            m_stage->window->setRootViewController(m_stage->navigation);
            QTest::qWait(20);
        }
        m_stage->navigation->pushViewController(page, false);
        QTest::qWait(20);
    }

    static bool loaded(PortalFormViewController *form)
    {
        // An idle web view is not enough by itself: after a cancelled load the view is idle while
        // the overlay still shows. Both conditions together mean that a load has really finished.
        return PageScript::waitForLoad(form->webView(), [form] { return !form->webView()->isLoading() && !form->hud()->isShowing(); },
                                       QStringLiteral("the form page"));
    }

private slots:
    void init()
    {
        // A new stage per test keeps the portal's request record, and with it the counts compared
        // below, from carrying over. A QVERIFY that fails here makes Qt Test skip the test
        // function.
        m_stage = std::make_unique<LookupStage>();
        QVERIFY(m_stage->ready());
        ReadingScreens::handTo(m_makers);
    }
    void cleanup() { m_stage.reset(); }

    void formTitleIsFixed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("resourcename");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("path");
        // Within a kind the title column stays the same whatever resource name is given: a letter
        // form named "回复汇总" must still be titled "我要写信".
        QTest::newRow("letter, its own name") << "letter" << "我要写信" << "我要写信" << consultationReportPath;
        QTest::newRow("letter, another name") << "letter" << "回复汇总" << "我要写信" << consultationReportPath;
        QTest::newRow("letter, no name") << "letter" << QString() << "我要写信" << consultationReportPath;
        QTest::newRow("report, the hub's name") << "report" << "违法举报" << "我要举报" << consultationLandPath;
        QTest::newRow("report, no name") << "report" << QString() << "我要举报" << consultationLandPath;
    }

    void formTitleIsFixed()
    {
        QFETCH(QString, kind);
        QFETCH(QString, resourcename);
        QFETCH(QString, title);
        QFETCH(QString, path);
        // The portal answers late enough for the overlay to be seen.
        m_stage->harness.portal().setBehaviour(path, RouteBehaviour::fromName(QStringLiteral("late"), 1000));
        PortalFormViewController *form = openForm(kind, resourcename);
        QCOMPARE(form->navigationBar()->titleLabel()->text(), title);
        QCOMPARE(form->navigationBar()->background()->backgroundColor(), QColor(49, 104, 183));
        QVERIFY(!form->navigationBar()->extraButton());
        // The staged window is 320 by 568 and the bar takes the top 64, which leaves the web view
        // a height of 504.
        QCOMPARE(form->webView()->frame(), QRectF(0, 64, 320, 568 - 64));
        // The overlay covers the whole page, bar included, until the form has loaded.
        QCOMPARE(form->hud()->frame(), QRectF(0, 0, 320, 568));
        // This holds only while the answer is outstanding, so it has to come before the waits for
        // the request and for the load.
        QVERIFY(form->hud()->isShowing());
        QVERIFY(m_stage->waitForPosts(path, 1));
        QVERIFY(loaded(form));
        QCOMPARE(form->webView()->url(), QUrl(m_stage->url(path)));
        Touch::tap(form->navigationBar()->leftButton());
        // The pop has to come to rest before the top page is read. After it, form is used only as
        // an address to compare, since the popped page may be gone.
        Touch::waitUntilStill(m_stage->window.get());
        QVERIFY(m_stage->top() != form);
    }

    // The first visit gets the portal's session cookie; the next visit goes out without it,
    // and the page, which the portal lets be cached, comes from the portal again.
    void everyVisitLoadsFreshWithoutCookies_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");
        QTest::newRow("letter form") << "letter" << consultationReportPath;
        QTest::newRow("report form") << "report" << consultationLandPath;
    }

    void everyVisitLoadsFreshWithoutCookies()
    {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        WebViewProfile &profile = WebViewProfile::shared();
        const QUrl page(m_stage->url(path));
        // The request count must equal the visit number. Were the second visit served from a
        // cache, the portal would still have seen one GET when two are expected.
        for (int visit = 1; visit <= 2; ++visit) {
            PortalFormViewController *form = openForm(kind, QString());
            QVERIFY(loaded(form));
            // The page itself reports what the portal saw: this text says that the visit carried
            // no session. The cookie field of the recorded request is checked as well, from the
            // other side.
            QVERIFY(PageScript::answers(form->webView(), QStringLiteral("document.getElementById('session').textContent"),
                                        QStringLiteral("本次访问未带会话")));
            const QList<PostedRequest> gets = consultationGets(m_stage->posted(path));
            QCOMPARE(gets.size(), visit);
            QVERIFY(gets.last().cookie.isEmpty());
            QCOMPARE(profile.profile()->httpCacheType(), QWebEngineProfile::NoCache);
            QCOMPARE(profile.profile()->httpCacheMaximumSize(), 0);
            // The page's cookie is kept until the next visit.
            QVERIFY(Touch::waitFor([&] { return !profile.cookiesForURL(page).isEmpty(); }));
            // Going back comes after the wait for the cookie. Without a kept cookie the second
            // visit would have nothing to leave out, and its empty cookie field would prove
            // nothing.
            Touch::tap(form->navigationBar()->leftButton());
            Touch::waitUntilStill(m_stage->window.get());
        }
        // Loaded in a plain web view, the kept cookie does go out.
        WebView plain(QRectF(0, 0, 320, 400));
        // The spy is connected before the request starts, so the finish signal cannot be missed.
        QSignalSpy finished(&plain, &WebView::didFinishLoad);
        plain.loadRequest(page);
        QVERIFY(PageScript::waitForLoad(&plain, [&] { return !finished.isEmpty(); }, QStringLiteral("the plain view's page")));
        // This is the third GET on the path. It shows that the earlier empty cookie fields come
        // from how the form pages load, not from a portal that sets no cookie.
        QVERIFY(consultationGets(m_stage->posted(path)).last().cookie.startsWith("JSESSIONID="));
    }

    void failedLoadSaysSoUnlessCancelled_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<bool>("says");
        QTest::newRow("cancelled while the portal is late") << "late" << false;
        QTest::newRow("connection dropped") << "drop" << true;
        // Bytes to save, which the page cannot show: its frame load is interrupted, no cancel.
        QTest::newRow("answered with bytes the page cannot show") << "bytes" << true;
    }

    void failedLoadSaysSoUnlessCancelled()
    {
        QFETCH(QString, behaviour);
        QFETCH(bool, says);
        // The bytes case needs a reply of its own, so it adds a route for the path. The other two
        // cases are named behaviours laid over the usual page.
        if (behaviour == QLatin1String("bytes"))
            m_stage->harness.portal().addRoute(consultationReportPath, [](const PostedRequest &) {
                return RouteReply::file(QByteArray(4096, '\x07'), "application/octet-stream");
            });
        else
            m_stage->harness.portal().setBehaviour(consultationReportPath, RouteBehaviour::fromName(behaviour, 5000));
        PortalFormViewController *form = openForm(QStringLiteral("letter"), QString());
        if (says) {
            // A dropped page may fail before anything here could listen for it: its message tells.
            QVERIFY(Touch::waitFor([&] { return form->hud()->labelText() == QStringLiteral("网络不给力"); }));
            // The message replaces the spinner and then goes away unaided, which is why the
            // overlay is first required to show and then given up to five seconds to hide.
            QCOMPARE(form->hud()->mode(), ProgressHud::Mode::Text);
            QVERIFY(form->hud()->isShowing());
            QTRY_VERIFY_WITH_TIMEOUT(!form->hud()->isShowing(), 5000);
            return;
        }
        // Connecting the spy after the page was opened is early enough here, because the late
        // portal is still holding back its answer.
        QSignalSpy failed(form->webView(), &WebView::didFailLoad);
        // Waiting until the portal has the request makes sure that stopLoading() interrupts a load
        // under way.
        QVERIFY(m_stage->waitForPosts(consultationReportPath, 1));
        form->webView()->stopLoading();
        QVERIFY(Touch::waitFor([&] { return !failed.isEmpty(); }));
        // The first element of the first recorded signal is the error that didFailLoad carried.
        QCOMPARE(failed.first().first().value<WebView::Error>().code, WebView::errorCancelled);
        // Indeterminate mode with an empty label shows that the cancel did not turn the overlay
        // into the failure message.
        QCOMPARE(form->hud()->mode(), ProgressHud::Mode::Indeterminate);
        QCOMPARE(form->hud()->labelText(), QString());
        QVERIFY(form->hud()->isShowing());
        // A cancelled load leaves the overlay up until a load finishes.
        m_stage->harness.portal().clearBehaviours();
        // The late behaviour is cleared before this request, so the page now answers normally and
        // its finished load takes the overlay down.
        form->webView()->loadRequest(QUrl(m_stage->url(consultationReportPath)));
        QVERIFY(loaded(form));
    }

    void repliesListColumnTwelve_data()
    {
        QTest::addColumn<QString>("resourceId");
        // An empty id, the id of another column and text that is no number must all end as column
        // 12.
        QTest::newRow("none") << QString();
        QTest::newRow("another column") << QStringLiteral("24");
        QTest::newRow("not a column") << QStringLiteral("abc");
    }

    void repliesListColumnTwelve()
    {
        QFETCH(QString, resourceId);
        auto *replies = new QWLMReplyViewController(m_makers);
        replies->setResourcename(QStringLiteral("回复汇总"));
        replies->setResourceId(resourceId);
        push(replies);
        // The id given above is replaced by the page: "24" goes in and "12" comes out, both here
        // and in the list it holds.
        QCOMPARE(replies->resourceId(), QStringLiteral("12"));
        BaseInfoTableViewController *list = replies->infoTable();
        QVERIFY(list);
        QCOMPARE(list->resourceId(), QStringLiteral("12"));
        QCOMPARE(list->orderType(), QStringLiteral("1"));
        QCOMPARE(list->pageSize(), QStringLiteral("20"));
        QCOMPARE(list->articalStyle(), 2);
        QCOMPARE(list->view()->frame(), QRectF(0, 64, 320, 568 - 64));
        QVERIFY(m_stage->waitForPosts(QStringLiteral("/app/interfaces/infolist.do"), 1));
        // The posted field is checked too, since the list could report column 12 and still ask the
        // portal for another.
        QCOMPARE(m_stage->posted(QStringLiteral("/app/interfaces/infolist.do")).first().field(QStringLiteral("resourceid")), QStringLiteral("12"));
        QTRY_COMPARE_WITH_TIMEOUT(list->tableDataList().size(), 20, 10000);
        QCOMPARE(list->tableDataList().first().strInfoTitle.value_or(QString()), QStringLiteral("关于农村宅基地确权登记发证问题的答复"));

        // The row's cell exists only once the table has laid itself out, and it must have stopped
        // moving before a tap at its position can hit it.
        QTRY_VERIFY(list->tableView()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        Touch::tap(list->tableView()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
        auto *article = m_stage->waitForTop<BaseAnotherArticleViewController>();
        QVERIFY(article);
        QVERIFY(m_stage->waitForPosts(QStringLiteral("/app/interfaces/infocontent.do"), 1));
        // 12001 is the title id of the first row, so the tap opened the article of the row that
        // was touched.
        QCOMPARE(m_stage->posted(QStringLiteral("/app/interfaces/infocontent.do")).first().field(QStringLiteral("titleid")), QStringLiteral("12001"));
    }

    // The notice is read from the bundle and shown with its own address as base, so that its
    // picture, named relatively, loads from beside it.
    void noticeLoadsItsRelativePicture_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("heading");
        QTest::newRow("consultation notice") << "consultation" << "about_wyjy" << "一、来信应当写明";
        QTest::newRow("violation notice") << "violation" << "about_jbxx" << "一、举报应当写明";
    }

    void noticeLoadsItsRelativePicture()
    {
        QFETCH(QString, kind);
        QFETCH(QString, page);
        QFETCH(QString, heading);
        // The two branches have unrelated pointer types, so one is cast to the base class to give
        // the conditional expression a common type.
        InstalledNoticeViewController *notice = kind == QLatin1String("consultation")
                                                    ? static_cast<InstalledNoticeViewController *>(new QWLMServiceViewController)
                                                    : new JBXXServiceViewController;
        notice->setResourcename(QStringLiteral("来信须知"));
        push(notice);
        QCOMPARE(notice->pageName(), page);
        QCOMPARE(notice->webView()->frame(), QRectF(0, 64, 320, 568 - 64));
        QVERIFY(PageScript::answers(notice->webView(), QStringLiteral("document.querySelector('h2').textContent"), heading));
        QCOMPARE(notice->webView()->url(), Bundle::urlForResource(page, QStringLiteral("html")));
        // The script gives an empty string while the picture is loading. A picture that failed
        // counts as complete with a natural width of 0, so only one that really loaded gives 600.
        QVERIFY(PageScript::answers(notice->webView(),
                                    QStringLiteral("(function(){var p=document.getElementById('picture');return p.complete?String(p.naturalWidth):'';})()"),
                                    QStringLiteral("600")));
    }

private:
    // Filled by init() before each test and handed to the replies page. It belongs to the test
    // object and so outlives the stage that cleanup() drops.
    ScreenMakers m_makers;
};

PORTAL_TEST(ConsultationPagesTest)
#include "ConsultationPagesTest.moc"
