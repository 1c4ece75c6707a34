/*
 * Shows the housing-fund and social-security account pages on a stage and checks their labels,
 * colours, frames, requests and paging. The paths below serve both to build a page's address and
 * to steer the portal's route for it. Routes, addresses and ids have to be set before a page is
 * shown, since the first request follows from showing it. Replies arrive later, so the tests wait
 * with QTRY macros before they read rows or labels. Later history pages are asked for when the
 * last row shows, either from the server or through the page's delegate.
 */
#include "LookupStage.h"
#include "TestRegistry.h"

#include "lookups/ColoredAmount.h"
#include "lookups/GJJZHViewController.h"
#include "lookups/GJJZHXXViewController.h"
#include "lookups/GRDKZHViewController.h"
#include "lookups/SBZHViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace platform;

namespace {

const QString historyPath = QStringLiteral("/Interface/GJJCX/GJJZH.jsp");
const QString loanPath = QStringLiteral("/Interface/GJJCX/GJJDKZH.jsp");

// Two kinds of entry steer the summary test: the loan of "0.00" takes the arrow from its row, and
// the two ids must turn up as gjjinfoId on the pages the rows open.
const QVariantMap fundAccount{{"from", "山河市住房公积金管理中心（示例数据）"},
                              {"name", "林晓岚"},
                              {"number", "000000198805120026"},
                              {"accumulation", "25638.40"},
                              {"loan", "0.00"},
                              {"accumulationid", "GJ2001"},
                              {"loanid", "DK3001"}};

// Rows "R1".."Rn" of a history page.
QJsonArray historyRows(int first, int count)
{
    // Ids run on from first, so historyRows(9, 3) gives R9, R10 and R11. A count of 0 gives an
    // empty array, which is how a page without rows is served.
    QJsonArray rows;
    for (int i = first; i < first + count; ++i)
        rows.append(QJsonObject{{"date", "2014-01-01"}, {"business", "单位汇缴"}, {"amount", "10.00"}, {"amountcount", "20.00"},
                                {"accumulationid", QStringLiteral("R%1").arg(i)}});
    return rows;
}

Label *labelShowing(QWidget *root, const QString &text)
{
    // The whole text must match, and the first such label wins. Null means that no label shows the
    // text, so tests use the result itself as the check that it is there.
    for (Label *label : ViewQuery::allOf<Label>(root)) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

} // namespace

// The housing-fund summary, the fund history and the loan account, and the social-security
// account page: figures, coloured amounts, arrows and the paging of the lists.
class AccountPagesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<LookupStage> m_stage;

    // A history route that answers pages of the given sizes in turn, then empty pages.
    void serveHistoryPages(const QList<int> &sizes)
    {
        // The route's function outlives this call, so the counter is shared with it and not kept
        // as a local variable.
        auto answered = std::make_shared<int>(0);
        m_stage->harness.portal().addRoute(historyPath, [sizes, answered](const PostedRequest &) {
            // The rows follow from the number of requests answered, not from the max_id sent. With
            // sizes {8, 3} the first request gets R1 to R8, the second starts at 1 + 8 and gets R9
            // to R11, and the third gets no rows.
            int first = 1;
            for (int i = 0; i < *answered && i < sizes.size(); ++i)
                first += sizes.at(i);
            const int size = *answered < sizes.size() ? sizes.at(*answered) : 0;
            ++*answered;
            return RouteReply::json(QJsonObject{{"from", "示例"}, {"number", "000000200001"}, {"countbalance", "25638.40"},
                                                {"accountinfo", historyRows(first, size)}});
        });
    }

    GJJZHXXViewController *openHistory()
    {
        // The page is returned as soon as it is shown, perhaps before its first reply, so callers
        // must wait for rows. No delegate is set, so further pages are asked from the server.
        auto *history = new GJJZHXXViewController;
        history->setGjjzhxxUrl(m_stage->url(historyPath));
        history->setGjjzh(QStringLiteral("000000200001"));
        history->setGjjinfoId(QStringLiteral("GJ2001"));
        m_stage->show(history);
        return history;
    }

private slots:
    void init()
    {
        // Qt Test runs init and cleanup around each data row, so every row starts with a new stage
        // and counts posts, alerts and routes from nothing.
        m_stage = std::make_unique<LookupStage>();
        QVERIFY(m_stage->ready());
    }
    void cleanup() { m_stage.reset(); }

    void changeTextColorColoursTheAmount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QList<int>>("bounds"); // lead end, amount end, unit end; empty: no colours
        // The lead runs up to and including the marker: four characters end at 4, the eight of
        // "25638.40" end at 12 and the unit ends at 13.
        QTest::newRow("balance") << "帐户余额25638.40元" << "额" << "元" << QList<int>{4, 12, 13};
        // The amount begins and ends at 4, so no character gets its colour and the unit follows
        // the lead at once.
        QTest::newRow("missing value fills as empty") << "帐户余额元" << "额" << "元" << QList<int>{4, 4, 5};
        // "2014-03" has seven characters and the words up to the marker four more, so the lead
        // ends at 11. The digits in the lead must not be taken for the amount.
        QTest::newRow("insurance") << "2014-03月份缴纳512.80元" << "纳" << "元" << QList<int>{11, 17, 18};
        // An empty marker means there is no lead, so the amount starts at 0.
        QTest::newRow("plain amount") << "25638.40元" << "" << "元" << QList<int>{0, 8, 9};
        QTest::newRow("date") << "2014-03-20日" << "" << "日" << QList<int>{0, 10, 11};
        // Without the unit in the text nothing is split, and the whole label keeps its own colour
        // although the marker is there.
        QTest::newRow("no unit: plain text") << "帐户余额" << "额" << "元" << QList<int>{};
    }

    void changeTextColorColoursTheAmount()
    {
        QFETCH(QString, text);
        QFETCH(QString, marker);
        QFETCH(QString, unit);
        QFETCH(QList<int>, bounds);
        const QColor lead(142, 142, 142);
        const QColor amount(252, 133, 84);
        // The three colours and the label's black all differ, so a character coloured as the wrong
        // part cannot pass.
        const QColor tail(1, 2, 3);
        Label label(QRectF(0, 0, 200, 40));
        label.setTextColor(Qt::black);
        ColoredAmount::show(&label, text, {.marker = marker, .unit = unit, .leadColor = lead, .amountColor = amount, .unitColor = tail});
        QCOMPARE(label.text(), text);
        for (int i = 0; i < text.size(); ++i) {
            // Each bound is the first position after its part. For the balance row, positions 0 to
            // 3 are lead, 4 to 11 amount and 12 the unit.
            const QColor expected = bounds.isEmpty() ? QColor(Qt::black) : i < bounds.at(0) ? lead : i < bounds.at(1) ? amount : tail;
            QCOMPARE(label.textColorAt(i), expected);
        }
        // Another text drops the colours.
        label.setText(QStringLiteral("x"));
        QCOMPARE(label.textColorAt(0), QColor(Qt::black));
    }

    // A row whose amount is "0.00" has no arrow; both rows still open their pages.
    void summaryShowsHolderAndRows()
    {
        auto *summary = new GJJZHViewController;
        summary->setGjjzhUrl(m_stage->url(historyPath));
        summary->setGrdkUrl(m_stage->url(loanPath));
        summary->setGjjcxDic(fundAccount);
        summary->setAccoutNumber(QStringLiteral("000000200001"));
        m_stage->show(summary);
        QCOMPARE(summary->navigationBar()->titleLabel()->text(), QStringLiteral("公积金帐户"));
        QVERIFY(labelShowing(summary->view(), QStringLiteral("林晓岚")));
        Label *balance = labelShowing(summary->view(), QStringLiteral("帐户余额25638.40元"));
        QVERIFY(balance);
        // Position 5 lies inside the amount, which takes positions 4 to 11 after the
        // four-character lead.
        QCOMPARE(balance->textColorAt(5), QColor(252, 133, 84));
        QVERIFY(summary->gjjzhBtn());
        // The arrow starts at 285 and is 25 wide, which leaves 10 free at the right edge of the
        // 320 wide screen.
        QCOMPARE(summary->gjjzhBtn()->frame(), QRectF(320 - 35, 7, 25, 25));
        QVERIFY(!summary->grdkBtn());

        // This row has no arrow to tap, so the tap goes to its label and shows that the row opens
        // its page all the same.
        Touch::tap(labelShowing(summary->view(), QStringLiteral("本金余额0.00元")));
        auto *loan = m_stage->waitForTop<GRDKZHViewController>();
        QVERIFY(loan);
        QCOMPARE(loan->gjjinfoId(), QStringLiteral("DK3001"));
        QVERIFY(m_stage->waitForPosts(loanPath, 1));
        const PostedRequest first = m_stage->posted(loanPath).first();
        QCOMPARE(first.field(QStringLiteral("loanid")), QStringLiteral("DK3001"));
        QCOMPARE(first.field(QStringLiteral("pagesize")), QStringLiteral("8"));
        // Both halves matter: the first request must carry max_id, and it must be empty because no
        // row has been loaded yet.
        QVERIFY(first.hasField(QStringLiteral("max_id")) && first.field(QStringLiteral("max_id")).isEmpty());

        m_stage->navigation->popViewController(false);
        // The summary has to be on top again before its arrow is tapped, or the tap could reach a
        // page that is on its way out.
        QTRY_COMPARE(m_stage->top(), summary);
        Touch::tap(summary->gjjzhBtn());
        auto *history = m_stage->waitForTop<GJJZHXXViewController>();
        QVERIFY(history);
        QCOMPARE(history->gjjinfoId(), QStringLiteral("GJ2001"));
    }

    // Fewer rows than a page never ask; a full page asks as soon as its last row shows, after
    // the last row's id; a page that brings rows keeps the footer until the next end.
    void pagingFollowsTheLastRow_data()
    {
        QTest::addColumn<int>("firstPage");
        QTest::addColumn<int>("requests");
        // The page size is 8. Seven rows show that the list has ended, so one request is all;
        // eight may have more behind them, so a second one follows.
        QTest::newRow("7 rows never ask") << 7 << 1;
        QTest::newRow("8 rows ask at the last row") << 8 << 2;
    }

    void pagingFollowsTheLastRow()
    {
        QFETCH(int, firstPage);
        QFETCH(int, requests);
        serveHistoryPages({firstPage, 3});
        GJJZHXXViewController *history = openHistory();
        // Every row of a first page fits on the screen: the last row shows at once.
        QTRY_COMPARE(m_stage->posted(historyPath).size(), requests);
        QTRY_VERIFY(!history->isGettingmore());
        // The wait above ends as soon as the expected count is reached. This pause gives a request
        // too many the time to arrive before the count is compared again.
        QTest::qWait(150);
        const QList<PostedRequest> posted = m_stage->posted(historyPath);
        QCOMPARE(posted.size(), requests);
        QCOMPARE(posted.first().field(QStringLiteral("pagesize")), QStringLiteral("8"));
        QCOMPARE(posted.first().field(QStringLiteral("max_id")), QString());
        if (requests == 1) {
            QCOMPARE(history->infoArray().size(), qsizetype(7));
            QVERIFY(!history->storyTable()->tableFooterView());
            return;
        }
        QCOMPARE(posted.last().field(QStringLiteral("pagesize")), QStringLiteral("8"));
        // The second request names the last row of the first page, R8. Its three rows make 8 + 3 =
        // 11 in the list and move max_id on to R11.
        QCOMPARE(posted.last().field(QStringLiteral("max_id")), QStringLiteral("R8"));
        QCOMPARE(history->infoArray().size(), qsizetype(11));
        QCOMPARE(history->max_id(), QStringLiteral("R11"));
        QVERIFY(history->storyTable()->tableFooterView());
    }

    // A page without rows, or a failed one, takes the footer away and clears the flag; showing
    // the last row again asks once more. A delegate that answers dragToGetMore is asked instead
    // of the server.
    void anEmptyOrFailedPageDropsTheFooter_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("empty page") << "";
        QTest::newRow("dropped") << "drop";
        QTest::newRow("HTTP 500") << "http500";
        QTest::newRow("offline") << "offline";
    }

    void anEmptyOrFailedPageDropsTheFooter()
    {
        QFETCH(QString, how);
        serveHistoryPages({8, 0});
        auto asked = std::make_shared<int>(0);
        // openHistory is no use here, because the delegate must be in place before the first page
        // shows its last row.
        auto *history = new GJJZHXXViewController;
        history->setGjjzhxxUrl(m_stage->url(historyPath));
        history->setGjjinfoId(QStringLiteral("GJ2001"));
        history->setDelegate({[asked] { ++*asked; }});
        m_stage->show(history);
        QTRY_COMPARE(*asked, 1);
        // The delegate only counts and loads nothing, so the flag and the footer stay until the
        // request made by hand below comes to its end.
        QVERIFY(history->isGettingmore());
        QVERIFY(history->storyTable()->tableFooterView());
        QCOMPARE(m_stage->posted(historyPath).size(), 1);

        // The trouble starts only now, after the first eight rows have come, so that it hits the
        // request for more and not the first one.
        if (how == QLatin1String("offline"))
            Reachability::shared().setOverride(Reachability::NotReachable);
        else if (!how.isEmpty())
            m_stage->harness.portal().setBehaviour(historyPath, RouteBehaviour::fromName(how, 0));
        history->requestGJJZH(PagedListLoader::Kind::More);
        QTRY_VERIFY(!history->isGettingmore());
        QVERIFY(!history->storyTable()->tableFooterView());
        // The rows already loaded stay. A failed page also raises one alert, while an empty one
        // ends without a word.
        QCOMPARE(history->infoArray().size(), qsizetype(8));
        QCOMPARE(m_stage->alerts().size(), how.isEmpty() ? 0 : 1);

        // Reloading shows the last row again. As the flag is down, the delegate is asked a second
        // time and the footer returns.
        history->storyTable()->reloadData();
        QTRY_COMPARE(*asked, 2);
        QVERIFY(history->storyTable()->tableFooterView());
    }

    void historyRowsAlternateAndShowTheirColumns()
    {
        serveHistoryPages({3});
        GJJZHXXViewController *history = openHistory();
        QTRY_COMPARE(history->infoArray().size(), qsizetype(3));
        // The count of rows can be right before the table has made its cells, so the last row's
        // cell is waited for as well.
        QTRY_VERIFY(history->storyTable()->cellForRowAtIndexPath(IndexPath::forRow(2, 0)));
        QCOMPARE(history->storyTable()->frame(), QRectF(0, 226, 320, 568 - 226));
        QVERIFY(history->storyTable()->cellForRowAtIndexPath(IndexPath::forRow(0, 0))->isVisible());
        for (int row = 0; row < 3; ++row) {
            TableViewCell *cell = history->storyTable()->cellForRowAtIndexPath(IndexPath::forRow(row, 0));
            // Rows 0 and 2 are grey and row 1 is white; the colour follows the row number alone.
            QCOMPARE(cell->backgroundColor(), row % 2 == 0 ? QColor(236, 236, 236) : QColor(Qt::white));
            QCOMPARE(cell->selectionStyle(), TableViewCell::SelectionStyle::None);
        }
        Label *balance = labelShowing(history->view(), QStringLiteral("25638.40元"));
        QVERIFY(balance);
        // The text has no lead, so position 0 is already the amount. Its eight characters end at
        // 7, and position 8 is the unit.
        QCOMPARE(balance->textColorAt(0), QColor(224, 166, 91));
        QCOMPARE(balance->textColorAt(8), QColor(142, 142, 142));
    }

    // The loan page's figures from the sample portal, the date with "日" after it.
    void loanPageShowsItsFigures()
    {
        auto *loan = new GRDKZHViewController;
        loan->setGrdkzhUrl(m_stage->url(loanPath));
        loan->setGjjzh(QStringLiteral("000000200001"));
        loan->setGjjinfoId(QStringLiteral("DK3001"));
        m_stage->show(loan);
        // No route is prepared here, so the rows and figures are the sample portal's own; a change
        // to its data has to be followed in this test.
        QTRY_COMPARE(loan->infoArray().size(), qsizetype(8));
        QCOMPARE(loan->navigationBar()->titleLabel()->text(), QStringLiteral("个人贷款帐户查询"));
        Label *recent = labelShowing(loan->view(), QStringLiteral("2014-03-20日"));
        QVERIFY(recent);
        QCOMPARE(recent->textColorAt(0), QColor(224, 166, 91));
        // The date fills positions 0 to 9, so position 10 is the added character with the unit's
        // colour. The other date on this page has no such ending.
        QCOMPARE(recent->textColorAt(10), QColor(154, 154, 154));
        QVERIFY(labelShowing(loan->view(), QStringLiteral("2032-06-20")));
        QCOMPARE(loan->storyTable()->frame().top(), 308.0);
    }

    // A reply that is no JSON still builds the page, with empty figures and no rows.
    void anUnreadableFirstReplyGivesAnEmptyPage()
    {
        // The behaviour must be set before the page is shown, because it has to meet the first
        // request.
        m_stage->harness.portal().setBehaviour(historyPath, RouteBehaviour::fromName(QStringLiteral("brokenJson"), 0));
        GJJZHXXViewController *history = openHistory();
        QTRY_VERIFY(history->storyTable());
        QVERIFY(history->infoArray().isEmpty());
        // With no balance in the reply the amount is empty, and the label holds nothing but the
        // unit.
        QVERIFY(labelShowing(history->view(), QStringLiteral("元")));
    }

    void socialSecurityPageShowsRowsAndPayments()
    {
        auto *page = new SBZHViewController;
        // The page takes its figures from this dictionary, so the test gives it no address and
        // waits for no reply. Only one payment is present; the last check relies on the others
        // being absent.
        page->setPersonalDict({{"from", "示例"}, {"name", "林晓岚"}, {"state", "在职参保"}, {"month", "2014-03"}, {"endowment", "512.80"}});
        m_stage->show(page);
        QCOMPARE(page->navigationBar()->titleLabel()->text(), QStringLiteral("社保帐户"));
        // The web view starts at 64, and 64 + 504 gives 568, the lower edge that the history table
        // reaches too.
        QCOMPARE(page->webView()->frame(), QRectF(0, 64, 320, 504));
        QVERIFY(labelShowing(page->view(), QStringLiteral("在职参保")));
        Label *pension = labelShowing(page->view(), QStringLiteral("2014-03月份缴纳512.80元"));
        QVERIFY(pension);
        // The lead takes 11 characters, so position 12 is the second digit of the amount and
        // position 0 belongs to the lead.
        QCOMPARE(pension->textColorAt(12), QColor(0xff, 0xa1, 0x12));
        QCOMPARE(pension->textColorAt(0), QColor(0xc6, 0xc6, 0xc6));
        // A payment missing from the reply fills as "".
        QVERIFY(labelShowing(page->view(), QStringLiteral("2014-03月份缴纳元")));
    }
};

PORTAL_TEST(AccountPagesTest)
#include "AccountPagesTest.moc"
