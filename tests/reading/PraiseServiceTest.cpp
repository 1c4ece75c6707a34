/*
 * Sends praise and comment-count requests through PraiseService and checks what is posted and
 * which callback answers. Operation picks the request, start() turns a typed reply or a failure
 * into one short text, and send() waits for it, so the data tables can state each expected result
 * as a string. The two tests about a missing failure step and a destroyed owner start their first
 * request directly. They then use a later send() as a marker: once that is answered, the first
 * request's time has passed as well.
 */
#include "HarnessTest.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "reading/PraiseService.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <optional>

// Praise (goodadd.do) and the comment count (infocount.do) against the sample portal.
class PraiseServiceTest : public HarnessTest
{
    Q_OBJECT

private slots:
    void postsTheCommonFieldsThenItsOwn_data()
    {
        // Operations travel through the tables as int and are cast back in the test.
        QTest::addColumn<int>("operation");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QStringList>("values"); // titleid, type, resourceid as posted
        QTest::addColumn<QString>("answer"); // the typed reply, or the reason there is none
        // "ctype" is passed in but is not among the posted fields the test expects, so the service
        // has to leave it out.
        const QVariantMap praise{{QStringLiteral("titleid"), QStringLiteral("880001")},
                                 {QStringLiteral("type"), QStringLiteral("3")},
                                 {QStringLiteral("resourceid"), QStringLiteral("101")},
                                 {QStringLiteral("ctype"), QStringLiteral("1")}};
        QTest::newRow("praise of a comment") << int(Praise) << praise << QStringList{"880001", "3", "101"} << "praised";
        // The same praise without its resourceid and of another type. The field must still be
        // posted, with an empty value.
        QVariantMap demo = praise;
        demo.remove(QStringLiteral("resourceid"));
        demo.insert(QStringLiteral("type"), QStringLiteral("1"));
        QTest::newRow("praise without resourceid: sent empty") << int(Praise) << demo << QStringList{"880001", "1", ""} << "praised";
        QTest::newRow("praise of nothing: all empty, turned down") << int(Praise) << QVariantMap() << QStringList{"", "", ""}
                                                                   << "not praised";
        const QVariantMap count{{QStringLiteral("titleid"), QStringLiteral("101001")},
                                {QStringLiteral("type"), QStringLiteral("1")},
                                {QStringLiteral("resourceid"), QStringLiteral("101")}};
        QTest::newRow("comment count") << int(Count) << count << QStringList{"101001", "1", "101"} << "count 26";
        // With nothing given, the count comes back as a failure, while the praise above gets a
        // proper reply that says "not praised".
        QTest::newRow("comment count of nothing: all empty, refused") << int(Count) << QVariantMap() << QStringList{"", "", ""}
                                                                      << Failure::name(Failure::Reason::ErrorCode);
    }

    void postsTheCommonFieldsThenItsOwn()
    {
        QFETCH(int, operation);
        QFETCH(QVariantMap, params);
        QFETCH(QStringList, values);
        QFETCH(QString, answer);
        const Outcome outcome = send(Operation(operation), params);
        // send() returns zero steps for a timeout as well as for a repeated callback, so this one
        // check covers both.
        QCOMPARE(outcome.steps, 1);

        const QList<PostedRequest> requests = m_harness->portal().posted(pathOf(Operation(operation)));
        QCOMPARE(requests.size(), 1);
        const PostedRequest &posted = requests.first();
        // Checks names and order together; the field list is the same for both operations and
        // stays complete when parameters are missing.
        QCOMPARE(posted.fieldNames(), (QStringList{"uuid", "siteid", "clienttype", "version", "titleid", "type", "resourceid"}));
        // The uuid is not a fixed value here, so it is just required to be there.
        QVERIFY(!posted.field(QStringLiteral("uuid")).isEmpty());
        QCOMPARE((QStringList{posted.field(QStringLiteral("siteid")), posted.field(QStringLiteral("clienttype")),
                              posted.field(QStringLiteral("version"))}),
                 (QStringList{"1", "2", "1.0"}));
        QCOMPARE((QStringList{posted.field(QStringLiteral("titleid")), posted.field(QStringLiteral("type")),
                              posted.field(QStringLiteral("resourceid"))}),
                 values);
        QCOMPARE(outcome.answer, answer);
    }

    // The portal tells praises apart by id and type together: the second "880002" of type "3" is
    // turned down, while "880002" of type "1" goes through.
    void oneDeviceMayPraiseAThingOnce()
    {
        const QVariantMap comment{{QStringLiteral("titleid"), QStringLiteral("880002")}, {QStringLiteral("type"), QStringLiteral("3")}};
        QCOMPARE(send(Praise, comment).answer, QStringLiteral("praised"));
        QCOMPARE(send(Praise, comment).answer, QStringLiteral("not praised"));

        // The same id of another kind is another thing.
        QVariantMap article = comment;
        article.insert(QStringLiteral("type"), QStringLiteral("1"));
        QCOMPARE(send(Praise, article).answer, QStringLiteral("praised"));
        QCOMPARE(send(Praise, {}).answer, QStringLiteral("not praised"));
    }

    void everyAnswerIsTyped_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<QString>("answer");
        // Four rows come from this loop, two for each operation. A reply with an errorCode and a
        // body that is not JSON must give different reasons.
        for (const Operation operation : {Praise, Count}) {
            const QByteArray name = operation == Praise ? "praise, " : "count, ";
            QTest::newRow(name + "an errorCode reply") << int(operation) << "errorCode" << Failure::name(Failure::Reason::ErrorCode);
            QTest::newRow(name + "broken JSON") << int(operation) << "brokenJson" << Failure::name(Failure::Reason::Unparseable);
        }
        QTest::newRow("praise, late but in time") << int(Praise) << "late" << "praised";
        QTest::newRow("count, late but in time") << int(Count) << "late" << "count 26";
    }

    void everyAnswerIsTyped()
    {
        QFETCH(int, operation);
        QFETCH(QString, behaviour);
        QFETCH(QString, answer);
        // The 300 ms delay keeps the late rows far inside the 15 seconds after which a request
        // times out.
        m_harness->portal().setBehaviour(pathOf(Operation(operation)), RouteBehaviour::fromName(behaviour, 300));
        const Outcome outcome = send(Operation(operation), someParams());
        QCOMPARE(outcome.steps, 1);
        QCOMPARE(outcome.answer, answer);
    }

    void aFailureSaysWhy_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("reason");
        // The delay of 16 s lies past the 15 s limit, and the limit lies below the 20 s that
        // send() waits, so the timeout is reported before the test gives up.
        QTest::newRow("praise, no answer within 15 s") << int(Praise) << "late" << 16000 << int(Failure::Reason::TimedOut);
        QTest::newRow("praise, dropped connection") << int(Praise) << "drop" << 0 << int(Failure::Reason::Transport);
        QTest::newRow("praise, server error page") << int(Praise) << "http500" << 0 << int(Failure::Reason::ServerError);
        QTest::newRow("count, dropped connection") << int(Count) << "drop" << 0 << int(Failure::Reason::Transport);
        QTest::newRow("count, server error page") << int(Count) << "http500" << 0 << int(Failure::Reason::ServerError);
        // An empty body gives the same reason as broken JSON, but in this table the "error=" log
        // line is required too.
        QTest::newRow("praise, empty answer") << int(Praise) << "empty" << 0 << int(Failure::Reason::Unparseable);
        QTest::newRow("count, empty answer") << int(Count) << "empty" << 0 << int(Failure::Reason::Unparseable);
    }

    void aFailureSaysWhy()
    {
        QFETCH(int, operation);
        QFETCH(QString, behaviour);
        QFETCH(int, delayMs);
        QFETCH(int, reason);
        m_harness->portal().setBehaviour(pathOf(Operation(operation)), RouteBehaviour::fromName(behaviour, delayMs));
        // Has to be announced before the request goes out; the row fails if no such line is
        // logged.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^error=.+")));
        const Outcome outcome = send(Operation(operation), someParams());
        QCOMPARE(outcome.steps, 1);
        QCOMPARE(outcome.answer, Failure::name(Failure::Reason(reason)));
    }

    void theFailureStepMayBeLeftOut()
    {
        m_harness->portal().setBehaviour(pathOf(Praise), RouteBehaviour::fromName(QStringLiteral("drop")));
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^error=.+")));
        int replies = 0;
        // Lives until the end of the test, so the request cannot end early through its owner.
        QObject owner;
        // The service is a temporary that is gone after this statement while the request goes on.
        // The empty last argument is the failure step left out, which the service must not try to
        // call.
        PraiseService(&owner).requestPraise(someParams(), [&](const PraiseReply &) { ++replies; }, {});
        QTRY_COMPARE(m_harness->portal().posted(pathOf(Praise)).size(), 1);
        // A count asked after it is answered after it.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^error=.+")));
        m_harness->portal().setBehaviour(pathOf(Count), RouteBehaviour::fromName(QStringLiteral("drop")));
        QCOMPARE(send(Count, someParams()).steps, 1);
        // The connection was dropped, so the success callback must not have run in place of the
        // missing failure step.
        QCOMPARE(replies, 0);
    }

    void requestsGoWithTheirOwner()
    {
        m_harness->portal().setBehaviour(pathOf(Praise), RouteBehaviour::fromName(QStringLiteral("late"), 200));
        auto owner = std::make_unique<QObject>();
        int steps = 0;
        // Both callbacks raise the same counter, so a success and a failure would be noticed
        // alike.
        PraiseService(owner.get()).requestPraise(someParams(), [&](const PraiseReply &) { ++steps; }, [&](const Failure &) { ++steps; });
        // Makes sure that the request is under way before its owner goes; the 200 ms delay leaves
        // room to destroy the owner before the answer.
        QTRY_COMPARE(m_harness->portal().posted(pathOf(Praise)).size(), 1);
        owner.reset();
        // A praise sent after it, as late, is answered after it.
        QCOMPARE(send(Praise, someParams()).steps, 1);
        // Neither callback may run once the owner is destroyed, not even the one for failures.
        QCOMPARE(steps, 0);
    }

private:
    enum Operation { Praise, Count };

    struct Outcome
    {
        // How many callbacks have run; a request that behaves well ends with exactly one.
        int steps = 0;
        // "praised", "not praised", "count N", or the failure's reason.
        QString answer;
    };

    static QString pathOf(Operation operation)
    {
        return operation == Praise ? QStringLiteral("/app/interfaces/goodadd.do") : QStringLiteral("/app/interfaces/infocount.do");
    }

    // The same values as in the "comment count" row, which is why a count sent with them is
    // expected to answer "count 26".
    static QVariantMap someParams()
    {
        return {{QStringLiteral("titleid"), QStringLiteral("101001")},
                {QStringLiteral("type"), QStringLiteral("1")},
                {QStringLiteral("resourceid"), QStringLiteral("101")}};
    }

    // Starts the request and returns at once. The callbacks share ownership of the outcome, so one
    // that runs after send() has given up still writes to live memory. With a null owner, no
    // object's destruction can end the request early.
    static void start(Operation operation, const QVariantMap &params, const std::shared_ptr<Outcome> &outcome)
    {
        // Shared by both operations, so a failure reads the same whichever request it came from.
        auto failed = [outcome](const Failure &failure) { ++outcome->steps, outcome->answer = Failure::name(failure.reason); };
        if (operation == Praise) {
            PraiseService(nullptr).requestPraise(
                params,
                [outcome](const PraiseReply &reply) {
                    ++outcome->steps, outcome->answer = reply.praised ? QStringLiteral("praised") : QStringLiteral("not praised");
                },
                failed);
        } else {
            PraiseService(nullptr).requestCommenNum(
                params,
                [outcome](const CommentCountReply &reply) {
                    // An absent number becomes "count <absent>", which cannot be mistaken for an
                    // empty one.
                    ++outcome->steps, outcome->answer = QStringLiteral("count ") + reply.commentnum.value_or(QStringLiteral("<absent>"));
                },
                failed);
        }
    }

    // Sends one request and waits for its step; exactly one runs.
    static Outcome send(Operation operation, const QVariantMap &params)
    {
        auto outcome = std::make_shared<Outcome>();
        start(operation, params, outcome);
        // The limit has to stay above the service's own 15 s timeout, or the timed-out row would
        // end here with zero steps.
        if (!Touch::waitFor([&] { return outcome->steps > 0; }, 20000))
            return {};
        // A short wait after the first step, so that an unwanted second callback is still counted.
        QTest::qWait(50);
        // More than one step is turned into an empty outcome, so the callers' comparisons fail for
        // it as they do for no answer.
        return outcome->steps == 1 ? *outcome : Outcome{};
    }
};

PORTAL_TEST(PraiseServiceTest)
#include "PraiseServiceTest.moc"
