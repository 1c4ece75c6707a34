/*
 * Feeds JSON text to the read function of each reply type and compares the outcome with a table.
 * Each data function declares the same three columns, adds its own rows and ends with the shared
 * rows that must fail. The matching test passes a small function to check, which turns a reply
 * into one line of text, so a single string comparison covers all the fields of interest. Absent
 * values, empty values and the order of entries therefore have to be visible in that line.
 */
#include "TestRegistry.h"

#include "platform/core/Values.h"
#include "reports/OnlineQuestionsReply.h"
#include "reports/PostAnswerReply.h"
#include "reports/SubmitClassReply.h"
#include "reports/SubmitDetailReply.h"
#include "reports/SubmitListReply.h"
#include "reports/SurveyCommentsReply.h"
#include "reports/SurveyTextReply.h"

#include <QTest>

#include <variant>

namespace {

// The reason of a reply that read as none, -1 for one that read.
template<typename Reply>
int replyFailure(const std::variant<Reply, Failure> &read)
{
    // Reasons and success share one int so that a single column can hold either; this works as
    // long as no reason has the value -1.
    return std::holds_alternative<Failure>(read) ? int(std::get<Failure>(read).reason) : -1;
}

// Plain ints, because the failure column is declared as int and QFETCH needs exactly that type.
const int reportRead = -1;
const int reportRefused = int(Failure::Reason::ErrorCode);
const int reportUnparseable = int(Failure::Reason::Unparseable);

// The rows every reply shares: what reads as no reply at all.
void addUnusableRows(const QString &shape)
{
    // The last value of these rows is a filler: check does not look at the text when a failure is
    // expected.
    QTest::newRow("errorCode") << R"({"errorCode":"1","errorMsg":"服务器繁忙"})" << reportRefused << QString();
    QTest::newRow("empty body") << "" << reportUnparseable << QString();
    // Cut off after the colon, so the text starts like a reply but does not parse.
    QTest::newRow("broken JSON") << R"({"result": )" << reportUnparseable << QString();
    // Valid JSON with the wrong outermost kind: callers whose reply is an object pass an array,
    // and the others pass an object.
    QTest::newRow("the other shape") << shape << reportUnparseable << QString();
}

} // namespace

// The reports' typed replies over the quirks portals send: numbers as text, null markers,
// missing fields, entries of the wrong kind, refusals and text that does not parse. Each row
// gives the reply, the failure reason or -1, and what the reply reads as, in one line of text.
class ReportRepliesTest : public QObject
{
    Q_OBJECT

    static void columns()
    {
        // Rows fill the columns in this order, so each row streams the reply, the failure and then
        // the text. Qt Test needs the columns before the first row, which is why each data
        // function calls this first.
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("read");
    }

    // Callers have to name the reply type, since it cannot be deduced from a lambda passed as
    // std::function. A failed comparison returns from this helper only, so a test should do
    // nothing after calling it.
    template<typename Reply>
    static void check(const std::function<QString(const Reply &)> &describe)
    {
        QFETCH(QString, reply);
        QFETCH(int, failure);
        QFETCH(QString, read);
        const std::variant<Reply, Failure> result = Reply::read(reply);
        // Compared first: once this passes with -1 expected, the variant is known to hold a reply
        // and std::get below cannot throw.
        QCOMPARE(replyFailure(result), failure);
        if (failure == reportRead)
            QCOMPARE(describe(std::get<Reply>(result)), read);
    }

private slots:
    // result|message|autoaudit
    void postAnswer_data()
    {
        columns();
        // The word "false" arrives as text and is kept as text, not turned into a boolean.
        QTest::newRow("accepted, reviewed first") << R"({"result":"true","autoaudit":"false","message":"提交成功"})" << reportRead
                                                  << "true|提交成功|false";
        // A result is text, a number its decimal text: a boolean is a spoiled answer, as one that
        // does not parse.
        QTest::newRow("booleans sent as booleans") << R"({"result":true,"autoaudit":true})" << reportUnparseable << QString();
        // The number 1 becomes the text "1", and the two missing fields read as empty, which
        // leaves "1||".
        QTest::newRow("a number for the result") << R"({"result":1})" << reportRead << "1||";
        // A null reads the same as a missing field: empty text, not a failure.
        QTest::newRow("null message") << R"({"result":"success","message":null})" << reportRead << "success||";
        // No field is required, so an object without any still reads, as three empty texts and
        // their two bars.
        QTest::newRow("an empty object") << R"({})" << reportRead << "||";
        addUnusableRows(R"([{"result":"true"}])");
    }

    void postAnswer()
    {
        check<PostAnswerReply>([](const PostAnswerReply &answer) { return QStringList{answer.result, answer.message, answer.autoaudit}.join('|'); });
    }

    // classid:classname per category, joined by "|"
    void submitClasses_data()
    {
        columns();
        // The ids go 2, then 1, so sorting them would fail the row.
        QTest::newRow("categories in reply order") << R"([{"classid":"2","classname":"违法采矿"},{"classid":"1","classname":"违法占地"}])"
                                                   << reportRead << "2:违法采矿|1:违法占地";
        QTest::newRow("an id sent as a number") << R"([{"classid":36,"classname":"其他"}])" << reportRead << "36:其他";
        // The text, the null and the number are dropped one by one; the reply as a whole still
        // reads, with its single object.
        QTest::newRow("an entry that is no object is left out") << R"([{"classid":"1","classname":"甲"},"乙",null,3])" << reportRead
                                                                << "1:甲";
        // Only the kind of the entry decides whether it stays: an object without an id is kept and
        // shows nothing before the colon.
        QTest::newRow("a category without an id") << R"([{"classname":"无号"}])" << reportRead << ":无号";
        // An empty array is a good reply with no categories, unlike an empty body, which is
        // unparseable.
        QTest::newRow("no categories") << "[]" << reportRead << "";
        addUnusableRows(R"({"classid":"1"})");
    }

    void submitClasses()
    {
        // The entries are plain maps, so the fields are fetched by key as text; that is how the
        // numeric id 36 compares equal to "36".
        check<SubmitClassReply>([](const SubmitClassReply &reply) {
            QStringList read;
            for (const QVariantMap &category : reply.classes)
                read.append(platform::Values::textOf(category, "classid") + ':' + platform::Values::textOf(category, "classname"));
            return read.join('|');
        });
    }

    // title|content
    void submitDetail_data()
    {
        columns();
        // The time is part of the reply but not of the compared line, so this row only shows that
        // it does no harm.
        QTest::newRow("a detail") << R"({"title":"河道采砂","content":"夜间作业","time":1418400000000})" << reportRead << "河道采砂|夜间作业";
        QTest::newRow("null content") << R"({"title":"河道采砂","content":null})" << reportRead << "河道采砂|";
        // Both fields read as empty, and only the bar between them is left.
        QTest::newRow("an empty detail") << R"({})" << reportRead << "|";
        addUnusableRows(R"([{"title":"河道采砂"}])");
    }

    void submitDetail()
    {
        check<SubmitDetailReply>([](const SubmitDetailReply &reply) {
            return platform::Values::textOf(reply.detail, "title") + '|' + platform::Values::textOf(reply.detail, "content");
        });
    }

    // entries or none, then id:title per report, joined by ","
    void submitList_data()
    {
        columns();
        // Ids fall from 5016 to 5015 as sent, so the row also fixes the order.
        QTest::newRow("reports in reply order")
            << R"({"infolist":[{"id":"5016","title":"河道采砂"},{"id":"5015","title":"山体裂缝"}]})" << reportRead
            << "entries|5016:河道采砂,5015:山体裂缝";
        QTest::newRow("ids sent as numbers and as text") << R"({"infolist":[{"id":5016,"title":"甲"},{"id":"5015","title":"乙"}]})"
                                                         << reportRead << "entries|5016:甲,5015:乙";
        // A null list still counts as having entries, because the object itself has a member;
        // there are just no reports after the bar.
        QTest::newRow("a null where the list should be") << R"({"infolist":null})" << reportRead << "entries|";
        // The flag does not depend on the list: any other member, here the total, is enough for
        // "entries".
        QTest::newRow("no list, other entries") << R"({"total":"0"})" << reportRead << "entries|";
        QTest::newRow("an empty list") << R"({"infolist":[]})" << reportRead << "entries|";
        // The one readable reply in this table that gives "none": the object has no members at
        // all.
        QTest::newRow("an empty object: no entries") << R"({})" << reportRead << "none|";
        QTest::newRow("an entry that is no object is left out") << R"({"infolist":[{"id":"1","title":"甲"},"乙",null,3]})"
                                                                << reportRead << "entries|1:甲";
        QTest::newRow("a report without an id") << R"({"infolist":[{"title":"无号"}]})" << reportRead << "entries|:无号";
        addUnusableRows(R"([{"id":"5016"}])");
    }

    void submitList()
    {
        // The flag is printed apart from the reports, since "entries|" and "none|" both come with
        // an empty list and would otherwise look alike.
        check<SubmitListReply>([](const SubmitListReply &reply) {
            QStringList reports;
            for (const QVariantMap &report : reply.reports)
                reports.append(platform::Values::textOf(report, "id") + ':' + platform::Values::textOf(report, "title"));
            return QString(reply.hasEntries ? "entries|" : "none|") + reports.join(',');
        });
    }

    // orderid:topid:titleName per opinion, joined by "|"; an absent field reads "<none>"
    void surveyComments_data()
    {
        columns();
        QTest::newRow("opinions in reply order")
            << R"({"info":[{"orderid":"1012","topid":"0","titleName":"加强"},{"orderid":"1011","topid":"0","titleName":"完善"}]})"
            << reportRead << "1012:0:加强|1011:0:完善";
        // Both numbers turn into text, so 1012 and "1012" give the same anchor.
        QTest::newRow("anchors sent as numbers") << R"({"info":[{"orderid":1012,"topid":2,"titleName":"甲"}]})" << reportRead
                                                 << "1012:2:甲";
        QTest::newRow("a null anchor stays absent") << R"({"info":[{"orderid":"1012","topid":null,"titleName":"甲"}]})" << reportRead
                                                    << "1012:<none>:甲";
        QTest::newRow("an opinion without an id") << R"({"info":[{"titleName":"无号"}]})" << reportRead << "<none>:<none>:无号";
        // The bare text is dropped, while the object without ids is kept with both of them absent.
        QTest::newRow("an item that is no object is left out") << R"({"info":["甲",{"titleName":"乙"}]})" << reportRead
                                                              << "<none>:<none>:乙";
        QTest::newRow("an opinion with an escape is left out") << "{\"info\":[{\"titleName\":\"\\u001b[31m甲\"},{\"titleName\":\"乙\\n丙\"}]}"
                                                               << reportRead << "<none>:<none>:乙\n丙";
        QTest::newRow("no opinions") << R"({"info":[]})" << reportRead << "";
        // Stricter than the report list: here a null or missing list makes the whole reply
        // unparseable.
        QTest::newRow("a null where the list should be") << R"({"info":null})" << reportUnparseable << QString();
        QTest::newRow("no list") << R"({"total":13})" << reportUnparseable << QString();
        addUnusableRows(R"([{"titleName":"甲"}])");
    }

    void surveyComments()
    {
        check<SurveyCommentsReply>([](const SurveyCommentsReply &reply) {
            QStringList read;
            for (const CommentEntity &comment : reply.comments) {
                const QString none = QStringLiteral("<none>");
                read.append(QStringList{comment.orderid.value_or(none), comment.topid.value_or(none), comment.titleName.value_or(none)}.join(':'));
            }
            return read.join('|');
        });
    }

    // entries?|context per comment, joined by "|"
    void surveyText_data()
    {
        columns();
        QTest::newRow("a text") << R"({"title":"征求意见","content":"<p>正文</p>"})" << reportRead << "征求意见|<p>正文</p>";
        // The number becomes "2014"; the content was sent empty, so nothing follows the bar.
        QTest::newRow("a title sent as a number") << R"({"title":2014,"content":""})" << reportRead << "2014|";
        // A list cannot be read as text, so the title spoils the whole reply instead of reading as
        // empty.
        QTest::newRow("a title sent as a list") << R"({"title":["征求意见"],"content":""})" << reportUnparseable << QString();
        QTest::newRow("null content") << R"({"title":"征求意见","content":null})" << reportRead << "征求意见|";
        addUnusableRows(R"(["征求意见"])");
    }

    // The line is the title, a bar and the content, with the markup in the content left as it was
    // sent.
    void surveyText()
    {
        check<SurveyTextReply>([](const SurveyTextReply &text) { return text.title + '|' + text.content; });
    }

    // id:name:total:type:answers per question, joined by "|"; an absent total reads "<none>"
    void onlineQuestions_data()
    {
        columns();
        // The last part is the number of answers, not their ids: two entries in the array give 2.
        QTest::newRow("a question with answers")
            << R"([{"titieId":"11","titieName":"哪一项","type":"1","total":"218","answerArray":[{"answerId":"1"},{"answerId":"2"}]}])"
            << reportRead << "11:哪一项:218:1:2";
        // Without an answer array the question still reads, with a count of 0.
        QTest::newRow("numbers sent as numbers") << R"([{"titieId":11,"titieName":"哪一项","type":2,"total":218}])" << reportRead
                                                 << "11:哪一项:218:2:0";
        // The total is optional and stays unset on null, so it does not look like a total of 0 or
        // an empty text.
        QTest::newRow("a null total stays absent") << R"([{"titieId":"12","titieName":"几项","type":"1","total":null}])" << reportRead
                                                   << "12:几项:<none>:1:0";
        QTest::newRow("a question without an id") << R"([{"titieName":"无号","type":"1"}])" << reportRead << ":无号:<none>:1:0";
        QTest::newRow("no questions") << "[]" << reportRead << "";
        addUnusableRows(R"({"titieId":"11"})");
    }

    void onlineQuestions()
    {
        // Only the size of the answer array goes into the line, so these rows say nothing about
        // what an answer holds.
        check<OnlineQuestionsReply>([](const OnlineQuestionsReply &reply) {
            QStringList read;
            for (const OnlineEntity &question : reply.questions)
                read.append(QStringList{question.titieId, question.titieName, question.total.value_or(QStringLiteral("<none>")), question.type,
                                        QString::number(question.answerArray.size())}
                                .join(':'));
            return read.join('|');
        });
    }
};

PORTAL_TEST(ReportRepliesTest)
#include "ReportRepliesTest.moc"
