/*
 * Walks through opinion solicitation and the questionnaire in a single run of the client. The
 * steps depend on each other: the final check, that the questionnaire opens its results, holds
 * only because it was answered earlier in the same test. Native screens are driven by touches and
 * the questionnaire's page by scripts. Before a web page is photographed the test waits for its
 * content and then for its pixels, because a page can hold its text before it is drawn.
 */
#include "JourneyAlbum.h"
#include "PageScript.h"
#include "ShownMessages.h"
#include "TestHarness.h"
#include "TestRegistry.h"
#include "TopScreen.h"
#include "Touch.h"
#include "ViewQuery.h"
#include "LaunchedApp.h"

#include "reports/CommentListViewController.h"
#include "reports/OnlineArticleViewController.h"
#include "reports/OnlineTableViewController.h"
#include "reports/OnlineWebViewController.h"
#include "reports/SurveyArticleViewController.h"
#include "reports/SurveyPageViewController.h"
#include "reports/SurveyViewController.h"
#include "reports/WriteCommentViewController.h"

#include "platform/ui/DeviceWindow.h"
#include "platform/ui/PageViewController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"

#include <QImage>
#include <QTest>

using namespace platform;

namespace {

// Taps the row of the table once its cell is on screen.
bool tapRow(TableView *table, int row)
{
    // The condition assigns and tests at once, so the cell found by the last poll is the one
    // tapped. The table is not scrolled here, so the row has to be one that shows without
    // scrolling.
    TableViewCell *cell = nullptr;
    Touch::waitFor([&] { return (cell = table->cellForRowAtIndexPath(IndexPath::forRow(row, 0))); });
    // Still null when the wait has run out; the caller's QVERIFY then reports the step.
    if (!cell)
        return false;
    Touch::tap(cell);
    return true;
}

// Waits until the web view shows more than its background.
bool pageDrawn(QWidget *webView)
{
    // Takes the bottom right pixel as the background and looks for a pixel that differs, sampling
    // each fourth column and row. A view of 320 by 400 pixels takes up to 80 × 100 = 8000 samples,
    // and details smaller than the step can fall between them. Each poll grabs a new picture, for
    // up to ten seconds.
    return Touch::waitFor([webView] {
        const QImage picture = webView->grab().toImage();
        const QRgb background = picture.pixel(picture.width() - 1, picture.height() - 1);
        for (int y = 0; y < picture.height(); y += 4) {
            for (int x = 0; x < picture.width(); x += 4) {
                if (picture.pixel(x, y) != background)
                    return true;
            }
        }
        return false;
    }, 10000);
}

} // namespace

// Opinion solicitation and the questionnaire: a person opens 意见征集, reads a solicitation,
// looks at the opinions, fills in the opinion form and sends it; then opens 网上调查, answers
// the open questionnaire, sees the results as bars, goes back to the list, where the
// questionnaire now opens its results.
class QuestionnaireJourneyTest : public QObject
{
    Q_OBJECT

private slots:
    void answerTheQuestionnaire()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        JourneyAlbum album(QStringLiteral("questionnaire"));
        LaunchedApp client;
        QVERIFY(client.launch());
        DeviceWindow *window = client.app->window();
        SideMenuController *navigation = client.sideMenu();

        auto *solicitations = qobject_cast<SurveyViewController *>(client.openFromTheHomeMenu(QStringLiteral("意见征集")));
        QVERIFY(solicitations);
        // All ten entries must be in before row 2 is tapped.
        QVERIFY(Touch::waitFor([&] { return solicitations->surveyData().size() == 10; }));
        QVERIFY(album.shoot(window, QStringLiteral("solicitations")));

        QVERIFY(tapRow(solicitations->tableView(), 2));
        auto *reader = waitForTop<SurveyPageViewController>(navigation);
        QVERIFY(reader);
        // Row 2 of the list opens page 1 of the reader, so here the rows run one ahead of the
        // pages.
        QCOMPARE(reader->indexOfPage(), 1);
        // value(0) gives null for an empty list, which the next check catches before the page is
        // used.
        auto *page = qobject_cast<SurveyArticleViewController *>(reader->pageController()->viewControllers().value(0));
        QVERIFY(page && Touch::waitFor([&] { return !page->shownPage().isEmpty(); }));
        QVERIFY(PageScript::answers(page->webView(), QStringLiteral("document.body.innerText.indexOf('办理机构') >= 0"),
                                    QStringLiteral("true")));
        QVERIFY(pageDrawn(page->webView()));
        QVERIFY(album.shoot(window, QStringLiteral("reader")));

        Touch::tap(reader->toolBarView()->originButton());
        // The condition makes the wait cover the 13 opinions as well as the screen that shows
        // them.
        auto *opinions = waitForTop<CommentListViewController>(navigation, [](CommentListViewController *screen) {
            return screen->commentData().size() == 13;
        });
        QVERIFY(opinions);
        QVERIFY(album.shoot(window, QStringLiteral("opinions")));
        Touch::tap(opinions->navigationBar()->leftButton());
        QVERIFY(waitForTop<SurveyPageViewController>(navigation));

        // This button opens the opinion form, as the next wait shows. The reader is still the
        // object taken earlier, since the opinions were pushed above it.
        Touch::tap(reader->toolBarView()->collectButton());
        auto *form = waitForTop<WriteCommentViewController>(navigation);
        QVERIFY(form);
        Touch::type(form->emailLable(), QStringLiteral("lin@example.cn"));
        Touch::type(form->nameLable(), QStringLiteral("林木"));
        Touch::type(form->contentTextView(), QStringLiteral("建议在景区增设无障碍通道。"));
        // The bar comes with the text view as its accessory, so it is looked for after typing
        // there and must be visible to be tapped.
        auto *keyboardBar = qobject_cast<Toolbar *>(form->contentTextView()->inputAccessoryView());
        QVERIFY(keyboardBar && keyboardBar->isVisible());
        Touch::tap(keyboardBar->itemViews().value(1));
        // The bar's second item has to bring the form back to its top, so the picture shows it
        // from the start.
        QVERIFY(Touch::waitFor([&] { return form->scrollView()->contentOffset().y() == 0; }));
        QVERIFY(album.shoot(window, QStringLiteral("opinion-form")));
        Touch::tap(form->navigationBar()->extraButton());
        QVERIFY(ShownMessages::waitFor(form->view(), QStringLiteral("提交成功"), ShownMessages::Phase::Laid, 5000));
        QVERIFY(album.shoot(window, QStringLiteral("opinion-sent")));

        // The menu is opened straight from the form, with no way back through the reader.
        auto *questionnaires = qobject_cast<OnlineTableViewController *>(client.openFromTheHomeMenu(QStringLiteral("网上调查")));
        QVERIFY(questionnaires);
        QVERIFY(Touch::waitFor([&] { return questionnaires->onlineData().size() == 2; }));
        QVERIFY(album.shoot(window, QStringLiteral("questionnaires")));

        QVERIFY(tapRow(questionnaires->tableView(), 1));
        auto *questions = waitForTop<OnlineWebViewController>(navigation);
        QVERIFY(questions);
        // The page's own function exists once its script has run, a sign that the questions are
        // ready to be answered.
        QVERIFY(PageScript::answers(questions->webView(), QStringLiteral("typeof getinputvalues"), QStringLiteral("function")));
        QVERIFY(pageDrawn(questions->webView()));
        // Kept as the picture to compare with after the clicks.
        const QImage unticked = questions->webView()->grab().toImage();
        // Picks the first choice of radio1, the second and fourth of chk2 and the second of
        // radio3, as the indexes count from 0. The closing 'ok' gives the script a string result,
        // since click() returns nothing.
        PageScript::evaluate(questions->webView(), QStringLiteral("document.getElementsByName('radio1')[0].click();"
                                                                  "document.getElementsByName('chk2')[1].click();"
                                                                  "document.getElementsByName('chk2')[3].click();"
                                                                  "document.getElementsByName('radio3')[1].click(); 'ok'"));
        // The clicks change the document at once but the screen later, so this waits until the
        // drawn page differs.
        QVERIFY(Touch::waitFor([&] { return questions->webView()->grab().toImage() != unticked; }));
        QVERIFY(album.shoot(window, QStringLiteral("questionnaire-ticked")));
        Touch::tap(questions->navigationBar()->extraButton());
        // Sending is complete for this test when the results screen is on top and holds both of
        // its entries.
        auto *results = waitForTop<OnlineArticleViewController>(navigation, [](OnlineArticleViewController *screen) {
            return screen->onlineData().size() == 2;
        });
        QVERIFY(results);
        QVERIFY(album.shoot(window, QStringLiteral("results")));

        Touch::tap(results->navigationBar()->leftButton());
        // Compares pointers: the same list object must come back, not a new one, which also lets
        // it be used again below.
        QCOMPARE(waitForTop<OnlineTableViewController>(navigation), questionnaires);
        QVERIFY(album.shoot(window, QStringLiteral("back-to-the-list")));
        // The row that led to the questions before now has to lead to the results.
        QVERIFY(tapRow(questionnaires->tableView(), 1));
        auto *again = waitForTop<OnlineArticleViewController>(navigation, [](OnlineArticleViewController *screen) {
            return screen->onlineData().size() == 2;
        });
        QVERIFY(again);
        // The results screen must record that it was entered from the list.
        QCOMPARE(again->backToViewController(), OnlineArticleViewController::fromList);
        QVERIFY(album.shoot(window, QStringLiteral("results-once-answered")));
    }
};

PORTAL_TEST(QuestionnaireJourneyTest)
#include "QuestionnaireJourneyTest.moc"
