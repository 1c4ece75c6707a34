/*
 * Checks how solicitations (SURVEY) and questionnaires (ONLINE) are stored, merged, ordered and
 * paged, and what their two services post and read back. Helpers at the top insert rows through
 * the DAOs, turn a page into comparable text, run plain SQL and build JSON replies, so several
 * tests can run the same steps on either table. The merge tests hand a reply string straight to
 * insertInfoTable; the request tests go through the harness's portal and wait for callbacks on the
 * event loop. The expected rows and counts rely on both tables starting empty for each data row.
 */
#include "DatabaseTest.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "RouteBehaviour.h"

#include "reports/OnlineDao.h"
#include "reports/OnlineServer.h"
#include "reports/SurveyDao.h"
#include "reports/SurveyRequests.h"
#include "reports/SurveyServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

const QString surveyDataWeatherPath = QStringLiteral("/app/interfaces/weather.do");

// A row of either table by id, order, pinning and time, the other fields filled from the id.
void surveyDataInsert(const QString &table, const QString &id, const QString &orderid, const QString &topid, const QString &time)
{
    // The two DAOs take their values by position and in different orders: SURVEY has the id first
    // and order, pinning and time last, ONLINE has order, pinning and time first and the id
    // fourth. Swapped values would still compile, as each is text.
    if (table == QLatin1String("SURVEY")) {
        // QVERIFY returns from the function it stands in, so a failed insert is recorded against
        // the running test but ends only this helper.
        QVERIFY(SurveyDao().doInsert({id, QStringLiteral("题") + id, QStringLiteral("s"), QStringLiteral("e"), QStringLiteral("1"),
                                      orderid, topid, time}));
    } else {
        QVERIFY(OnlineDao().doInsert(
            {orderid, topid, time, id, QStringLiteral("题") + id, QStringLiteral("s"), QStringLiteral("e"), QStringLiteral("1")}));
    }
}

// The ids of a page, each with its order, pinning and time as read: "id:order:top:time".
QStringList surveyDataPage(const QString &table, const QVariantMap &params, int pageSize = 20)
{
    QStringList rows;
    // An absent value becomes "<nil>", so it can be told from an empty string, which leaves
    // nothing between two colons.
    auto text = [](const std::optional<QString> &value) { return value.value_or(QStringLiteral("<nil>")); };
    if (table == QLatin1String("SURVEY")) {
        for (const SurveyListEntity &row : SurveyDao().findTitles(params, 1, pageSize))
            rows.append(QStringList{text(row.solicitationID), text(row.orderid), text(row.topid), text(row.time)}.join(QLatin1Char(':')));
    } else {
        for (const OnlineListEntity &row : OnlineDao().findTitles(params, 1, pageSize))
            rows.append(QStringList{text(row.surveyID), text(row.orderid), text(row.topid), text(row.time)}.join(QLatin1Char(':')));
    }
    return rows;
}

// Reads the first column of each row as text, for checks that must see the table itself and not
// what a DAO's page reading makes of it.
QStringList surveyDataColumn(const QString &sql)
{
    QStringList values;
    for (const BaseDAO::Row &row : SurveyDao().executeQuery(sql))
        values.append(row.value(0).toString());
    return values;
}

// Puts the items under "info", where insertInfoTable reads them. With errorCode set the items stay
// beside that key, so a merge that stored them in spite of it would show in the row counts.
QString surveyDataReply(const QJsonArray &info, bool errorCode = false)
{
    QJsonObject reply{{"key", "撤稿标识位"}, {"info", info}};
    if (errorCode)
        reply.insert("errorCode", "1");
    return QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

} // namespace

// SURVEY and ONLINE (their DAOs' orderings, anchors and merges) and the two services' requests,
// sample replies and page reads, against a real database and the sample portal.
class SurveyDataTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    // Four rows make the cases: a (order 3, time 200), b (5, 9), c (12, 11) and p (1, 1), p alone
    // being pinned.
    void pagesFollowTheOrderingAndAnchor_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QStringList>("ids");

        for (const QString &table : {QStringLiteral("SURVEY"), QStringLiteral("ONLINE")}) {
            auto row = [&table](const char *name) -> QTestData & { return QTest::newRow(qPrintable(table + QLatin1Char(' ') + QLatin1String(name))) << table; };
            // Pinned first; by order: 12 before 5 before 3 as numbers, not as text.
            row("order ordering") << QVariantMap{{"orderType", "1"}} << QStringList{"p", "c", "b", "a"};
            // Without an orderType the page goes by time: 200, 11, 9. Sorted as text, 9 would come
            // before 200.
            row("time ordering") << QVariantMap{} << QStringList{"p", "a", "c", "b"};
            row("order type 0 goes by time") << QVariantMap{{"orderType", "0"}} << QStringList{"p", "a", "c", "b"};
            row("blank anchor reads the first page") << QVariantMap{{"orderType", "1"}, {"max_id", "   "}} << QStringList{"p", "c", "b", "a"};
            // The anchor is exclusive: b has order 5 itself and is left out, which leaves a with 3
            // and p with 1. Compared as text, "12" is below "5" and c would join the page.
            row("order anchor 5 as a number") << QVariantMap{{"orderType", "1"}, {"max_id", "5"}} << QStringList{"p", "a"};
            row("order anchor 12") << QVariantMap{{"orderType", "1"}, {"max_id", "12"}} << QStringList{"p", "b", "a"};
            // 11 and 9 lie below 100 as numbers; as text both would lie above it and the page
            // would hold only p.
            row("time anchor 100") << QVariantMap{{"max_id", "100"}} << QStringList{"p", "c", "b"};
            row("time anchor 9") << QVariantMap{{"max_id", "9"}} << QStringList{"p"};
        }
    }

    void pagesFollowTheOrderingAndAnchor()
    {
        QFETCH(QString, table);
        QFETCH(QVariantMap, params);
        QFETCH(QStringList, ids);

        // The values sort differently as numbers and as text, and the insertion order matches none
        // of the expected pages, so a missing sort cannot pass.
        surveyDataInsert(table, QStringLiteral("a"), QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("200"));
        surveyDataInsert(table, QStringLiteral("b"), QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("9"));
        surveyDataInsert(table, QStringLiteral("c"), QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("11"));
        surveyDataInsert(table, QStringLiteral("p"), QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("1"));
        QStringList shown;
        for (const QString &row : surveyDataPage(table, params))
            shown.append(row.section(QLatin1Char(':'), 0, 0));
        QCOMPARE(shown, ids);
    }

    // Numbers read back as decimal text; text that is no number stays as it came.
    void readsGiveDecimalText_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("SURVEY") << QStringLiteral("SURVEY");
        QTest::newRow("ONLINE") << QStringLiteral("ONLINE");
    }

    void readsGiveDecimalText()
    {
        QFETCH(QString, table);
        // 1418000000000 is beyond 32 bits, so a time read back through a 32-bit integer would not
        // survive.
        surveyDataInsert(table, QStringLiteral("n"), QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("1418000000000"));
        surveyDataInsert(table, QStringLiteral("t"), QStringLiteral("排序ID"), QStringLiteral("置顶ID"), QStringLiteral("信息的时间"));
        // t comes first although it went in second: its text pinning ranks above n's 3.
        QCOMPARE(surveyDataPage(table, {{"orderType", "1"}}),
                 (QStringList{"t:排序ID:置顶ID:信息的时间", "n:12:3:1418000000000"}));
        QCOMPARE(surveyDataPage(table, {}, 1).size(), 1);
    }

    // An id twice in a reply is one row holding the later non-blank values; an id with a quote
    // is bound like any other.
    void mergesKeepOneRowPerId_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("SURVEY") << QStringLiteral("SURVEY");
        QTest::newRow("ONLINE") << QStringLiteral("ONLINE");
    }

    void mergesKeepOneRowPerId()
    {
        QFETCH(QString, table);
        const bool survey = table == QLatin1String("SURVEY");
        const QString idKey = survey ? QStringLiteral("solicitationID") : QStringLiteral("surveyID");
        // The second item for 7 has a blank order, so the row keeps 1 while title and time move to
        // 新题 and 6. The second for O'7 has no order or time at all, and the row keeps 2 and 1.
        const QJsonArray info{
            QJsonObject{{idKey, "7"}, {"titleStr", "旧题"}, {"orderid", "1"}, {"topid", "0"}, {"time", "5"}},
            QJsonObject{{idKey, "7"}, {"titleStr", "新题"}, {"orderid", ""}, {"topid", "  "}, {"time", "6"}},
            QJsonObject{{idKey, "O'7"}, {"titleStr", "引号"}, {"orderid", "2"}, {"topid", "0"}, {"time", "1"}},
            QJsonObject{{idKey, "O'7"}, {"titleStr", "引号二"}},
        };
        const CacheMerge::Outcome outcome =
            survey ? SurveyServer::insertInfoTable(surveyDataReply(info)) : OnlineServer::insertInfoTable(surveyDataReply(info));
        QCOMPARE(outcome, CacheMerge::Outcome::Stored);

        // The column as the SQL spells it, which for SURVEY differs from the reply's key. SQLite
        // ignores case in column names, so titlestr in the query serves both tables.
        const QString id = survey ? QStringLiteral("solicitationid") : QStringLiteral("surveyID");
        QCOMPARE(surveyDataColumn(QStringLiteral("SELECT %1 || ':' || titlestr || ':' || orderid || ':' || time FROM %2 ORDER BY rowid")
                                      .arg(id, table)),
                 (QStringList{"7:新题:1:6", "O'7:引号二:2:1"}));
        // checksame answers true for an id the table does not hold. O'7 stored and O'8 not stored
        // together show that the quote neither breaks the query nor makes it match another id.
        const auto isNew = [survey](const QString &id) { return survey ? SurveyDao().checksame(id) : OnlineDao().checksame(id); };
        QVERIFY(!isNew(QStringLiteral("O'7")));
        QVERIFY(isNew(QStringLiteral("O'8")));
    }

    // The service's merge: a null time is "0" in SURVEY and empty in ONLINE, a missing one
    // stays absent in SURVEY; a reply holding "errorCode" or broken JSON stores nothing.
    void mergesTellEmptinessApart()
    {
        // Each item carries both id keys, so one reply serves both services. Item 1 has explicit
        // nulls, item 2 leaves the keys out.
        const QJsonArray info{QJsonObject{{"solicitationID", "1"}, {"surveyID", "1"}, {"time", QJsonValue::Null}, {"titleStr", QJsonValue::Null}},
                              QJsonObject{{"solicitationID", "2"}, {"surveyID", "2"}}};
        QCOMPARE(SurveyServer::insertInfoTable(surveyDataReply(info)), CacheMerge::Outcome::Stored);
        QCOMPARE(OnlineServer::insertInfoTable(surveyDataReply(info)), CacheMerge::Outcome::Stored);
        // In SQLite || yields NULL as soon as one part is NULL, so ifnull puts a visible word
        // there. "1:0:NULL" reads as id 1, time stored as "0", title NULL.
        QCOMPARE(surveyDataColumn(QStringLiteral("SELECT solicitationid || ':' || ifnull(time, 'NULL') || ':' || ifnull(titlestr, 'NULL') "
                                                 "FROM SURVEY ORDER BY rowid")),
                 (QStringList{"1:0:NULL", "2:NULL:NULL"}));
        QCOMPARE(surveyDataColumn(QStringLiteral("SELECT surveyID || ':' || ifnull(time, 'NULL') || ':' || ifnull(titleStr, 'NULL') "
                                                 "FROM ONLINE ORDER BY rowid")),
                 (QStringList{"1::", "2::"}));

        const QJsonArray more{QJsonObject{{"solicitationID", "9"}, {"surveyID", "9"}}};
        // The second reply is cut off inside its array. Both name id 9, which neither table holds
        // yet, so storing it would raise a count from 2 to 3.
        const QList<QPair<QString, CacheMerge::Outcome>> unusable{
            {surveyDataReply(more, true), CacheMerge::Outcome::ErrorCodeReply},
            {QStringLiteral("{\"info\":[{\"surveyID\":\"9\""), CacheMerge::Outcome::UnparseableReply}};
        for (const auto &[reply, outcome] : unusable) {
            QCOMPARE(SurveyServer::insertInfoTable(reply), outcome);
            QCOMPARE(OnlineServer::insertInfoTable(reply), outcome);
        }
        QCOMPARE(surveyDataColumn(QStringLiteral("SELECT COUNT(*) FROM SURVEY")), QStringList{"2"});
        QCOMPARE(surveyDataColumn(QStringLiteral("SELECT COUNT(*) FROM ONLINE")), QStringList{"2"});
    }

    // Two list requests leave the sample's 12 solicitations and 2 questionnaires, posting the
    // common parameters and the list fields to weather.do.
    void listRequestsMergeTheSamples()
    {
        // The second round brings the same ids again; counts that stay at one sample's worth show
        // the merge updating rows instead of adding them.
        for (int round = 0; round < 2; ++round) {
            int done = 0;
            // Declared after done, owner is destroyed before it at the end of each round, so what
            // hangs on owner goes before the counter the callbacks write to.
            QObject owner;
            // "uuid" is handed in on purpose: the posted fields are checked below for a value
            // other than "mine", so a caller cannot replace the service's own.
            SurveyServer(&owner).requestSurveyList({{"page", "10"}, {"topId", "置顶ID"}, {"uuid", "mine"}}, [&done](CacheMerge::Outcome) { ++done; }, {});
            OnlineServer(&owner).requestOnlineList({{"page", "10"}}, [&done](CacheMerge::Outcome) { ++done; }, {});
            QTRY_COMPARE(done, 2);
        }
        // The sample's 18 items share 12 ids, so the total and the distinct count agree only if
        // repeated ids were merged.
        QCOMPARE(surveyDataColumn(QStringLiteral("SELECT COUNT(*) FROM SURVEY")), QStringList{"12"});
        QCOMPARE(surveyDataColumn(QStringLiteral("SELECT COUNT(DISTINCT solicitationid) FROM SURVEY")), QStringList{"12"});
        QCOMPARE(surveyDataColumn(QStringLiteral("SELECT surveyID || ':' || surveyState FROM ONLINE ORDER BY rowid")),
                 (QStringList{"1001011:1", "1001012:2"}));
        // A round's two requests go side by side and may reach the portal in either order: the
        // solicitations' carries the pinning given, the questionnaires' none.
        const QList<PostedRequest> posted = m_harness->portal().posted(surveyDataWeatherPath);
        QCOMPARE(posted.size(), 4);
        QStringList topIds;
        for (const PostedRequest &request : posted) {
            // The names are compared as an ordered list: four common parameters first, then the
            // list's own, which are posted even where the caller gave no value.
            QCOMPARE(request.fieldNames(), (QStringList{"uuid", "siteid", "clienttype", "version", "orderType", "topId", "orderId", "flag",
                                                        "type", "page"}));
            QCOMPARE(request.field("page"), QStringLiteral("10"));
            QVERIFY(request.field("uuid") != QLatin1String("mine"));
            topIds.append(request.field("topId"));
        }
        // Sorting takes the order of arrival out of the comparison; the empty strings come first.
        topIds.sort();
        QCOMPARE(topIds, (QStringList{"", "", "置顶ID", "置顶ID"}));
    }

    // The other requests answer with their samples, whatever they ask.
    void requestsAnswerWithTheSamples_data()
    {
        // "request" picks the call in the test below, "fields" lists what is posted after the
        // common parameters, and "expected" is a piece of the sample that must turn up in the text
        // gathered from the reply.
        QTest::addColumn<QString>("request");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("expected");
        QTest::newRow("article") << "article" << QStringList{"solicitationId"} << "内地居民与港澳台居民离婚登记";
        QTest::newRow("opinions") << "opinions" << QStringList{"orderType", "topId", "orderId", "flag", "type", "page"} << "加强旅游基础设施建设";
        QTest::newRow("opinion") << "opinion" << QStringList{"email", "personName", "content", "solicitationId"} << "提交成功";
        QTest::newRow("questions") << "questions" << QStringList{"surveyId"} << "您对2014年澜湖新春节庆活动中的 哪一项最感兴趣？";
        QTest::newRow("answers") << "answers" << QStringList{"result"} << "提交成功";
        QTest::newRow("results") << "results" << QStringList{"orderType", "topId", "orderId", "flag", "type", "page"} << "218";
    }

    void requestsAnswerWithTheSamples()
    {
        QFETCH(QString, request);
        QFETCH(QStringList, fields);
        QFETCH(QString, expected);
        // Each callback turns its own reply type into this one string, so a single wait at the end
        // serves all six requests.
        QString reply;
        auto opinions = [&reply](const SurveyCommentsReply &read) {
            for (const CommentEntity &opinion : read.comments)
                reply += opinion.titleName.value_or(QString());
        };
        auto answered = [&reply](const PostAnswerReply &answer) { reply = answer.result + QLatin1Char('|') + answer.message; };
        // Every text of the questions, their totals and their answers' fields.
        auto questions = [&reply](const OnlineQuestionsReply &read) {
            // The answers are maps whose keys are not looked at: each value goes in as text, so
            // the check holds whichever field carries the expected wording or count.
            QStringList texts;
            for (const OnlineEntity &question : read.questions) {
                texts << question.titieId << question.titieName << question.total.value_or(QString()) << question.type;
                for (const QVariant &answer : question.answerArray) {
                    for (const QVariant &value : answer.toMap())
                        texts << value.toString();
                }
            }
            reply = texts.join(QLatin1Char('|'));
        };
        QObject owner;
        // The calls pass no parameters and no failure step, so a failed exchange shows as the wait
        // below running out. The last branch takes "results" and any name not listed above it.
        if (request == QLatin1String("article"))
            SurveyServer(&owner).requestSurveyArticle({}, [&reply](const SurveyTextReply &text) { reply = text.title + text.content; }, {});
        else if (request == QLatin1String("opinions"))
            SurveyServer(&owner).requestCommentList({}, opinions, {});
        else if (request == QLatin1String("opinion"))
            SurveyServer(&owner).requestSubmit({}, answered, {});
        else if (request == QLatin1String("questions"))
            OnlineServer(&owner).requestOnlineHTML({}, questions, {});
        else if (request == QLatin1String("answers"))
            OnlineServer(&owner).requestOnlineSubmit({}, answered, {});
        else
            OnlineServer(&owner).requestOnlineArticle({}, questions, {});
        QTRY_VERIFY(reply.contains(expected));
        // value(0) gives a default-made request when nothing was posted, so the comparison fails
        // instead of reading past the end of the list.
        QCOMPARE(m_harness->portal().posted(surveyDataWeatherPath).value(0).fieldNames(),
                 QStringList({"uuid", "siteid", "clienttype", "version"}) + fields);
    }

    // The sample counts: 18 solicitations of 12 ids, a text of 1,269 characters, 13 opinions.
    void samplesHaveTheirShapes()
    {
        // The samples are parsed directly, without portal or database, so a changed sample can be
        // told from a changed merge.
        const QVariantMap list = QJsonDocument::fromJson(SurveyRequests::sampleReply(QStringLiteral("surveyList")).toUtf8()).toVariant().toMap();
        QCOMPARE(list.value("info").toList().size(), 18);
        QCOMPARE(list.value("info").toList().first().toMap().value("titleStr").toString().size(), 37);
        const QVariantMap article =
            QJsonDocument::fromJson(SurveyRequests::sampleReply(QStringLiteral("surveyArticle")).toUtf8()).toVariant().toMap();
        QCOMPARE(article.value("content").toString().size(), 1269);
        QList<int> lengths;
        const QVariantMap opinions =
            QJsonDocument::fromJson(SurveyRequests::sampleReply(QStringLiteral("surveyComments")).toUtf8()).toVariant().toMap();
        for (const QVariant &opinion : opinions.value("info").toList())
            lengths.append(int(opinion.toMap().value("titleName").toString().size()));
        // Lengths in reply order. SurveyListsTest picks its opinion rows by these: row 0 has 80
        // characters, row 2 has 10, row 10 has 50.
        QCOMPARE(lengths, (QList<int>{80, 70, 10, 40, 30, 40, 40, 40, 40, 20, 50, 40, 50}));
    }

    // A failed exchange calls the failure step once, never success, and merges nothing.
    void failuresMergeNothing_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::newRow("drop") << "drop";
        QTest::newRow("http500") << "http500";
    }

    void failuresMergeNothing()
    {
        QFETCH(QString, behaviour);
        // Set before the requests are made; both go to this path, so both fail.
        m_harness->portal().setBehaviour(surveyDataWeatherPath, RouteBehaviour::fromName(behaviour));
        int succeeded = 0;
        int failed = 0;
        QObject owner;
        SurveyServer(&owner).requestSurveyList({}, [&succeeded](CacheMerge::Outcome) { ++succeeded; }, [&failed](const Failure &) { ++failed; });
        OnlineServer(&owner).requestOnlineList({}, [&succeeded](CacheMerge::Outcome) { ++succeeded; }, [&failed](const Failure &) { ++failed; });
        QTRY_COMPARE(failed, 2);
        QCOMPARE(succeeded, 0);
        // One query adds up both tables, so a single merged item in either makes the sum differ
        // from 0.
        QCOMPARE(surveyDataColumn(QStringLiteral("SELECT (SELECT COUNT(*) FROM SURVEY) + (SELECT COUNT(*) FROM ONLINE)")), QStringList{"0"});
    }

    // "page" is the page size: 20 without one or when blank, none for "0" or text that is no
    // number.
    void pageSizesComeFromPage_data()
    {
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<int>("rows");
        QTest::newRow("absent") << QVariantMap{} << 20;
        QTest::newRow("10") << QVariantMap{{"page", "10"}} << 10;
        QTest::newRow("0") << QVariantMap{{"page", "0"}} << 0;
        QTest::newRow("abc") << QVariantMap{{"page", "abc"}} << 0;
        QTest::newRow("blank") << QVariantMap{{"page", "   "}} << 20;
    }

    void pageSizesComeFromPage()
    {
        QFETCH(QVariantMap, params);
        QFETCH(int, rows);
        // 25 rows are more than the default of 20, so a result of 20 comes from the page size and
        // not from running out of rows.
        for (int index = 0; index < 25; ++index) {
            const QString n = QString::number(index);
            surveyDataInsert(QStringLiteral("SURVEY"), n, n, QStringLiteral("0"), n);
            surveyDataInsert(QStringLiteral("ONLINE"), n, n, QStringLiteral("0"), n);
        }
        QCOMPARE(SurveyServer::findInfoList(params).size(), rows);
        QCOMPARE(OnlineServer::findInfoList(params).size(), rows);
    }
};

// The Q_OBJECT class is defined in a .cpp, so the moc output is included after it; without that
// the class's meta-object would be undefined and the linking would fail.
PORTAL_TEST(SurveyDataTest)
#include "SurveyDataTest.moc"
