/*
 * Runs the questionnaire from loading to results on a side-menu stage, with the portal of the
 * inherited m_harness answering. The form loads its questions, composes them into a web page,
 * reads the ticked answers back through the page's script and posts them as JSON. An accepted
 * submission stores a marker and opens the results, which carry their own marker telling the back
 * button where to go. Composing and percentages are static functions, so their tests need no
 * stage.
 */
#include "DatabaseTest.h"
#include "PageScript.h"
#include "ShownMessages.h"
#include "SideMenuStage.h"
#include "TestRegistry.h"

#include "RouteBehaviour.h"

#include "reports/AnswerBarView.h"
#include "reports/AnswerCell.h"
#include "reports/OnlineArticleViewController.h"
#include "reports/OnlineCell.h"
#include "reports/OnlineTableViewController.h"
#include "reports/OnlineQuestionsReply.h"
#include "reports/OnlineWebViewController.h"
#include "reports/SurveyRequests.h"
#include "util/GuideLocalStorage.h"

#include "platform/core/PropertyList.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

namespace {

// The form both loads its questions and submits its answers here, so the tests tell the two apart
// by count and by when they change the route's behaviour.
const QString questionnaireWeatherPath = QStringLiteral("/app/interfaces/weather.do");

QList<OnlineHTMLEntity> questionnaireSample()
{
    // read() gives either a reply or a Failure. std::get throws on a Failure, so a sample that
    // cannot be read does not pass for an empty questionnaire.
    const std::variant<OnlineQuestionsReply, Failure> sample = OnlineQuestionsReply::read(SurveyRequests::sampleReply(QStringLiteral("onlineContent")));
    return std::get<OnlineQuestionsReply>(sample).questions;
}

} // namespace

// The questionnaire form (its composed page, the page script, the submission and the answered
// marker) and the results (shares, bars, headers and the way back).
class QuestionnaireTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    // The sample composes to the golden form; questions of types "0" and "3" add no block.
    void theSampleComposesToTheGoldenForm_data()
    {
        QTest::addColumn<QStringList>("extraTypes");
        QTest::newRow("sample") << QStringList{};
        // Both data rows are held against the same golden file, which is what shows that the extra
        // questions leave no trace.
        QTest::newRow("with types 0 and 3") << QStringList{"0", "3"};
    }

    void theSampleComposesToTheGoldenForm()
    {
        QFETCH(QStringList, extraTypes);
        QList<OnlineHTMLEntity> questions = questionnaireSample();
        // Each goes in at index 1, between the first and second real question, so a skipped
        // question that disturbed the blocks after it would show up.
        for (const QString &type : extraTypes)
            questions.insert(1, OnlineHTMLEntity{QStringLiteral("9"), QStringLiteral("别的题"), QStringLiteral("1"), type, {}});
        // The whole text is compared, so a change of even one blank in the page needs the same
        // change in the golden file.
        QCOMPARE(OnlineWebViewController::composePage(questions),
                 QString::fromUtf8(TestHarness::dataFile(QStringLiteral("reports/questionnaire-form.html"))));
    }

    // With the installed script the ticked answers make a JSON submission; once accepted, the
    // marker joins the others and the results open.
    void answersAreReadThroughThePageScript()
    {
        SideMenuStage stage(*m_harness);
        QVERIFY(stage.ready());
        // A marker of another survey is stored first, to show later that a new marker is added and
        // does not replace the old ones.
        QVERIFY(OnlineWebViewController::markAnswered(QStringLiteral("77")));
        auto *form = new OnlineWebViewController;
        QVERIFY(stage.push(form));
        QTRY_COMPARE(form->HTMLDataArray().size(), 3);
        // The answers are collected by this function of the page, so it must be there before
        // anything is ticked or sent.
        QVERIFY(PageScript::answers(form->webView(), QStringLiteral("typeof getinputvalues"), QStringLiteral("function")));
        // Elements count from 0 and the sent values from 1: radio1[1] gives "2", chk2[0] and
        // chk2[4] give "1" and "5". The third question is left alone on purpose.
        PageScript::evaluate(form->webView(), QStringLiteral("document.getElementsByName('radio1')[1].click();"
                                                             "document.getElementsByName('chk2')[0].click();"
                                                             "document.getElementsByName('chk2')[4].click(); 'ok'"));
        Touch::tap(form->navigationBar()->extraButton());
        // The first post loaded the questions; the second is the submission.
        QTRY_COMPARE(m_harness->portal().posted(questionnaireWeatherPath).size(), 2);
        const QString result = m_harness->portal().posted(questionnaireWeatherPath).last().field(QStringLiteral("result"));
        QJsonParseError error;
        const QVariantMap submission = QJsonDocument::fromJson(result.toUtf8(), &error).toVariant().toMap();
        QCOMPARE(error.error, QJsonParseError::NoError);
        // Checked on the raw text, because a QVariantMap sorts its keys and would hide whether
        // survey comes first.
        QVERIFY(result.startsWith(QStringLiteral("{\"survey\":\"1001011\",")));
        const QVariantList answers = submission.value(QStringLiteral("answers")).toList();
        QCOMPARE(answers.size(), 3);
        QCOMPARE(answers.at(0).toMap(), (QVariantMap{{"titleid", "1"}, {"type", "1"}, {"values", QVariantList{"2"}}}));
        QCOMPARE(answers.at(1).toMap(), (QVariantMap{{"titleid", "2"}, {"type", "2"}, {"values", QVariantList{"1", "5"}}}));
        // An unanswered question is still sent, with an empty list of values.
        QCOMPARE(answers.at(2).toMap(), (QVariantMap{{"titleid", "3"}, {"type", "1"}, {"values", QVariantList{}}}));

        QTRY_VERIFY(ShownMessages::texts(form->view()).contains(QStringLiteral("提交成功")));
        auto *results = stage.waitForTop<OnlineArticleViewController>();
        QVERIFY(results);
        // This marker is what later sends the back button past the form to the list, as
        // backFromTheResults() checks.
        QCOMPARE(results->backToViewController(), OnlineArticleViewController::fromForm);
        QCOMPARE(GuideLocalStorage().getOnlineState(), std::optional<QVariantMap>({{"77", "1"}, {"1001011", "1"}}));
    }

    // A failed submission says so, writes nothing and stays.
    void aFailedSubmissionStays()
    {
        SideMenuStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *form = new OnlineWebViewController;
        QVERIFY(stage.push(form));
        QTRY_COMPARE(form->HTMLDataArray().size(), 3);
        // Dropped only after the questions have come, since loading uses the same route and would
        // fail as well.
        m_harness->portal().setBehaviour(questionnaireWeatherPath, RouteBehaviour::fromName(QStringLiteral("drop")));
        form->extraButtonAction();
        QTRY_VERIFY(ShownMessages::texts(form->view()).contains(QStringLiteral("网络问题，提交失败")));
        QCOMPARE(stage.top(), form);
        // There is no stored state at all, which differs from an empty map.
        QVERIFY(!GuideLocalStorage().getOnlineState());
    }

    // Shares read as numbers: one decimal; no positive total gives 0, a count above the
    // total the whole.
    void percentagesHaveOneDecimal_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("percent");
        // The counts of each group add up to its total: 60 + 10 + 8 + 10 + 17 = 105, and the
        // second group to 218. Shares are rounded, not cut off: 105 of 218 is 48.165, shown as
        // "48.2%".
        const char *first[] = {"60", "10", "8", "10", "17"};
        const char *firstShown[] = {"57.1%", "9.5%", "7.6%", "9.5%", "16.2%"};
        const char *second[] = {"105", "25", "50", "20", "18"};
        const char *secondShown[] = {"48.2%", "11.5%", "22.9%", "9.2%", "8.3%"};
        for (int n = 0; n < 5; ++n) {
            QTest::addRow("%s of 105", first[n]) << first[n] << "105" << firstShown[n];
            QTest::addRow("%s of 218", second[n]) << second[n] << "218" << secondShown[n];
        }
        QTest::newRow("total 0") << "3" << "0" << "0.0%";
        // A total that is not a number is treated like 0, so nothing is divided by it.
        QTest::newRow("no number") << "3" << "abc" << "0.0%";
        // 9 of 3 would be 300 percent and is held at the whole.
        QTest::newRow("above the total") << "9" << "3" << "100.0%";
    }

    void percentagesHaveOneDecimal()
    {
        QFETCH(QString, count);
        QFETCH(QString, total);
        QFETCH(QString, percent);
        QCOMPARE(OnlineArticleViewController::perCentLable(count, total), percent);
    }

    // The sample results: two sections headed "多选", totals before "人已投", bars as long as
    // their share of 250 points, the seventh answer's bar in the default colour.
    void theResultsShowBars()
    {
        SideMenuStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *results = new OnlineArticleViewController;
        QVERIFY(stage.push(results));
        QTRY_COMPARE(results->onlineData().size(), 2);
        platform::TableView *table = results->tableView();
        QCOMPARE(results->numberOfSectionsInTableView(table), 2);
        // One title row and five answers. Row 0 is therefore an OnlineCell and the rows from 1 on
        // are AnswerCells.
        QCOMPARE(results->numberOfRowsInSection(table, 0), 6);
        QCOMPARE(OnlineArticleViewController::headerText(results->onlineData().at(1).type), QStringLiteral("多选"));
        QCOMPARE(OnlineArticleViewController::headerText(QStringLiteral("0")), QStringLiteral("单选"));
        QCOMPARE(OnlineArticleViewController::headerText(QStringLiteral("2")), QString());
        auto *title = qobject_cast<OnlineCell *>(results->cellForRowAtIndexPath(table, platform::IndexPath::forRow(0, 1)));
        QCOMPARE(title->numbers()->text(), QStringLiteral("218人已投"));
        auto *answer = qobject_cast<AnswerCell *>(results->cellForRowAtIndexPath(table, platform::IndexPath::forRow(1, 0)));
        QCOMPARE(answer->perCentLable()->text(), QStringLiteral("57.1%"));
        // 60 / 105 * 250 = 142.857. The bar uses the exact share: the rounded 57.1 would give
        // 142.75 and miss the tolerance.
        QVERIFY(qAbs(answer->bar()->frame().width() - 142.857) < 0.01);
        QCOMPARE(answer->bar()->strokeColor(), QColor(253, 139, 94));
        QCOMPARE(answer->perCentLable()->frame().x(), answer->bar()->frame().right() + 5);
        // Six answers have a colour of their own; for the seventh there is none, and the bar falls
        // back to the default.
        QCOMPARE(OnlineArticleViewController::selectColor(7), std::nullopt);
        QCOMPARE(OnlineArticleViewController::selectColor(6), std::optional<QColor>(QColor(251, 175, 79)));
    }

    // Back from the form's results goes to the nearest questionnaire list beneath, else one
    // screen; from the list's results, one screen.
    void backFromTheResults_data()
    {
        QTest::addColumn<QString>("marker");
        QTest::addColumn<bool>("withList");
        QTest::addColumn<bool>("withOther");
        QTest::addColumn<QString>("landsOn");
        QTest::newRow("form over a list") << OnlineArticleViewController::fromForm << true << false << "OnlineTableViewController";
        // The back button must pass both the form and the plain screen to reach the list.
        QTest::newRow("form over a list and another screen") << OnlineArticleViewController::fromForm << true << true
                                                              << "OnlineTableViewController";
        QTest::newRow("form without a list") << OnlineArticleViewController::fromForm << false << false << "OnlineWebViewController";
        // The list lies further down here too, but this marker goes back just one screen, to the
        // form.
        QTest::newRow("list") << OnlineArticleViewController::fromList << true << false << "OnlineWebViewController";
        // Without a marker the tap leaves the results on top.
        QTest::newRow("no marker") << QString() << true << false << "OnlineArticleViewController";
    }

    void backFromTheResults()
    {
        QFETCH(QString, marker);
        QFETCH(bool, withList);
        QFETCH(bool, withOther);
        QFETCH(QString, landsOn);
        SideMenuStage stage(*m_harness);
        QVERIFY(stage.ready());
        // Only the order of screens matters here, so none of them needs an answer from this route.
        m_harness->portal().setBehaviour(questionnaireWeatherPath, RouteBehaviour::fromName(QStringLiteral("drop")));
        // From the bottom up the stack is: plain screen, list, plain screen, form, results. The
        // flags leave out the first three.
        if (withOther)
            QVERIFY(stage.push(new platform::ViewController));
        if (withList)
            QVERIFY(stage.push(new OnlineTableViewController));
        if (withOther)
            QVERIFY(stage.push(new platform::ViewController));
        QVERIFY(stage.push(new OnlineWebViewController));
        auto *results = new OnlineArticleViewController;
        results->setBackToViewController(marker);
        QVERIFY(stage.push(results));
        Touch::tap(results->navigationBar()->leftButton());
        // Compared by class name so that the data rows can name the expected screen as text.
        QTRY_COMPARE(QString::fromLatin1(stage.top()->metaObject()->className()), landsOn);
    }
};

// Registers the class with the test runner; the .moc include has to follow the class, whose
// Q_OBJECT code it defines.
PORTAL_TEST(QuestionnaireTest)
#include "QuestionnaireTest.moc"
