/*
 * Checks what the comment list and comment post requests send to a sample portal and which
 * callback each kind of answer leads to. In the data-driven tests a bool column, list, picks the
 * path, the parameters and the request alike. Requests mostly go through send(), which blocks
 * until a callback has run and reduces the result to a step count and a short text that the tests
 * compare. The last two tests send nothing and feed JSON text or a map straight to the code that
 * reads comments.
 */
#include "HarnessTest.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "reading/ArticleCommentEntity.h"
#include "reading/ArticleCommentList.h"
#include "reading/ArticleCommentService.h"
#include "reading/CommentListReply.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <optional>

namespace {

const QString commentListPath = QStringLiteral("/app/interfaces/commentlist.do");
const QString commentAddPath = QStringLiteral("/app/interfaces/commentadd.do");
// These names are expected at the front of both bodies, in this order.
const QStringList commonFields{"uuid", "siteid", "clienttype", "version"};

} // namespace

// The comment list and comment post requests against the sample portal, and the comment record
// read from the list reply.
class ArticleCommentServiceTest : public HarnessTest
{
    Q_OBJECT

private slots:
    void postsTheCommonFieldsThenItsOwnInOrder_data()
    {
        QTest::addColumn<bool>("list");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QStringList>("values"); // the own fields' values, in body order

        // QVariantMap sorts its keys, so the body order the test expects cannot come from the map
        // and has to be set by the service.
        const QVariantMap page{{"commentid", "101001026"}, {"titleid", "101001"}, {"ctype", "1"},
                               {"page", "20"},             {"type", "1"},        {"resourceid", "101"}};
        QTest::newRow("list: a further page, no resourceid posted")
            << true << page << QStringList{"101001026", "101001", "1", "20", "1"};
        // commentid and type are missing from the map, yet both are expected in the body as empty
        // values, first and last.
        QTest::newRow("list as the report page asks: anchor and type sent empty")
            << true << QVariantMap{{"titleid", "7001"}, {"page", "10"}, {"ctype", "2"}} << QStringList{"", "7001", "2", "10", ""};

        const QVariantMap post{{"address", "青岚市"}, {"context", "支持！"}, {"resourceid", "101"},
                               {"ctype", "1"},        {"lgname", "u1001"},  {"titleid", "101001"}};
        QTest::newRow("post: address last") << false << post << QStringList{"支持！", "101", "101001", "1", "u1001", "青岚市"};
        // The two blanks in context have to arrive untrimmed.
        QTest::newRow("post as the report page sends it: no address, sent empty")
            << false << QVariantMap{{"context", "  "}, {"resourceid", "7"}, {"ctype", "2"}, {"lgname", ""}, {"titleid", "7001"}}
            << QStringList{"  ", "7", "7001", "2", "", ""};
        QTest::newRow("post of nothing: every field empty") << false << QVariantMap() << QStringList{"", "", "", "", "", ""};
    }

    void postsTheCommonFieldsThenItsOwnInOrder()
    {
        QFETCH(bool, list);
        QFETCH(QVariantMap, params);
        QFETCH(QStringList, values);
        const Outcome outcome = send(list, params);
        QCOMPARE(outcome.steps, 1);

        const QList<PostedRequest> requests = m_harness->portal().posted(list ? commentListPath : commentAddPath);
        // QCOMPARE leaves the test when it fails, so first() below is never called on an empty
        // list.
        QCOMPARE(requests.size(), 1);
        const PostedRequest &posted = requests.first();
        const QStringList own = list ? QStringList{"commentid", "titleid", "ctype", "page", "type"}
                                     : QStringList{"context", "resourceid", "titleid", "ctype", "lgname", "address"};
        // Each field once, "address" the last of a post.
        QCOMPARE(posted.fieldNames(), commonFields + own);
        // The value of uuid is not compared, only its presence and place above. The extra
        // parentheses keep the commas inside the braces from splitting the macro's arguments.
        QCOMPARE((QStringList{posted.field("siteid"), posted.field("clienttype"), posted.field("version")}), (QStringList{"1", "2", "1.0"}));
        QStringList sent;
        for (const QString &field : own)
            sent.append(posted.field(field));
        QCOMPARE(sent, values);
    }

    void everyAnswerIsTyped_data()
    {
        QTest::addColumn<bool>("list");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<QString>("answer"); // the typed reply, or the reason there is none
        QTest::newRow("list") << true << "" << "comments";
        QTest::newRow("list: an errorCode reply") << true << "errorCode" << Failure::name(Failure::Reason::ErrorCode);
        QTest::newRow("list: broken JSON") << true << "brokenJson" << Failure::name(Failure::Reason::Unparseable);
        QTest::newRow("post, late but in time") << false << "late" << "accepted, autoaudit false";
        QTest::newRow("post: an errorCode reply") << false << "errorCode" << Failure::name(Failure::Reason::ErrorCode);
    }

    void everyAnswerIsTyped()
    {
        QFETCH(bool, list);
        QFETCH(QString, behaviour);
        QFETCH(QString, answer);
        m_harness->portal().setBehaviour(list ? commentListPath : commentAddPath, RouteBehaviour::fromName(behaviour, 300));
        const Outcome outcome = send(list, list ? firstPage() : aPost());
        QCOMPARE(outcome.steps, 1);
        QCOMPARE(outcome.answer, answer);
    }

    void aFailureSaysWhy_data()
    {
        QTest::addColumn<bool>("list");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<int>("delayMs");
        // The reason travels as an int, which QTest can store without a metatype declaration, and
        // the test casts it back.
        QTest::addColumn<int>("reason");
        // The delay has to stay above the request's time limit, and that limit below the 15000 ms
        // send() waits; otherwise the row would see an answer, or no step at all, instead of
        // TimedOut.
        QTest::newRow("list: no answer within 7 s") << true << "late" << 8000 << int(Failure::Reason::TimedOut);
        QTest::newRow("list: dropped") << true << "drop" << 0 << int(Failure::Reason::Transport);
        QTest::newRow("post: server error page") << false << "http500" << 0 << int(Failure::Reason::ServerError);
        QTest::newRow("post: dropped") << false << "drop" << 0 << int(Failure::Reason::Transport);
        QTest::newRow("list: empty answer") << true << "empty" << 0 << int(Failure::Reason::Unparseable);
        QTest::newRow("post: empty answer") << false << "empty" << 0 << int(Failure::Reason::Unparseable);
    }

    void aFailureSaysWhy()
    {
        QFETCH(bool, list);
        QFETCH(QString, behaviour);
        QFETCH(int, delayMs);
        QFETCH(int, reason);
        m_harness->portal().setBehaviour(list ? commentListPath : commentAddPath, RouteBehaviour::fromName(behaviour, delayMs));
        // Registered before sending, because the message is logged while send() runs. QTest also
        // fails the test if no matching message comes, so each row proves that the failure is
        // logged.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^error=.+")));
        const Outcome outcome = send(list, list ? firstPage() : aPost());
        QCOMPARE(outcome.steps, 1);
        QCOMPARE(outcome.answer, Failure::name(Failure::Reason(reason)));
    }

    void requestsGoWithTheirOwner()
    {
        m_harness->portal().setBehaviour(commentAddPath, RouteBehaviour::fromName(QStringLiteral("late"), 200));
        auto owner = std::make_unique<QObject>();
        int steps = 0;
        // The service is a temporary that is gone after this statement, so the request's lifetime
        // hangs on owner alone. Both callbacks count into steps, so either one running would show.
        ArticleCommentService(owner.get()).requestArticleCommenSubmit(aPost(), [&](const CommentPostReply &) { ++steps; },
                                                                      [&](const Failure &) { ++steps; });
        // The post must have reached the portal before owner goes, so that an answer is really
        // pending when it is destroyed.
        QTRY_COMPARE(m_harness->portal().posted(commentAddPath).size(), 1);
        owner.reset();
        // A post sent after it, as late, is answered after it.
        QCOMPARE(send(false, aPost()).steps, 1);
        // Zero means that destroying the owner is silent: it is not reported as a failure either.
        QCOMPARE(steps, 0);
    }

    void theListReplyBecomesComments()
    {
        // One id as a string, one as a number and one missing: 7 has to become the text "7", and
        // the empty object still counts as a comment.
        const auto reply = CommentListReply::read(R"({"infolist":[{"commentid":"9"},{"commentid":7},{}]})");
        QVERIFY(std::holds_alternative<CommentListReply>(reply));
        QStringList ids;
        for (const ArticleCommentEntity &comment : ArticleCommentList::commentsOf(std::get<CommentListReply>(reply)))
            ids.append(comment.commentid.value_or(QStringLiteral("<absent>")));
        QCOMPARE(ids, (QStringList{"9", "7", "<absent>"}));
    }

    void aCommentTakesEveryKeyAsItComes()
    {
        const QVariantMap item{{"commentid", "101001026"}, {"clienttype", "3"},      {"context", " 好 "},
                               {"infotime", "1700000000000"}, {"nameimage", "http://h/1.jpg"}, {"name", ""},
                               {"goodnum", "7"},              {"isgood", "false"},   {"address", "青岚市"},
                               {"extra", "ignored"}};
        const ArticleCommentEntity comment = ArticleCommentEntity::fromItem(item);
        // Values go in by position, so this line depends on the order of the entity's fields. Nine
        // of the ten keys appear; extra has no field. Blanks, the empty name and the text "false"
        // stay as they came.
        const ArticleCommentEntity expected{"101001026", "3", " 好 ", "1700000000000", "http://h/1.jpg", "", "7", "false", "青岚市"};
        QCOMPARE(comment, expected);
        // A key the item lacks leaves its field absent; a number stays a number's text.
        const ArticleCommentEntity sparse = ArticleCommentEntity::fromItem({{"goodnum", 12}});
        QCOMPARE(sparse.goodnum, std::optional<QString>("12"));
        // Absent differs from empty: name is unset here, but was present and empty above.
        QVERIFY(!sparse.commentid && !sparse.name && !sparse.isgood && !sparse.address);
    }

private:
    struct Outcome
    {
        // Zero stands for no callback within the wait and also for more than one, since send()
        // returns a default Outcome for both.
        int steps = 0;
        // "comments", "accepted, autoaudit true|false", "turned down", or the failure's reason.
        QString answer;
    };

    static QVariantMap firstPage()
    {
        return {{"commentid", "0"}, {"titleid", "101001"}, {"ctype", "1"}, {"page", "20"}, {"type", "0"}};
    }

    static QVariantMap aPost()
    {
        return {{"context", "写得好"}, {"resourceid", "101"}, {"titleid", "101001"}, {"ctype", "1"}, {"lgname", ""}, {"address", ""}};
    }

    // Sends one request and waits for its step; exactly one runs.
    static Outcome send(bool list, const QVariantMap &params)
    {
        // Shared with the callbacks, so one that runs after send() has given up still writes to
        // live memory.
        auto outcome = std::make_shared<Outcome>();
        const ArticleCommentService::Failed failed = [outcome](const Failure &failure) {
            ++outcome->steps, outcome->answer = Failure::name(failure.reason);
        };
        if (list) {
            ArticleCommentService(nullptr).requestArticleCommenList(
                params,
                [outcome](const CommentListReply &reply) {
                    // The answer "comments" therefore also proves that the list held at least one
                    // item.
                    ++outcome->steps, outcome->answer = reply.items.isEmpty() ? QStringLiteral("no comments") : QStringLiteral("comments");
                },
                failed);
        } else {
            ArticleCommentService(nullptr).requestArticleCommenSubmit(
                params,
                [outcome](const CommentPostReply &reply) {
                    ++outcome->steps, outcome->answer = reply.accepted ? QStringLiteral("accepted, autoaudit %1").arg(reply.autoaudit ? "true" : "false")
                                                                       : QStringLiteral("turned down");
                },
                failed);
        }
        if (!Touch::waitFor([&] { return outcome->steps > 0; }, 15000))
            return {};
        // Keeps the event loop running a little longer, so that a wrongly repeated callback is
        // counted. Two steps then give an empty Outcome, and the caller's comparison with 1 fails.
        QTest::qWait(50);
        return outcome->steps == 1 ? *outcome : Outcome{};
    }
};

// Q_OBJECT is used in a .cpp here, so the generated .moc has to be included after the class.
PORTAL_TEST(ArticleCommentServiceTest)
#include "ArticleCommentServiceTest.moc"
