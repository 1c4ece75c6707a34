/*
 * Walks through two hubs of the home menu and ends with a report sent through the portal's web
 * form. Native screens are operated by taps and awaited with waitForTop, while the web pages are
 * read and filled by scripts run in their web view. The consultation hub's three buttons come
 * first, then the violation hub's second tab leads to the form. The submitted report is checked
 * from both ends: the receipt page shown to the user and the request recorded by the harness's
 * portal.
 */
#include "JourneyAlbum.h"
#include "PageScript.h"
#include "TestHarness.h"
#include "TestRegistry.h"
#include "TopScreen.h"
#include "Touch.h"
#include "ViewQuery.h"
#include "LaunchedApp.h"

#include "columns/BaseInfoTableViewController.h"
#include "letters/HubButton.h"
#include "letters/JBXXViewController.h"
#include "letters/JBXXWriteViewController.h"
#include "letters/QWLMReplyViewController.h"
#include "letters/QWLMServiceViewController.h"
#include "letters/QWLMViewController.h"
#include "letters/QWLMWriteSomeViewController.h"
#include "widgets/TabView.h"
#include "widgets/TopView.h"
#include "widgets/ViewPagerController.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuContentController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/WebView.h"

#include <QSignalSpy>
#include <QTest>


using namespace platform;

namespace {

// The form has loaded and its overlay has faded out.
bool violationFormLoaded(PortalFormViewController *form)
{
    // The hud is asked two things: one that no longer counts as showing may still be visible, and
    // the wait goes on until both are false. Both the letter form and the report form pass through
    // here as their common base type.
    return PageScript::waitForLoad(
        form->webView(), [form] { return !form->webView()->isLoading() && !form->hud()->isShowing() && !form->hud()->isVisible(); },
        QStringLiteral("the report form"));
}

// Opens the home menu's item, scrolling the menu down when the item lies below its first screen.
ViewController *violationOpenItem(const LaunchedApp &client, const QString &name)
{
    // Tried without scrolling first, so an item that can be opened right away leaves the menu
    // where it was.
    if (ViewController *opened = client.openFromTheHomeMenu(name))
        return opened;
    auto *menuGrid = ViewQuery::first<CollectionView>(client.sideMenu()->leftMenu()->view());
    if (!menuGrid)
        return nullptr;
    // Jumps to the end of the menu and lets the event loop run for 100 ms, so that the grid can
    // process the new offset before the second and last attempt. A null from that attempt reaches
    // the caller's QVERIFY.
    menuGrid->setContentOffset(menuGrid->maximumContentOffset());
    QTest::qWait(100);
    return client.openFromTheHomeMenu(name);
}

} // namespace

// A citizen reports a mineral violation from the home menu on the portal's form and gets a
// receipt; on the way, the consultation hub's letter form, replies and notice.
class ViolationReportJourneyTest : public QObject
{
    Q_OBJECT

private slots:
    void reportAMineralViolation()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        JourneyAlbum album(QStringLiteral("violation-report"));
        LaunchedApp client;
        QVERIFY(client.launch());
        DeviceWindow *window = client.app->window();
        SideMenuController *root = client.sideMenu();

        // qobject_cast passes a null through, so the single check below covers both an item that
        // did not open and one that opened a different screen.
        auto *consultation = qobject_cast<QWLMViewController *>(violationOpenItem(client, QStringLiteral("咨询建议")));
        QVERIFY(consultation);
        QVERIFY(album.shoot(window, QStringLiteral("consultation-hub")));

        // The hub's buttons are addressed by position: 0 opens the letter form, 1 the replies, 2
        // the notice.
        Touch::tap(consultation->buttons().at(0));
        auto *letter = waitForTop<QWLMWriteSomeViewController>(root);
        QVERIFY(letter);
        QVERIFY(violationFormLoaded(letter));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("letter-form")));
        Touch::tap(letter->navigationBar()->leftButton());
        // The hub must be back at rest before its next button is tapped; otherwise the tap would
        // fall into the slide of the closing page.
        QVERIFY(waitForTop<QWLMViewController>(root));

        Touch::tap(consultation->buttons().at(1));
        auto *replies = waitForTop<QWLMReplyViewController>(root);
        QVERIFY(replies);
        // The screen can be on top before its rows have arrived, so the list's size is awaited
        // separately.
        QVERIFY(Touch::waitFor([replies] { return replies->infoTable()->tableDataList().size() == 20; }, 10000));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("replies")));
        Touch::tap(replies->navigationBar()->leftButton());
        QVERIFY(waitForTop<QWLMViewController>(root));

        Touch::tap(consultation->buttons().at(2));
        auto *notice = waitForTop<QWLMServiceViewController>(root);
        QVERIFY(notice);
        // An image's naturalWidth is 0 until the image is available, so the answer 600 proves that
        // the picture itself has loaded and not just the page around it. String() turns the number
        // into the text it is compared with.
        QVERIFY(PageScript::answers(notice->webView(), QStringLiteral("String(document.getElementById('picture').naturalWidth)"),
                                    QStringLiteral("600")));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("notice")));

        // Opened from the menu while the notice is still on top, without going back to the
        // consultation hub first.
        auto *hub = qobject_cast<JBXXViewController *>(violationOpenItem(client, QStringLiteral("违法举报")));
        QVERIFY(hub);
        QVERIFY(album.shoot(window, QStringLiteral("violation-hub")));
        // Tabs count from 0, so this is the second one. The label's new text shows that the switch
        // has taken effect before the hub's button is used.
        Touch::tap(hub->controller()->tabs().at(1));
        QVERIFY(Touch::waitFor([hub] { return hub->writeBig()->text() == QStringLiteral("矿产违法举报"); }));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("mineral-tab")));

        Touch::tap(hub->buttons().at(0));
        auto *form = waitForTop<JBXXWriteViewController>(root);
        QVERIFY(form);
        QVERIFY(violationFormLoaded(form));
        QCOMPARE(form->navigationBar()->titleLabel()->text(), QStringLiteral("我要举报"));
        // Sets the controls directly by their names in the page's first form. These names and
        // values are the ones expected in the posted request below, so change both places
        // together. Assigning value from a script fires no input or change events.
        PageScript::evaluate(form->webView(), QStringLiteral(
                                                  "(function(){var f=document.forms[0];"
                                                  "f.reporter.value='苏青禾';f.phone.value='00012345678';f.category.value='矿产';"
                                                  "f.place.value='青岚县石门乡北坡';f.time.value='2026年11月';"
                                                  "f.facts.value='北坡有人夜间无证开采石料，已形成两处采坑。';return 'filled';})()"));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("form-filled")));

        // Must exist before the form is submitted: a spy records only signals sent after its
        // construction, so the load of the empty form is not counted and the first entry belongs
        // to the submission.
        QSignalSpy finished(form->webView(), &WebView::didFinishLoad);
        // Calling submit() from a script skips the browser's own field validation and the form's
        // submit event. The trailing 'sent' is merely the value the script evaluates to.
        PageScript::evaluate(form->webView(), QStringLiteral("document.forms[0].submit();'sent'"));
        QVERIFY(PageScript::waitForLoad(form->webView(), [&] { return !finished.isEmpty(); }, QStringLiteral("the portal's receipt")));
        QVERIFY(PageScript::answers(form->webView(), QStringLiteral("document.getElementById('receipt').textContent"),
                                    QStringLiteral("您的信件已提交，编号 JB20150612001")));
        // Requests to this path made with another method are dropped first. Exactly one POST must
        // remain, which shows that the report was sent once and makes first() valid.
        QList<PostedRequest> posts = harness.portal().posted(QStringLiteral("/mail/land/index.do"));
        posts.removeIf([](const PostedRequest &request) { return request.method != "POST"; });
        QCOMPARE(posts.size(), 1);
        const PostedRequest &post = posts.first();
        // Compared as text, so the phone number must keep its leading zeros and the Chinese values
        // must survive the form's encoding and decoding unchanged.
        QCOMPARE(post.field(QStringLiteral("reporter")), QStringLiteral("苏青禾"));
        QCOMPARE(post.field(QStringLiteral("phone")), QStringLiteral("00012345678"));
        QCOMPARE(post.field(QStringLiteral("category")), QStringLiteral("矿产"));
        QCOMPARE(post.field(QStringLiteral("place")), QStringLiteral("青岚县石门乡北坡"));
        QCOMPARE(post.field(QStringLiteral("time")), QStringLiteral("2026年11月"));
        QCOMPARE(post.field(QStringLiteral("facts")), QStringLiteral("北坡有人夜间无证开采石料，已形成两处采坑。"));
        // querySelector gives the first match, so the reporter has to stand in the first table
        // cell of the receipt page.
        QVERIFY(PageScript::answers(form->webView(), QStringLiteral("document.querySelector('td').textContent"), QStringLiteral("苏青禾")));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("receipt")));
    }
};

PORTAL_TEST(ViolationReportJourneyTest)
#include "ViolationReportJourneyTest.moc"
