/*
 * Drives the lookup screens end to end with simulated touches, against a harness that each test
 * builds for itself. Two tests launch the whole client and enter through its home menu; the other
 * three launch a catalogue delegate with one sample opened and work on its navigation stack. The
 * tests then repeat one pattern: touch a control, wait for the state it should bring, check it and
 * save a picture. The harness is declared before the client or catalogue, so the screens start
 * after it reports ready and are destroyed before it.
 */
#include "JourneyAlbum.h"
#include "PageScript.h"
#include "ShownMessages.h"
#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"
#include "LaunchedApp.h"

#include "lookups/BDRXViewController.h"
#include "lookups/GJJCXViewController.h"
#include "lookups/GJJZHViewController.h"
#include "lookups/GJJZHXXViewController.h"
#include "lookups/GRDKZHViewController.h"
#include "lookups/HMTCXViewController.h"
#include "lookups/HMTDetailCells.h"
#include "lookups/HMTDetailViewController.h"
#include "lookups/HMTWebViewController.h"
#include "lookups/KYQDJViewController.h"
#include "lookups/ReportingHotline.h"
#include "lookups/SBGRCXViewController.h"
#include "lookups/SBZHViewController.h"
#include "lookups/TelephoneViewController.h"
#include "shell/CatalogueAppDelegate.h"
#include "widgets/TabView.h"
#include "widgets/ViewPagerController.h"

#include "platform/core/Application.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuContentController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WebView.h"

#include <QSignalSpy>
#include <QTest>

using namespace platform;

namespace {

// Waits for the screen to be on top of the navigation and for its push to end.
template<typename Screen>
Screen *onTop(NavigationController *navigation)
{
    // The result of the wait is dropped: after a timeout the cast at the end gives null, which
    // callers catch with QVERIFY.
    Touch::waitFor([navigation] { return qobject_cast<Screen *>(navigation->topViewController()) != nullptr; });
    Touch::waitUntilStill(navigation->view()->window());
    // Casts afresh once the window is still, so the result is null if another screen has come on
    // top meanwhile.
    return qobject_cast<Screen *>(navigation->topViewController());
}

// The spy is created here, so a load that finished before the call is not counted. Call it
// directly after the action that starts the load.
bool waitForLoads(WebView *web, int count)
{
    QSignalSpy finished(web, &WebView::didFinishLoad);
    return PageScript::waitForLoad(web, [&] { return finished.count() >= count; }, QStringLiteral("%1 loads").arg(count));
}

} // namespace

// A person's way through the lookups: the home menu's reporting hotline and registration
// lookup, and the catalogue's housing fund, social security and hotline directory.
class LookupJourneysTest : public QObject
{
    Q_OBJECT

    // The catalogue launched with the sample opened; its navigation stack.
    static NavigationController *openSample(CatalogueAppDelegate &catalogue, const QString &item)
    {
        // The application is one shared instance, so it is reset before this catalogue becomes its
        // delegate, and launched only after that.
        Application &application = Application::sharedApplication();
        application.reset();
        // The application is handed the catalogue's address, so callers keep the catalogue as a
        // local until the test ends.
        application.setDelegate(&catalogue);
        // The item is opened only if the launch succeeded; a failure of either gives null.
        if (!application.launch() || !catalogue.openItem(item))
            return nullptr;
        // Runs the event loop for half a second, so that events queued by opening the item are
        // handled before the stack is read.
        QTest::qWait(500);
        // Also null when the container's content is not a navigation controller, so one QVERIFY in
        // the caller covers all three failures.
        return qobject_cast<NavigationController *>(catalogue.container()->contentViewController());
    }

    // Fills in both fields, then runs the form's tap action before pressing the button. It does
    // not wait for the answer: the caller waits for the next screen or for an alert, depending on
    // the password it gave.
    static void logIn(LookupLoginViewController *form, const QString &account, const QString &password)
    {
        Touch::type(form->userName(), account);
        Touch::type(form->passWord(), password);
        form->actionTap();
        Touch::tap(form->loginButton());
    }

private slots:
    // 举报热线 from the home menu: the page, the confirmation, the call.
    void reportingHotlineDials()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        JourneyAlbum album(QStringLiteral("lookups/reporting-hotline"));
        LaunchedApp client;
        QVERIFY(client.launch());
        DeviceWindow *window = client.app->window();
        // The cast checks the kind of screen as well: if the menu opens another one, the pointer
        // is null and the test stops at the next line.
        auto *page = qobject_cast<BDRXViewController *>(client.openFromTheHomeMenu(QStringLiteral("举报热线")));
        QVERIFY(page);
        QVERIFY(album.shoot(window, QStringLiteral("hotline-page")));

        // Index 1 is the second hotline button, so the page has to offer at least two.
        Touch::tap(page->hotlineButtons().at(1));
        // Exactly one alert must show, which also makes the later first() valid.
        QVERIFY(Touch::waitFor([&] { return ShownMessages::alerts(window).size() == 1; }));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("confirmation")));
        // Cleared just before the confirming tap, so that the single URL expected below comes from
        // this tap and not from something opened earlier.
        Application::sharedApplication().clearOpenedURLs();
        // Button 0 is the one that dials in this alert; in the hotline directory's alert it is
        // button 1.
        Touch::tap(ShownMessages::alerts(window).first()->buttons().at(0));
        QVERIFY(Touch::waitFor([&] { return ShownMessages::alerts(window).isEmpty(); }));
        QCOMPARE(Application::sharedApplication().openedURLs().size(), 1);
        QCOMPARE(Application::sharedApplication().openedURLs().first().toString(), QStringLiteral("tel:") + ReportingHotline::dialled());
        QVERIFY(album.shoot(window, QStringLiteral("dialled")));
    }

    // 矿权查询 from the home menu: the portal's form, a search by holder, the other tab.
    void registrationLookupSearches()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        JourneyAlbum album(QStringLiteral("lookups/registration-lookup"));
        LaunchedApp client;
        QVERIFY(client.launch());
        DeviceWindow *window = client.app->window();
        // The last item of the home menu lies below its first screen.
        client.app->backToViewController();
        // The same call first leads to no menu and then to the left one, so each state is awaited
        // before the call is repeated. Without this wait the second call could meet a menu still
        // on its way out.
        QVERIFY(client.waitForMenu(std::nullopt));
        client.app->backToViewController();
        QVERIFY(client.waitForMenu(SideMenuController::Menu::Left));
        auto *menuGrid = ViewQuery::first<CollectionView>(client.sideMenu()->leftMenu()->view());
        QVERIFY(menuGrid);
        // Jumps to the end of the grid in one step, which brings the last item into view.
        menuGrid->setContentOffset(menuGrid->maximumContentOffset());
        // Gives the grid time to handle the new offset before the item is looked for.
        QTest::qWait(100);
        auto *page = qobject_cast<KYQDJViewController *>(client.openFromTheHomeMenu(QStringLiteral("矿权查询")));
        QVERIFY(page);
        // Waits for the progress display to go instead of counting loads, because the first load
        // may have finished before a spy could be attached.
        QVERIFY(PageScript::waitForLoad(page->webView(), [&] { return !page->hud()->isShowing(); }, QStringLiteral("the lookup's first page")));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("search-form")));

        // Attached before the form is submitted, so the answer's load cannot slip past uncounted.
        QSignalSpy finished(page->webView(), &WebView::didFinishLoad);
        // Sets both fields directly and submits the first form. The trailing 'sent' gives the
        // script a plain string as its result, since submit() itself returns nothing.
        page->webView()->stringByEvaluatingJavaScriptFromString(
            QStringLiteral("document.querySelector('[name=kind]').value='采矿权';"
                           "document.querySelector('[name=holder]').value='石门';document.forms[0].submit();'sent'"));
        QVERIFY(PageScript::waitForLoad(page->webView(), [&] { return finished.count() >= 1; }, QStringLiteral("the lookup's answer")));
        // Checks the holder as the portal received it, so the Chinese text must also have survived
        // the form's encoding.
        const QList<PostedRequest> posted = harness.portal().posted(QStringLiteral("/mail/mineral/index.do"));
        QCOMPARE(posted.last().field(QStringLiteral("holder")), QStringLiteral("石门"));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("search-results")));

        Touch::tap(page->controller()->tabs().at(1));
        // One load finishing after the tap is enough; the earlier spy has already counted the
        // search and would not tell the two apart.
        QVERIFY(waitForLoads(page->webView(), 1));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("mining-right-tab")));
    }

    // The housing fund: login, the summary, the history's second page, the loan account.
    void housingFundAccount()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        JourneyAlbum album(QStringLiteral("lookups/housing-fund"));
        CatalogueAppDelegate catalogue;
        NavigationController *navigation = openSample(catalogue, QStringLiteral("公积金查询"));
        QVERIFY(navigation);
        DeviceWindow *window = catalogue.window();
        auto *form = qobject_cast<GJJCXViewController *>(navigation->topViewController());
        QVERIFY(form);
        QVERIFY(album.shoot(window, QStringLiteral("login")));

        logIn(form, QStringLiteral("000000200001"), QStringLiteral("123456"));
        // The summary comes on top only after the login is accepted, so this wait covers the
        // portal's answer too.
        auto *summary = onTop<GJJZHViewController>(navigation);
        QVERIFY(summary);
        QVERIFY(album.shoot(window, QStringLiteral("summary")));

        Touch::tap(summary->gjjzhBtn());
        auto *history = onTop<GJJZHXXViewController>(navigation);
        QVERIFY(history);
        // Needs both 16 entries and no fetch in progress: the size alone could be reached while
        // more entries are still being fetched.
        QVERIFY(Touch::waitFor([&] { return history->infoArray().size() >= 16 && !history->isGettingmore(); }));
        QVERIFY(album.shoot(window, QStringLiteral("history")));
        // Rows count from 0, so this puts the thirteenth row at the lower edge, without animation.
        history->storyTable()->scrollToRowAtIndexPath(IndexPath::forRow(12, 0), TableView::ScrollPosition::Bottom, false);
        QVERIFY(album.shootWhenStill(window, QStringLiteral("history-page-2")));

        Touch::tap(history->navigationBar()->leftButton());
        QVERIFY(onTop<GJJZHViewController>(navigation));
        // The summary stayed in the stack beneath the history, so the pointer taken before is used
        // again.
        Touch::tap(ViewQuery::byText(summary->view(), QStringLiteral("个人贷款")));
        auto *loan = onTop<GRDKZHViewController>(navigation);
        QVERIFY(loan);
        QVERIFY(Touch::waitFor([&] { return loan->infoArray().size() >= 8; }));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("loan")));
    }

    // The social security lookup: a login with a wrong password, its alert dismissed, then a
    // second try in which the password alone is replaced. The account number typed the first time
    // stays in the form.
    void socialSecurityAccount()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        JourneyAlbum album(QStringLiteral("lookups/social-security"));
        CatalogueAppDelegate catalogue;
        NavigationController *navigation = openSample(catalogue, QStringLiteral("社保查询"));
        QVERIFY(navigation);
        DeviceWindow *window = catalogue.window();
        auto *form = qobject_cast<SBGRCXViewController *>(navigation->topViewController());
        QVERIFY(form);
        logIn(form, QStringLiteral("000000300001"), QStringLiteral("wrong"));
        QVERIFY(Touch::waitFor([&] { return ShownMessages::alerts(window).size() == 1; }));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("wrong-password")));
        Touch::tap(ShownMessages::alerts(window).first()->buttons().at(0));
        QVERIFY(Touch::waitFor([&] { return ShownMessages::alerts(window).isEmpty(); }));
        // The keys are the alert's until it has faded away, as a person sees it go before typing.
        QVERIFY(Touch::waitUntilStill(window));

        // Emptied first, so that the new password cannot join the rejected one, as in
        // "wrong888888".
        form->passWord()->setText(QString());
        Touch::type(form->passWord(), QStringLiteral("888888"));
        QVERIFY(album.shoot(window, QStringLiteral("login")));
        // Taps the button directly, because logIn would type the account number into a field that
        // already holds it.
        Touch::tap(form->loginButton());
        QVERIFY(onTop<SBZHViewController>(navigation));
        QVERIFY(album.shoot(window, QStringLiteral("account")));
    }

    // The hotline directory: grid, a category, an organisation, its number and its web page.
    void hotlineDirectory()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        JourneyAlbum album(QStringLiteral("lookups/hotline-directory"));
        CatalogueAppDelegate catalogue;
        NavigationController *navigation = openSample(catalogue, QStringLiteral("号码通"));
        QVERIFY(navigation);
        DeviceWindow *window = catalogue.window();
        auto *grid = qobject_cast<HMTCXViewController *>(navigation->topViewController());
        QVERIFY(grid);
        // Waits for cells on screen and not just for data, since the next step taps a cell.
        QVERIFY(Touch::waitFor([&] { return grid->collectionTable()->visibleCells().size() == 8; }));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("grid")));

        Touch::tap(grid->collectionTable()->cellForItemAtIndexPath(IndexPath::forItem(0, 0)));
        auto *list = onTop<TelephoneViewController>(navigation);
        QVERIFY(list);
        QVERIFY(Touch::waitFor([&] { return list->dataListArray().size() >= 8; }));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("list")));

        Touch::tap(list->telephoneTableView()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
        auto *detail = onTop<HMTDetailViewController>(navigation);
        QVERIFY(detail);
        // Five rows have to be there before rows 1 and 3 are used below.
        QVERIFY(Touch::waitFor([&] { return detail->rowNumber() == 5; }));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("detail")));

        // Row 1 holds the number. The cast gives null for a missing cell or one of another kind.
        auto *number = qobject_cast<DetailSecondCell *>(detail->detailTable()->cellForRowAtIndexPath(IndexPath::forRow(1, 0)));
        QVERIFY(number);
        Touch::tap(number->callBtn());
        QVERIFY(Touch::waitFor([&] { return ShownMessages::alerts(window).size() == 1; }));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("dial-confirmation")));
        Application::sharedApplication().clearOpenedURLs();
        Touch::tap(ShownMessages::alerts(window).first()->buttons().at(1));
        QVERIFY(Touch::waitFor([&] { return ShownMessages::alerts(window).isEmpty(); }));
        // The expected number is read from the detail screen, so this checks that the call matches
        // what the screen holds.
        QCOMPARE(Application::sharedApplication().openedURLs().first().toString(), QStringLiteral("tel:") + detail->numberArray().first());

        // Row 3 leads to the web page; the alert has already gone, so the tap reaches the table.
        Touch::tap(detail->detailTable()->cellForRowAtIndexPath(IndexPath::forRow(3, 0)));
        auto *page = onTop<HMTWebViewController>(navigation);
        QVERIFY(page);
        // The title in the navigation bar, not a count of loads, is the sign that the page has
        // arrived.
        QVERIFY(PageScript::waitForLoad(page->aWebView(), [&] { return page->navigationBar()->titleLabel()->text() == QStringLiteral("山河市政务服务中心"); },
                                        QStringLiteral("the hotline page's title")));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("web-page")));
    }
};

// The class with Q_OBJECT is defined in a source file, so its moc output is included after it.
PORTAL_TEST(LookupJourneysTest)
#include "LookupJourneysTest.moc"
