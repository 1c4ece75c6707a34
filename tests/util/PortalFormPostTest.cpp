/*
 * Checks the form post against a portal that can answer, delay, drop the connection or fail on
 * request. A post should end in exactly one of its two callbacks, with the reply text or with a
 * failure that names its reason. If the post has an owner and the owner is destroyed first,
 * neither callback may run. The tests therefore count callbacks and go on waiting after the
 * result, so that a late second call would be noticed.
 */
#include "HarnessTest.h"
#include "TestRegistry.h"

#include "platform/net/HttpRequest.h"
#include "util/PortalFormPost.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <optional>

namespace {

const QString formPath = QStringLiteral("/test/form.do");

// What one post came to: the reply text, or the failure with its reason.
struct PostOutcome
{
    // Counts both callbacks together, so one success followed by one failure shows up as 2.
    int steps = 0;
    std::optional<QString> reply;
    std::optional<Failure> failure;
};

} // namespace

// The form post every service makes: which step runs, and the reason a failure carries.
class PortalFormPostTest : public HarnessTest
{
    Q_OBJECT

private slots:
    // The base class has to run first, since it provides the harness on which the route is set.
    // The route gives the normal answer, and each test then changes its behaviour.
    void init()
    {
        HarnessTest::init();
        m_harness->portal().addRoute(formPath, [](const PostedRequest &) {
            return RouteReply::json(QVariantMap{{QStringLiteral("result"), QStringLiteral("成功")}});
        });
    }

    // The reason is -1 for answered rows, which return before it is compared. The delays are
    // chosen around the time-out of one second: 100 ms is inside it and 2000 ms is well past it.
    void aFailureSaysWhy_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<int>("reason");

        QTest::newRow("answered") << "none" << 0 << true << -1;
        QTest::newRow("late but in time") << "late" << 100 << true << -1;
        // The post hands any answer on; the merge that reads it judges it.
        QTest::newRow("errorCode is an answer") << "errorCode" << 0 << true << -1;
        QTest::newRow("broken JSON is an answer") << "brokenJson" << 0 << true << -1;
        QTest::newRow("late past the time-out") << "late" << 2000 << false << int(Failure::Reason::TimedOut);
        QTest::newRow("dropped connection") << "drop" << 0 << false << int(Failure::Reason::Transport);
        QTest::newRow("server error page") << "http500" << 0 << false << int(Failure::Reason::ServerError);
        QTest::newRow("empty answer") << "empty" << 0 << false << int(Failure::Reason::Unparseable);
    }

    void aFailureSaysWhy()
    {
        QFETCH(QString, behaviour);
        QFETCH(int, delayMs);
        QFETCH(bool, answered);
        QFETCH(int, reason);
        m_harness->portal().setBehaviour(formPath, RouteBehaviour::fromName(behaviour, delayMs));
        // This has to be set before the post starts. Qt Test also fails the test if the announced
        // message does not appear, so each failure must be logged with a text after error=.
        if (!answered)
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^error=.+")));

        // Shared with both callbacks, so a callback that comes after a failed wait still has a
        // place to write to.
        auto outcome = std::make_shared<PostOutcome>();
        platform::HttpRequest *request = PortalFormPost::create(m_harness->portalUrl() + formPath);
        PortalFormPost::start(
            request, 1.0, [outcome](const QString &text) { ++outcome->steps, outcome->reply = text; },
            [outcome](const Failure &failure) { ++outcome->steps, outcome->failure = failure; });
        QTRY_COMPARE_WITH_TIMEOUT(outcome->steps, 1, 10000);

        QCOMPARE(outcome->reply.has_value(), answered);
        QCOMPARE(outcome->failure.has_value(), !answered);
        if (answered)
            return;
        QCOMPARE(int(outcome->failure->reason), reason);
        QVERIFY(!outcome->failure->detail.isEmpty());
        QVERIFY(outcome->failure->describe().startsWith(Failure::name(outcome->failure->reason)));
        // Its body is never handed on, and a late answer runs no second step.
        QTest::qWait(delayMs);
        QCOMPARE(outcome->steps, 1);
    }

    // A post with an owner is the owner's: once the owner goes, neither step runs.
    void anOwnersPostEndsWithTheOwner_data()
    {
        QTest::addColumn<bool>("posted");
        QTest::newRow("owner gone before the post went out") << false;
        QTest::newRow("owner gone while the answer is on its way") << true;
    }

    void anOwnersPostEndsWithTheOwner()
    {
        QFETCH(bool, posted);
        m_harness->portal().setBehaviour(formPath, RouteBehaviour::fromName(QStringLiteral("late"), 300));
        int steps = 0;
        auto owner = std::make_unique<QObject>();
        // The guarded pointer becomes null when the request is destroyed, which is how the test
        // sees that the request went with its owner.
        const QPointer<platform::HttpRequest> request = PortalFormPost::create(m_harness->portalUrl() + formPath, owner.get());
        // The time-out of 7 seconds is far longer than the test lasts, so it cannot be what ends
        // the post.
        PortalFormPost::start(
            request, 7.0, [&steps](const QString &) { ++steps; }, [&steps](const Failure &) { ++steps; });
        // This wait separates the two rows. Without it the owner goes before the event loop has
        // run; with it the portal already has the post and is holding its answer back for 300 ms.
        if (posted)
            QTRY_COMPARE(m_harness->portal().posted(formPath).size(), 1);
        owner.reset();
        QVERIFY(request.isNull());
        // 500 ms is longer than the 300 ms delay, so an answer still being followed would have
        // raised the count by now.
        QTest::qWait(500);
        QCOMPARE(steps, 0);
    }
};

PORTAL_TEST(PortalFormPostTest)
#include "PortalFormPostTest.moc"
