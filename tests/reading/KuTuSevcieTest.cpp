/*
 * Sends picture-set requests through the service to the harness's portal and checks both ends: the
 * fields that were posted and the callback that came back. A static helper turns the callback pair
 * into one Outcome, which the data-driven tests inspect. The ownership test also calls the service
 * directly, because it needs an owner it can destroy while the answer is pending.
 */
#include "HarnessTest.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "reading/KuTuSevcie.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <optional>

// The picture-set request (pic.do) against the sample portal.
class KuTuSevcieTest : public HarnessTest
{
    Q_OBJECT

private:
    // Counts callbacks of either kind, so a single answer can be told from none or several; reply
    // and failure record which kind came.
    struct Outcome
    {
        int steps = 0;
        std::optional<PictureSetReply> reply;
        std::optional<Failure> failure;
    };

    inline static const QString path = QStringLiteral("/app/interfaces/pic.do");

    // Sends one request and waits for its step; exactly one runs.
    static Outcome request(const QVariantMap &params)
    {
        // The callbacks share ownership of the outcome, so one that fires after the wait has timed
        // out still writes to a live object.
        auto outcome = std::make_shared<Outcome>();
        // The service is a temporary that is gone when this statement ends, so the request has to
        // complete without it.
        KuTuSevcie(nullptr).requestKuTuArticle(
            params, [outcome](const PictureSetReply &reply) { ++outcome->steps, outcome->reply = reply; },
            [outcome](const Failure &failure) { ++outcome->steps, outcome->failure = failure; });
        if (!Touch::waitFor([&] { return outcome->steps > 0; }, 15000))
            return {};
        // Leaves time for a wrong second callback. Two steps give back an empty Outcome with steps
        // 0, which fails the caller's check just as a timeout does.
        QTest::qWait(50);
        return outcome->steps == 1 ? *outcome : Outcome{};
    }

private slots:
    void postsTheCommonFieldsThenTitleAndResource_data()
    {
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QStringList>("posted"); // titleid, resourceid
        QTest::addColumn<bool>("hasPictures");

        QTest::newRow("a listed picture set")
            << QVariantMap{{"resourceid", "101"}, {"titleid", "101008"}} << QStringList{"101008", "101"} << true;
        QTest::newRow("missing keys go empty, refused") << QVariantMap{} << QStringList{"", ""} << false;
        QTest::newRow("an article, refused") << QVariantMap{{"titleid", "101001"}} << QStringList{"101001", ""} << false;
    }

    void postsTheCommonFieldsThenTitleAndResource()
    {
        QFETCH(QVariantMap, params);
        QFETCH(QStringList, posted);
        QFETCH(bool, hasPictures);
        const Outcome outcome = request(params);
        QCOMPARE(outcome.steps, 1);

        const QList<PostedRequest> requests = m_harness->portal().posted(path);
        QCOMPARE(requests.size(), 1);
        // List comparison makes the order count: the four common fields first, then titleid and
        // resourceid, present even when their values are empty.
        QCOMPARE(requests.first().fieldNames(), (QStringList{"uuid", "siteid", "clienttype", "version", "titleid", "resourceid"}));
        // Three values are joined and compared in one go. The uuid is checked by field name only.
        QCOMPARE(requests.first().field(QStringLiteral("siteid")) + requests.first().field(QStringLiteral("clienttype"))
                     + requests.first().field(QStringLiteral("version")),
                 QStringLiteral("121.0"));
        QCOMPARE((QStringList{requests.first().field(QStringLiteral("titleid")), requests.first().field(QStringLiteral("resourceid"))}), posted);
        // A set's pictures, or the refusal of what is no set.
        QCOMPARE(outcome.reply.has_value() && !outcome.reply->pictures.isEmpty(), hasPictures);
        QCOMPARE(outcome.failure.has_value(), !hasPictures);
        if (outcome.failure)
            QCOMPARE(outcome.failure->reason, Failure::Reason::ErrorCode);
    }

    void aFailureSaysWhy_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<int>("reason");
        QTest::newRow("dropped connection") << "drop" << int(Failure::Reason::Transport);
        QTest::newRow("server error page") << "http500" << int(Failure::Reason::ServerError);
        QTest::newRow("refused") << "errorCode" << int(Failure::Reason::ErrorCode);
        QTest::newRow("broken JSON") << "brokenJson" << int(Failure::Reason::Unparseable);
        // An empty body counts as an answer that cannot be parsed, the same reason as broken JSON.
        QTest::newRow("empty answer") << "empty" << int(Failure::Reason::Unparseable);
    }

    void aFailureSaysWhy()
    {
        QFETCH(QString, behaviour);
        QFETCH(int, reason);
        // The route must misbehave before the request leaves, or the portal would answer as usual.
        m_harness->portal().setBehaviour(path, RouteBehaviour::fromName(behaviour));
        // QTest fails a test whose expected message never appears, so this condition may name only
        // behaviours that log an "error=" line.
        if (behaviour == QLatin1String("drop") || behaviour == QLatin1String("http500") || behaviour == QLatin1String("empty"))
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^error=.+")));
        const Outcome outcome = request({{QStringLiteral("titleid"), QStringLiteral("101008")}});
        QVERIFY(!outcome.reply.has_value());
        QVERIFY(outcome.failure.has_value());
        QCOMPARE(int(outcome.failure->reason), reason);
    }

    void requestsGoWithTheirOwner()
    {
        m_harness->portal().setBehaviour(path, RouteBehaviour::fromName(QStringLiteral("late"), 200));
        auto owner = std::make_unique<QObject>();
        int steps = 0;
        const QVariantMap params{{QStringLiteral("titleid"), QStringLiteral("101008")}};
        KuTuSevcie(owner.get()).requestKuTuArticle(params, [&](const PictureSetReply &) { ++steps; }, [&](const Failure &) { ++steps; });
        // Waits until the portal holds the request, so the owner dies between sending and answer
        // rather than before anything was sent.
        QTRY_COMPARE(m_harness->portal().posted(path).size(), 1);
        owner.reset();
        // A request sent after it, as late, is answered after it.
        QCOMPARE(request(params).steps, 1);
        // By now the first answer would have arrived too, so zero shows that neither callback ran
        // once the owner was gone.
        QCOMPARE(steps, 0);
    }
};

PORTAL_TEST(KuTuSevcieTest)
#include "KuTuSevcieTest.moc"
