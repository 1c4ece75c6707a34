/*
 * Drives the two pages and the search result through taps and direct calls, then checks widgets,
 * opened URLs and the requests the sample portal recorded. init() gives a test function or data
 * row a new stage and new counters, and cleanup() drops the stage. The tests get their page from
 * open(), which sets marker and delegate before the stage shows it. Delegate callbacks write to
 * the shared Asked, so its counts tell whether a page asked its delegate or acted by itself. Loads
 * run asynchronously, so the lookup tests wait for the portal, the overlay or a signal before they
 * compare.
 */
#include "LookupStage.h"
#include "PageScript.h"
#include "TestRegistry.h"

#include "lookups/BDRXViewController.h"
#include "lookups/KYQDJCXJGViewController.h"
#include "lookups/KYQDJViewController.h"
#include "widgets/TabView.h"
#include "widgets/ViewPagerController.h"

#include "platform/core/Application.h"
#include "platform/core/Settings.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextField.h"

#include <QSignalSpy>
#include <QTest>

using namespace platform;

namespace {

const QString sideMenu = QStringLiteral("侧边栏推出");
// The page's own loads and the search's POST both arrive at this path, so posted(mineralPath)
// counts them together.
const QString mineralPath = QStringLiteral("/mail/mineral/index.do");

// What a delegate was asked.
struct Asked
{
    int back = 0;
    int right = 0;
};

} // namespace

// The ministry's reporting-hotline and registration-lookup pages: their bars by opener, the
// back rule, dialling, and the lookup's tabs and web page.
class MinistryPagesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<LookupStage> m_stage;
    // The delegate's callbacks hold copies of this pointer, so the counters stay valid as long as
    // a callback exists. Clear them by writing through the pointer: a new object put here would
    // not be seen by callbacks already handed out.
    std::shared_ptr<Asked> m_asked;

    // Makes a page and shows it, either as the root or, when pushed, above an empty root so that a
    // pop has somewhere to go. Title, marker and delegate are set first, because showing loads the
    // view and the tests read the bar right after.
    template<typename Page>
    Page *open(const QString &isFrom, bool withDelegate, bool pushed = false)
    {
        auto *page = new Page;
        page->setResourcename(QStringLiteral("举报热线"));
        page->setIsFrom(isFrom);
        if (withDelegate)
            page->setDelegate({[asked = m_asked] { ++asked->back; }, [asked = m_asked] { ++asked->right; }, {}});
        if (!pushed) {
            m_stage->show(page);
            return page;
        }
        m_stage->show(new ViewController);
        m_stage->navigation->pushViewController(page, false);
        QTest::qWait(20);
        return page;
    }

private slots:
    void init()
    {
        m_stage = std::make_unique<LookupStage>();
        QVERIFY(m_stage->ready());
        m_asked = std::make_shared<Asked>();
    }
    // Qt Test runs this after a failed check too, so the stage's destructor still puts back the
    // screen size and the reachability override.
    void cleanup() { m_stage.reset(); }

    void backRuleFollowsMarkerAndDelegate_data()
    {
        QTest::addColumn<QString>("isFrom");
        QTest::addColumn<bool>("withDelegate");
        QTest::addColumn<QString>("leftImage");
        QTest::addColumn<bool>("hasExtra");
        QTest::addColumn<bool>("pops");
        QTest::addColumn<bool>("swipesOpenMenus");
        // The columns fall into two groups. Image, extra button and menu swipes follow the marker
        // alone, whatever the delegate. The pop follows the delegate alone: with one, the tap is
        // reported to it and the page stays; without one, the page leaves the stack. The last row
        // keeps the two rules apart by joining a plain bar with a delegate.
        QTest::newRow("home menu with the application delegate") << sideMenu << true << "home_left_image.png" << true << false << true;
        QTest::newRow("home menu without delegate") << sideMenu << false << "home_left_image.png" << true << true << true;
        QTest::newRow("pushed from the channel") << QString() << false << "backButton.png" << false << true << false;
        QTest::newRow("other marker with a delegate") << QStringLiteral("别处") << true << "backButton.png" << false << false << false;
    }

    void backRuleFollowsMarkerAndDelegate()
    {
        QFETCH(QString, isFrom);
        QFETCH(bool, withDelegate);
        QFETCH(QString, leftImage);
        QFETCH(bool, hasExtra);
        QFETCH(bool, pops);
        QFETCH(bool, swipesOpenMenus);
        for (int kind = 0; kind < 2; ++kind) {
            MinistryPageViewController *page = kind == 0 ? static_cast<MinistryPageViewController *>(open<BDRXViewController>(isFrom, withDelegate, true))
                                                         : open<KYQDJViewController>(isFrom, withDelegate, true);
            TopView *bar = page->navigationBar();
            QCOMPARE(bar->background()->backgroundColor(), QColor(49, 104, 183));
            QCOMPARE(bar->titleLabel()->text(), QStringLiteral("举报热线"));
            QCOMPARE(bar->leftButton()->imageForState(Button::State::Normal).toImage(), Image::named(leftImage).toImage());
            QCOMPARE(bar->extraButton() != nullptr, hasExtra);
            QVERIFY(!bar->rightButton());
            QCOMPARE(page->shouldDisplayLeftMenu(), swipesOpenMenus);
            QCOMPARE(page->shouldDisplayRightMenu(), swipesOpenMenus);
            if (bar->extraButton()) {
                Touch::tap(bar->extraButton());
                QCOMPARE(m_asked->right, withDelegate ? 1 : 0);
            }
            Touch::tap(bar->leftButton());
            // A pop may slide, so the top screen is compared once nothing in the window moves. The
            // page may be gone by then; it is compared by address only and not used again in this
            // round.
            Touch::waitUntilStill(m_stage->window.get());
            QCOMPARE(m_stage->top() != page, pops);
            QCOMPARE(m_asked->back, withDelegate ? 1 : 0);
            *m_asked = {};
        }
    }

    // Either line asks; "确定" (index 0) dials the prefixed number, "取消" nothing.
    void hotlineLinesDialAfterConfirming_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("answer");
        QTest::newRow("first line, 确定") << 0 << 0;
        QTest::newRow("second line, 确定") << 1 << 0;
        QTest::newRow("first line, 取消") << 0 << 1;
    }

    void hotlineLinesDialAfterConfirming()
    {
        QFETCH(int, line);
        QFETCH(int, answer);
        // One setting is shown and the other dialled, and both are set before the page is made.
        // The hyphen of 0000-1234 is absent from the label's 00001234, and the blank of 000
        // 00001234 from the URL's tel:00000001234.
        Settings::instance().setCommandLineValue(QStringLiteral("reporting-hotline"), QStringLiteral("0000-1234"));
        Settings::instance().setCommandLineValue(QStringLiteral("reporting-hotline-dialled"), QStringLiteral("000 00001234"));
        auto *page = open<BDRXViewController>(sideMenu, true);
        QVERIFY(ViewQuery::byText(page->view(), QStringLiteral("  山河资源部举报咨询电话：00001234")));
        QVERIFY(ViewQuery::byText(page->view(), QStringLiteral("  山河资源部违法举报：00001234")));
        // The lines stand where the device puts them, centred; this face may widen them.
        for (int index : {0, 1}) {
            const QRectF frame = page->hotlineButtons().at(index)->frame();
            // The tops are 64 + 101 + 20 = 185 for the first line and 185 + 60 = 245 for the
            // second; a height of 50 leaves 10 between them.
            QCOMPARE(frame.top(), 64 + 101 + 20 + 60.0 * index);
            QCOMPARE(frame.height(), 50.0);
            QCOMPARE(frame.center().x(), 160.0);
            QVERIFY(frame.width() >= 260);
        }
        // A tap on the line's label reaches the button beneath.
        QWidget *label = ViewQuery::byText(page->view(), line == 0 ? QStringLiteral("  山河资源部举报咨询电话：00001234")
                                                                   : QStringLiteral("  山河资源部违法举报：00001234"));
        // The tap is given to the page's view, so finding the button is left to hit testing.
        // geometry() is relative to the label's parent, so the point fits as long as the label
        // sits directly in that view.
        Touch::tap(page->view(), label->geometry().center());
        QTRY_COMPARE(m_stage->alerts().size(), 1);
        AlertView *alert = m_stage->alerts().first();
        QCOMPARE(alert->message(), QStringLiteral("确定要拨打电话吗?"));
        QCOMPARE(alert->tag(), BDRXViewController::alertTag);
        QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("确定"));
        Application::sharedApplication().clearOpenedURLs();
        m_stage->answerAlerts(answer);
        const QList<QUrl> opened = Application::sharedApplication().openedURLs();
        QCOMPARE(opened.size(), answer == 0 ? 1 : 0);
        if (answer == 0)
            QCOMPARE(opened.first().toString(), QStringLiteral("tel:00000001234"));
    }

    // Every tab pick, also of the tab shown, loads the portal page again; the overlay only
    // covers the first load.
    void everyTabPickReloads()
    {
        auto *page = open<KYQDJViewController>(sideMenu, true);
        QCOMPARE(page->dataArray(), (QStringList{QStringLiteral("探矿权"), QStringLiteral("采矿权")}));
        QCOMPARE(page->webView()->frame(), QRectF(0, 104, 320, 464));
        QVERIFY(page->hud()->isShowing());
        QVERIFY(m_stage->waitForPosts(mineralPath, 1));
        QTRY_VERIFY(!page->hud()->isShowing());
        QCOMPARE(KYQDJViewController::portalPage(), QUrl(m_stage->url(mineralPath)));
        QList<TabView *> tabs = page->controller()->tabs();
        QCOMPARE(tabs.size(), 2);
        QCOMPARE(tabs.at(0)->frame().width(), 160.0);

        QSignalSpy finished(page->webView(), &WebView::didFinishLoad);
        // Picks the other tab, the same one again, then the first. The spy is cleared after a
        // wait, so the next wait needs a new finish and cannot pass on the previous one.
        for (int pick : {1, 1, 0}) {
            Touch::tap(tabs.at(pick));
            QTRY_VERIFY_WITH_TIMEOUT(finished.count() >= 1, 15000);
            finished.clear();
            QVERIFY(!page->hud()->isShowing());
        }
        // One load on opening and three picks make 4.
        QCOMPARE(m_stage->posted(mineralPath).size(), 4);
    }

    // A tab picked while a search waits for its answer ends the search, as a newer load ends a
    // navigation under way: the fresh form stays, the late answer never shows over it.
    void aTabPickEndsASearchStillWaiting()
    {
        auto *page = open<KYQDJViewController>(sideMenu, true);
        QTRY_VERIFY_WITH_TIMEOUT(!page->hud()->isShowing() && !page->webView()->isLoading(), 15000);
        SamplePortal &portal = m_stage->harness.portal();
        const int delay = 3000;
        portal.setBehaviour(mineralPath, RouteBehaviour::fromName(QStringLiteral("late"), delay));
        PageScript::evaluate(page->webView(), QStringLiteral("document.querySelector('[name=holder]').value='示例';"
                                                             "document.querySelector('button').click();'sent'"));
        // The behaviour is put back only once the portal has the POST. Done earlier, the search
        // could be answered without delay; left out, the GET of the tab pick would be held back as
        // well.
        QVERIFY(Touch::waitFor([&] { return m_stage->posted(mineralPath).last().method == "POST"; }));
        portal.setBehaviour(mineralPath, RouteBehaviour());

        // Asked after the search, the sentinel is answered once the search's answer was due.
        const QString sentinelPath = QStringLiteral("/mail/mineral/sentinel");
        portal.addRoute(sentinelPath, [](const PostedRequest &) { return RouteReply::html({}); });
        // The equal delay makes the order certain: a search recorded at 0 ms is due at 3000, and a
        // sentinel sent at 50 ms is due at 3050.
        portal.setBehaviour(sentinelPath, RouteBehaviour::fromName(QStringLiteral("late"), delay));
        bool answered = false;
        QObject owner;
        auto *sentinel = new HttpRequest(QUrl(m_stage->url(sentinelPath)), &owner);
        sentinel->setCompletionBlock([&answered](const HttpRequest &) { answered = true; });
        sentinel->startAsynchronous();
        Touch::tap(page->controller()->tabs().at(1));
        // An answer that came is shown after a round trip to the page.
        QVERIFY(Touch::waitFor([&] { return answered && HttpRequest::outstandingCount() == 0; }, 30000));
        PageScript::evaluate(page->webView(), QStringLiteral("'round trip'"));
        QVERIFY(PageScript::waitForLoad(page->webView(), [page] { return !page->webView()->isLoading(); }, QStringLiteral("the lookup's page")));
        // The form is recognised by its holder field, and no element with the id count may be
        // present. String() turns the result into the text that is compared.
        QVERIFY(PageScript::answers(page->webView(), QStringLiteral("String(!!document.querySelector('[name=holder]')"
                                                                    "&&!document.getElementById('count'))"),
                                    QStringLiteral("true")));
        const QList<PostedRequest> asked = m_stage->posted(mineralPath);
        // The opening load, the search's POST and the tab pick's GET make 3; the sentinel has a
        // path of its own and is not among them.
        QCOMPARE(asked.size(), 3);
        QCOMPARE(asked.last().method, QByteArray("GET"));
    }

    void aFailedLoadSaysSoUnlessCancelled_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("says");
        QTest::newRow("cancelled") << int(WebView::errorCancelled) << false;
        QTest::newRow("cannot connect") << int(WebView::errorCannotConnectToHost) << true;
    }

    void aFailedLoadSaysSoUnlessCancelled()
    {
        QFETCH(int, code);
        QFETCH(bool, says);
        auto *page = open<KYQDJViewController>(QString(), false);
        // The handler is called directly, so no real network error is needed. For a cancelled load
        // the overlay must keep its Indeterminate mode and its empty text.
        page->didFailLoadWithError({code, QStringLiteral("failed")});
        QCOMPARE(page->hud()->mode(), says ? ProgressHud::Mode::Text : ProgressHud::Mode::Indeterminate);
        QCOMPARE(page->hud()->labelText(), says ? QStringLiteral("网络不给力") : QString());
    }

    // The search action: an empty text only says so; a text opens the captions page.
    void searchOpensTheResultPage()
    {
        auto *page = open<KYQDJViewController>(QString(), false);
        page->btnClicked();
        QTRY_VERIFY(!ProgressHud::allHudsForView(page->view()).isEmpty());
        QCOMPARE(ProgressHud::allHudsForView(page->view()).last()->labelText(), QStringLiteral("输入不能为空"));
        QCOMPARE(m_stage->top(), page);

        auto *field = new TextField(QRectF(0, 0, 100, 30));
        page->setSearchField(field);
        field->setText(QStringLiteral("青松"));
        page->btnClicked();
        auto *result = m_stage->waitForTop<KYQDJCXJGViewController>();
        QVERIFY(result);
        QCOMPARE(result->keyword(), QStringLiteral("青松"));
        QCOMPARE(result->navigationBar()->titleLabel()->text(), QStringLiteral("查询结果"));
        QStringList captions;
        for (Label *label : ViewQuery::allOf<Label>(result->view())) {
            if (label->frame().x() == 10)
                captions.append(label->text());
        }
        QCOMPARE(captions, KYQDJCXJGViewController::captions());
        // This caption has index 9, so its top is 67 + 41 * 9 = 436.
        QCOMPARE(ViewQuery::byText(result->view(), QStringLiteral("发证机关："))->geometry().top(), 67 + 41 * 9);
        delete field;
    }
};

PORTAL_TEST(MinistryPagesTest)
#include "MinistryPagesTest.moc"
