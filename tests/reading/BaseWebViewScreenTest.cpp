/*
 * Drives the in-app web screen inside a WebScreenStage, which supplies the portal that serves the
 * pages and the navigation that shows them. A case usually serves its pages, makes a screen with
 * open(), pushes it, and then waits on the overlay, the title or the web view's signals before it
 * checks the bar. Loading starts with the push, so whatever the load depends on is set before it.
 * Waits use the patience meant for a cold web engine, and taps on a page come after it has been
 * painted.
 */
#include "ShownMessages.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"
#include "WebScreenStage.h"

#include "reading/BaseWebViewViewController.h"
#include "widgets/TopView.h"

#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QImage>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <memory>
#include <optional>

using namespace platform;

// The in-app web page: its bar and frames by opener, the address it loads, its title, its
// page-history buttons, failures and back.
class BaseWebViewScreenTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<WebScreenStage> m_stage;

    // Returns the screen not yet pushed, so a case can still set a delegate or read the address as
    // it was given. A titleName of nullopt differs from an empty text: the first asks for the
    // page's own title, the second for none.
    BaseWebViewViewController *open(const QString &urlString, const std::optional<QString> &titleName = std::nullopt,
                                     const QString &isFrom = {})
    {
        auto *screen = new BaseWebViewViewController;
        screen->setUrlString(urlString);
        screen->setTitleName(titleName);
        screen->setIsFrom(isFrom);
        return screen;
    }

    static QString title(BaseWebViewViewController *screen) { return screen->topView()->titleLabel()->text(); }

    // The title the bar shows once the page has finished and its own title, if asked for, came.
    static bool showsTitle(BaseWebViewViewController *screen, const QString &text)
    {
        // Both conditions are needed: the overlay can hide before the page's own title has reached
        // the bar, and after a followed link the overlay is already hidden while the old title
        // still shows.
        return Touch::waitFor([&] { return !screen->progressHud()->isShowing() && title(screen) == text; }, Patience::coldEngineMilliseconds);
    }

    // Counts from the moment the spy was attached and accepts more than count, so a signal that
    // came before the wait began is not lost.
    static bool finished(QSignalSpy &spy, int count) { return Touch::waitFor([&] { return spy.count() >= count; }, Patience::coldEngineMilliseconds); }

    // Listening on port 0 lets the system choose a free port. Closing the server again leaves an
    // address where nobody answers, so the connection is refused without any fixed port number.
    static QString closedPortUrl()
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        const quint16 port = server.serverPort();
        server.close();
        return QStringLiteral("http://127.0.0.1:%1/nothing.html").arg(port);
    }

private slots:
    // Runs before every data row too, so each row has its own portal, request record and
    // navigation.
    void init()
    {
        m_stage = std::make_unique<WebScreenStage>();
        QVERIFY(m_stage->ready());
    }

    void cleanup() { m_stage.reset(); }

    void layoutFollowsTheOpener_data()
    {
        QTest::addColumn<QString>("isFrom");
        QTest::addColumn<bool>("hasBar");
        QTest::addColumn<QRectF>("webFrame");

        // With the bar, the web view starts at 64 and is 504 high, which ends it at 568. The
        // embedded screen has no bar, so its web view starts at 0 and is 464 high.
        QTest::newRow("pushed") << QString() << true << QRectF(0, 64, 320, 504);
        QTest::newRow("side-menu centre") << QStringLiteral("侧边栏推出") << true << QRectF(0, 64, 320, 504);
        QTest::newRow("embedded in a channel tab") << QStringLiteral("NO_NAVIGATION") << false << QRectF(0, 0, 320, 464);
    }

    void layoutFollowsTheOpener()
    {
        QFETCH(QString, isFrom);
        QFETCH(bool, hasBar);
        QFETCH(QRectF, webFrame);
        auto *screen = open(m_stage->url(QStringLiteral("/shell/pages/banshi.html")), std::nullopt, isFrom);
        QVERIFY(m_stage->push(screen));

        QCOMPARE(screen->view()->backgroundColor(), QColor(241, 241, 241));
        QCOMPARE(screen->webView()->frame(), webFrame);
        QCOMPARE(screen->webView()->backgroundColor(), QColor(Qt::white));
        ProgressHud *overlay = screen->progressHud();
        // The overlay belongs to the web view and not to the screen's view, so it covers the page
        // and leaves the bar free.
        QCOMPARE(overlay->parentWidget(), screen->webView());
        // Checked before the first wait for the load, because the overlay goes away when the page
        // finishes.
        QVERIFY(overlay->isShowing());
        QCOMPARE(overlay->mode(), ProgressHud::Mode::Indeterminate);
        QVERIFY(overlay->labelText().isEmpty());
        QVERIFY(!overlay->dimBackground());
        // An embedded screen has no bar object at all, so everything read through topView() below
        // must stay inside the hasBar branch. Counting the TopViews in the tree also rules out a
        // bar that exists without being returned here.
        QCOMPARE(bool(screen->topView()), hasBar);
        QCOMPARE(ViewQuery::allOf<TopView>(screen->view()).size(), hasBar ? 1 : 0);
        if (hasBar) {
            TopView *bar = screen->topView();
            QCOMPARE(bar->backgroundColor(), QColor(49, 104, 183));
            QCOMPARE(title(screen), QStringLiteral("加载中..."));
            QCOMPARE(bar->titleLabel()->frame(), QRectF(65, 19, 170, 40));
            // The two right-hand buttons overlap by 4: this one spans 236 to 280 and the extra one
            // 276 to 320, the right edge. The title before them ends at 235.
            QCOMPARE(bar->rightButton()->frame(), QRectF(236, 18, 44, 44));
            QCOMPARE(bar->extraButton()->frame(), QRectF(276, 18, 44, 44));
            const auto picture = [](Button *button) { return button->imageForState(Button::State::Normal).toImage(); };
            QCOMPARE(picture(bar->leftButton()), Image::named(QStringLiteral("backButton.png")).toImage());
            QCOMPARE(picture(bar->rightButton()), Image::named(QStringLiteral("left@2x.png")).toImage());
            QCOMPARE(picture(bar->extraButton()), Image::named(QStringLiteral("right@2x.png")).toImage());
            // Two null images compare as equal, so the comparisons above prove something only if a
            // picture was really loaded.
            QVERIFY(!picture(bar->rightButton()).isNull());
            QVERIFY(picture(bar->rightButton()) != picture(bar->extraButton()));
        }

        QTRY_VERIFY_WITH_TIMEOUT(!overlay->isShowing(), Patience::coldEngineMilliseconds);
        // Asks the page itself, which also works for the embedded screen, where no bar could show
        // the title.
        QCOMPARE(PageScript::evaluate(screen->webView(), QStringLiteral("document.title")), QStringLiteral("网上办事"));
        // The title may reach the bar a little after the overlay has gone, hence the retry.
        if (hasBar)
            QTRY_COMPARE(title(screen), QStringLiteral("网上办事"));
    }

    void titleFollowsTitleName_data()
    {
        QTest::addColumn<std::optional<QString>>("titleName");
        QTest::addColumn<QString>("shown");

        QTest::newRow("none: the page's own title") << std::optional<QString>() << QStringLiteral("网上办事");
        // The optional holds a value here, though an empty one, so the bar must end up blank and
        // not fall back to the page's title.
        QTest::newRow("empty text: no title") << std::optional<QString>(QString()) << QString();
        QTest::newRow("fixed title") << std::optional<QString>(QStringLiteral("政务服务")) << QStringLiteral("政务服务");
    }

    void titleFollowsTitleName()
    {
        QFETCH(std::optional<QString>, titleName);
        QFETCH(QString, shown);
        auto *screen = open(m_stage->url(QStringLiteral("/shell/pages/banshi.html")), titleName);
        QVERIFY(m_stage->push(screen));
        // Even a fixed title waits: until the page has finished, the bar shows the loading text in
        // every row.
        QCOMPARE(title(screen), QStringLiteral("加载中..."));
        QVERIFY(showsTitle(screen, shown));
        // Whatever the page's title, a title that was given stays.
        QCOMPARE(PageScript::evaluate(screen->webView(), QStringLiteral("document.title")), QStringLiteral("网上办事"));
        // Looked at again after the script's round trip, which gives a late page title time to
        // overwrite the bar.
        QCOMPARE(title(screen), shown);
        // The page's title goes to the bar alone; the property keeps what the opener set,
        // including no value.
        QCOMPARE(screen->titleName(), titleName);
    }

    // Each row gives the address as set, as it must read once escaped, the decoded path the portal
    // serves, and the decoded value of q. In the query row the space becomes %20, while the ?, =
    // and & that give the address its structure stay as they are.
    void escapesTheAddressBeforeLoading_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("escaped");
        QTest::addColumn<QString>("servedPath");
        QTest::addColumn<QString>("query");

        QTest::newRow("spaces and Chinese in the path")
            << QStringLiteral("/pages/办事 指南.html") << QStringLiteral("/pages/%E5%8A%9E%E4%BA%8B%20%E6%8C%87%E5%8D%97.html")
            << QStringLiteral("/pages/办事 指南.html") << QString();
        QTest::newRow("Chinese in the query")
            << QStringLiteral("/pages/search.html?q=土地 登记&page=1")
            << QStringLiteral("/pages/search.html?q=%E5%9C%9F%E5%9C%B0%20%E7%99%BB%E8%AE%B0&page=1")
            << QStringLiteral("/pages/search.html") << QStringLiteral("土地 登记");
        // The percent sign of an existing escape must not be escaped again: %20 turned into %2520
        // would ask for a page that is not served.
        QTest::newRow("escapes already there stay") << QStringLiteral("/pages/a%20b.html") << QStringLiteral("/pages/a%20b.html")
                                                    << QStringLiteral("/pages/a b.html") << QString();
    }

    void escapesTheAddressBeforeLoading()
    {
        QFETCH(QString, address);
        QFETCH(QString, escaped);
        QFETCH(QString, servedPath);
        QFETCH(QString, query);
        m_stage->servePage(servedPath, QStringLiteral("办事指南"));
        auto *screen = open(m_stage->url(address));
        // Setting the address changes nothing. The escaped form appears in the property only after
        // the push, as checked below.
        QCOMPARE(screen->urlString(), m_stage->url(address));
        QVERIFY(m_stage->push(screen));

        QCOMPARE(screen->urlString(), m_stage->url(escaped));
        QVERIFY(showsTitle(screen, QStringLiteral("办事指南")));
        const QList<PostedRequest> requests = m_stage->harness.portal().posted(servedPath);
        QCOMPARE(requests.size(), 1);
        // In rows without a query, q is expected to be empty.
        QCOMPARE(requests.first().field(QStringLiteral("q")), query);
    }

    void blankAddressLoadsNothing_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << QString();
        QTest::newRow("white space and a line break") << QStringLiteral("  \n");
    }

    void blankAddressLoadsNothing()
    {
        QFETCH(QString, address);
        auto *screen = open(address);
        QVERIFY(m_stage->push(screen));
        // Attached after the push, so the spies speak for the time from here on; the empty url()
        // below also covers the push itself.
        QSignalSpy loads(screen->webView(), &WebView::didStartLoad);
        QSignalSpy failures(screen->webView(), &WebView::didFailLoad);

        // That nothing happens cannot be waited for, so the case lets a fixed half second pass.
        QTest::qWait(500);
        QCOMPARE(loads.count(), 0);
        QCOMPARE(failures.count(), 0);
        QVERIFY(screen->webView()->url().isEmpty());
        // The white space stays in the property untouched, neither trimmed nor escaped.
        QCOMPARE(screen->urlString(), address);
        QCOMPARE(title(screen), QStringLiteral("加载中..."));
        // With no load there is nothing to end the waiting state, so the overlay and the loading
        // text stay, and no failure message is shown.
        QVERIFY(screen->progressHud()->isShowing());
        QVERIFY(ShownMessages::texts(screen->view()).isEmpty());
    }

    void backAsksTheDelegateOrPops_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::newRow("delegate answers") << true;
        QTest::newRow("delegate does not answer") << false;
    }

    void backAsksTheDelegateOrPops()
    {
        QFETCH(bool, answers);
        auto *screen = open(m_stage->url(QStringLiteral("/shell/pages/banshi.html")));
        int calls = 0;
        // Without this the screen keeps its default delegate, which is the row where back has to
        // pop.
        if (answers)
            screen->setDelegate({[&calls] { ++calls; }});
        QVERIFY(m_stage->push(screen));
        QCOMPARE(m_stage->navigation->viewControllers().size(), 2);

        Touch::tap(screen->topView()->leftButton());
        if (answers) {
            QCOMPARE(calls, 1);
            // Waits out the length of a pop transition plus 100 ms, so a pop started alongside the
            // delegate call would have shown by now.
            QTest::qWait(NavigationController::transitionSeconds * 1000 + 100);
            QCOMPARE(m_stage->navigation->topViewController(), screen);
        } else {
            QTRY_COMPARE(m_stage->navigation->viewControllers().size(), 1);
        }
    }

    // Walks one, two, three, then back to two and forward to three. The finish count follows each
    // arrival: 1, 2, 3, then 4 after back and 5 after forward.
    void historyButtonsStepThroughFollowedLinks()
    {
        m_stage->serveLinkingPage(QStringLiteral("/pages/one.html"), QStringLiteral("第一页"), QStringLiteral("two.html"));
        m_stage->serveLinkingPage(QStringLiteral("/pages/two.html"), QStringLiteral("第二页"), QStringLiteral("three.html"));
        m_stage->servePage(QStringLiteral("/pages/three.html"), QStringLiteral("第三页"), QStringLiteral("<p>完</p>"));
        auto *screen = open(m_stage->url(QStringLiteral("/pages/one.html")));
        QVERIFY(m_stage->push(screen));
        // In this bar rightButton steps back through the page history and extraButton steps
        // forward; leftButton leaves the screen.
        Button *backArrow = screen->topView()->rightButton();
        Button *forwardArrow = screen->topView()->extraButton();
        // Until a page has finished, both are enabled.
        QVERIFY(backArrow->isEnabled());
        QVERIFY(forwardArrow->isEnabled());
        // Has to be attached before page one finishes, since the later waits count that finish as
        // the first.
        QSignalSpy finishes(screen->webView(), &WebView::didFinishLoad);

        QVERIFY(showsTitle(screen, QStringLiteral("第一页")));
        QVERIFY(!backArrow->isEnabled());
        QVERIFY(!forwardArrow->isEnabled());
        // The tap goes to a point on the page and not to an element, so the link must have been
        // painted there first.
        QVERIFY(WebScreenStage::waitForPaint(screen->webView()));
        Touch::tap(screen->webView()->pageWidget(), QPoint(40, 100));
        QVERIFY(finished(finishes, 2));
        QVERIFY(showsTitle(screen, QStringLiteral("第二页")));
        QVERIFY(WebScreenStage::waitForPaint(screen->webView()));
        Touch::tap(screen->webView()->pageWidget(), QPoint(40, 100));
        QVERIFY(finished(finishes, 3));
        QVERIFY(showsTitle(screen, QStringLiteral("第三页")));
        QVERIFY(backArrow->isEnabled());
        QVERIFY(!forwardArrow->isEnabled());
        // Later pages bring no overlay.
        QVERIFY(!screen->progressHud()->isShowing());

        // Page three is the newest entry, so the disabled arrow must do nothing: the count is
        // still 3 after 300 ms.
        Touch::tap(forwardArrow);
        QTest::qWait(300);
        QCOMPARE(finishes.count(), 3);

        Touch::tap(backArrow);
        QVERIFY(finished(finishes, 4));
        QVERIFY(showsTitle(screen, QStringLiteral("第二页")));
        // Page two has a neighbour on either side, so this is the one stop where both arrows are
        // enabled after a finished load.
        QVERIFY(backArrow->isEnabled());
        QVERIFY(forwardArrow->isEnabled());

        Touch::tap(forwardArrow);
        QVERIFY(finished(finishes, 5));
        QVERIFY(showsTitle(screen, QStringLiteral("第三页")));
        QVERIFY(!forwardArrow->isEnabled());
        // The history steps moved between pages two and three alone, so page one was asked for
        // just once, at the start.
        QCOMPARE(m_stage->harness.portal().posted(QStringLiteral("/pages/one.html")).size(), 1);
    }

    // A page the view finished while a picture of it still loads: the link followed from it is
    // a load of its own, which brings its title and the history buttons, and back returns.
    void aLinkFromAPageWithAPictureLeftUpdatesTheBar()
    {
        WebView::setTimeOutSeconds(3);
        // The time-out is a static setting shared by all web views. The guard puts it back even
        // when a failed check returns from the case early.
        const auto restore = qScopeGuard([] { WebView::setTimeOutSeconds(WebView::defaultTimeOutSeconds); });
        SamplePortal &portal = m_stage->harness.portal();
        const QString heldPicture = QStringLiteral("/pictures/held.png");
        portal.addRoute(heldPicture, [](const PostedRequest &) { return RouteReply::png(QImage(24, 16, QImage::Format_RGB32)); });
        // 600000 ms is ten minutes, far beyond the 3 s time-out, so the picture is still
        // outstanding for the whole case.
        portal.setBehaviour(heldPicture, RouteBehaviour::fromName(QStringLiteral("late"), 600000));
        // The link is a block 200 high, so the tap at y 100 lands on it whatever the length of its
        // text.
        m_stage->servePage(QStringLiteral("/pages/held.html"), QStringLiteral("挂图页"),
                           QStringLiteral("<a href='second.html' style='display:block;height:200px'>下一页</a><img src='%1'>").arg(heldPicture));
        m_stage->servePage(QStringLiteral("/pages/second.html"), QStringLiteral("第二页"), QStringLiteral("<p>第二页</p>"));
        auto *screen = open(m_stage->url(QStringLiteral("/pages/held.html")));
        QVERIFY(m_stage->push(screen));
        Button *backArrow = screen->topView()->rightButton();
        QVERIFY(showsTitle(screen, QStringLiteral("挂图页")));
        QVERIFY(!backArrow->isEnabled());
        QVERIFY(WebScreenStage::waitForPaint(screen->webView()));

        Touch::tap(screen->webView()->pageWidget(), QPoint(40, 100));
        QVERIFY(showsTitle(screen, QStringLiteral("第二页")));
        QVERIFY(backArrow->isEnabled());
        Touch::tap(backArrow);
        QVERIFY(showsTitle(screen, QStringLiteral("挂图页")));
        QVERIFY(!backArrow->isEnabled());
        // Back on the first page, the followed page is still ahead in the history.
        QVERIFY(screen->topView()->extraButton()->isEnabled());
    }

    void aFailedLoadShowsTheMessage_data()
    {
        QTest::addColumn<bool>("afterAPage");
        QTest::addColumn<QString>("first");
        // An empty first stands for the closed port; other rows name a path on the portal.
        QTest::newRow("first load, nobody listening") << false << QString();
        QTest::newRow("first load, bytes the page cannot show") << false << QStringLiteral("/files/bytes");
        QTest::newRow("a followed link whose server drops the connection") << true << QStringLiteral("/pages/start.html");
    }

    void aFailedLoadShowsTheMessage()
    {
        QFETCH(bool, afterAPage);
        QFETCH(QString, first);
        const QString dropped = QStringLiteral("/pages/dropped.html");
        m_stage->servePage(dropped, QStringLiteral("断开"));
        // The page has a route, but its connection is dropped, so the link fails in transport and
        // not with a page about an unknown address.
        m_stage->harness.portal().setBehaviour(dropped, RouteBehaviour::fromName(QStringLiteral("drop")));
        m_stage->serveLinkingPage(QStringLiteral("/pages/start.html"), QStringLiteral("首页"), QStringLiteral("dropped.html"));
        m_stage->harness.portal().addRoute(QStringLiteral("/files/bytes"), [](const PostedRequest &) {
            return RouteReply::file(QByteArray(2048, '\x07'), "application/octet-stream");
        });
        auto *screen = open(first.isEmpty() ? closedPortUrl() : m_stage->url(first));
        QVERIFY(m_stage->push(screen));
        QSignalSpy failures(screen->webView(), &WebView::didFailLoad);
        // A failure leaves the bar as it was. If no page ever finished, that means the loading
        // text and both arrows enabled. After the start page it means that page's title and both
        // arrows disabled, as it is the only history entry.
        QString shownTitle = QStringLiteral("加载中...");
        bool arrowsEnabled = true;
        if (afterAPage) {
            QVERIFY(showsTitle(screen, QStringLiteral("首页")));
            shownTitle = QStringLiteral("首页");
            arrowsEnabled = false;
            QVERIFY(WebScreenStage::waitForPaint(screen->webView()));
            Touch::tap(screen->webView()->pageWidget(), QPoint(40, 100));
        }

        QVERIFY(Touch::waitFor([&] { return failures.count() == 1; }, Patience::coldEngineMilliseconds));
        // Checked right after the failure signal, because the message disappears by itself, which
        // the last line waits for.
        QCOMPARE(ShownMessages::texts(screen->view()), QStringList{QStringLiteral("加载页面失败")});
        // The message is a hud on the screen's own view, apart from the loading overlay, which
        // sits on the web view.
        QCOMPARE(ProgressHud::allHudsForView(screen->view()).first()->mode(), ProgressHud::Mode::Text);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->progressHud()->isShowing(), Patience::coldEngineMilliseconds);
        QCOMPARE(title(screen), shownTitle);
        QCOMPARE(screen->topView()->rightButton()->isEnabled(), arrowsEnabled);
        QCOMPARE(screen->topView()->extraButton()->isEnabled(), arrowsEnabled);
        QTRY_VERIFY_WITH_TIMEOUT(ShownMessages::texts(screen->view()).isEmpty(), 5000);
    }

    void statusBarTurnsLightEachTimeItAppears()
    {
        Device &device = Device::currentDevice();
        // Starts from the other style, so the light one found after the push must be the screen's
        // doing.
        device.setStatusBarStyle(Device::StatusBarStyle::Default);
        auto *screen = open(m_stage->url(QStringLiteral("/shell/pages/banshi.html")));
        QVERIFY(m_stage->push(screen));
        QCOMPARE(device.statusBarStyle(), Device::StatusBarStyle::LightContent);

        auto *next = new ViewController;
        QVERIFY(m_stage->push(next));
        // Set back while another screen covers this one. Only a change made on reappearing, and
        // not just on first loading, can turn it light again.
        device.setStatusBarStyle(Device::StatusBarStyle::Default);
        m_stage->navigation->popViewController(false);
        QTRY_VERIFY(screen->isOnScreen());
        QCOMPARE(device.statusBarStyle(), Device::StatusBarStyle::LightContent);
    }
};

PORTAL_TEST(BaseWebViewScreenTest)
#include "BaseWebViewScreenTest.moc"
