/*
 * Sends article content requests through BaseInfoPageService to the harness's portal and checks
 * both ends: the fields the portal recorded, and the reply or failure that comes back. The cases
 * prepare the portal's route first, then mostly go through request(), which turns the service's
 * two callbacks into one Outcome. An Outcome with steps at 0 stands for a request that ended in no
 * callback or in more than one. The ownership case calls the service directly, because it has to
 * destroy the owner while the request is under way.
 */
#include "HarnessTest.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "reading/BaseInfoPageService.h"
#include "util/ServerAddresses.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <optional>

// The article content request against the sample portal.
class BaseInfoPageServiceTest : public HarnessTest
{
    Q_OBJECT

private slots:
    // The row without an id still expects a titleid field, posted empty, and an ErrorCode failure
    // in place of a body.
    void postsTheCommonFieldsThenTheId_data()
    {
        QTest::addColumn<QVariant>("titleId"); // invalid: the key is missing
        QTest::addColumn<QString>("posted");
        QTest::addColumn<bool>("hasBody");
        QTest::newRow("a listed article") << QVariant(QStringLiteral("101001")) << "101001" << true;
        QTest::newRow("the about page") << QVariant(QStringLiteral("2458")) << "2458" << true;
        QTest::newRow("no id: an empty field, refused") << QVariant() << "" << false;
    }

    void postsTheCommonFieldsThenTheId()
    {
        QFETCH(QVariant, titleId);
        QFETCH(QString, posted);
        QFETCH(bool, hasBody);
        QVariantMap params{{QStringLiteral("url"), ServerAddresses::portalInterface(QStringLiteral("infocontent.do"))}};
        // An invalid variant leaves the key out of the map altogether, which is a different input
        // from a key holding empty text.
        if (titleId.isValid())
            params.insert(QStringLiteral("titleId"), titleId);
        const Outcome outcome = request(params);
        QCOMPARE(outcome.steps, 1);

        // Comparing with one request relies on the portal's record starting empty for each row.
        const QList<PostedRequest> requests = m_harness->portal().posted(infocontentPath);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().fieldNames(), (QStringList{"uuid", "siteid", "clienttype", "version", "titleid"}));
        // The three values are joined in the order they are posted and compared as one string.
        QCOMPARE(requests.first().field(QStringLiteral("siteid")) + requests.first().field(QStringLiteral("clienttype"))
                     + requests.first().field(QStringLiteral("version")),
                 QStringLiteral("121.0"));
        QVERIFY(!requests.first().field(QStringLiteral("uuid")).isEmpty());
        QCOMPARE(requests.first().field(QStringLiteral("titleid")), posted);

        // The article's body, or the refusal of what is no article.
        QCOMPARE(outcome.reply.has_value() && outcome.reply->titlecontent.has_value(), hasBody);
        // With one step taken, a reply and a failure exclude each other, so the failure is
        // expected exactly where the body is not.
        QCOMPARE(outcome.failure.has_value(), !hasBody);
        if (outcome.failure)
            QCOMPARE(outcome.failure->reason, Failure::Reason::ErrorCode);
    }

    void theAddressIsEscapedFirst()
    {
        // The route is registered under the readable path, with its Chinese characters and space,
        // so it matches only if the escaped address decodes back to the same text. The id "12 3"
        // makes the same trip as a form field and returns inside the paragraph.
        const QString path = QStringLiteral("/app/interfaces/文章 内容/infocontent.do");
        m_harness->portal().addRoute(path, [](const PostedRequest &request) {
            return RouteReply::json(QVariantMap{{QStringLiteral("titlecontent"), QStringLiteral("<p>%1</p>").arg(request.field(QStringLiteral("titleid")))}});
        });
        const Outcome outcome = request({{QStringLiteral("url"), m_harness->portalUrl() + path}, {QStringLiteral("titleId"), QStringLiteral("12 3")}});
        QVERIFY(outcome.reply.has_value());
        QCOMPARE(outcome.reply->titlecontent, std::optional<QString>(QStringLiteral("<p>12 3</p>")));
        QCOMPARE(m_harness->portal().posted(path).size(), 1);
    }

    void aLateAnswerInTimeIsTheArticle()
    {
        m_harness->portal().setBehaviour(infocontentPath, RouteBehaviour::fromName(QStringLiteral("late"), 300));
        const Outcome outcome = request(articleParams());
        QVERIFY(outcome.reply.has_value());
        QVERIFY(!outcome.reply->titlecontent.value_or(QString()).isEmpty());
        QVERIFY(!outcome.reply->downurl.value_or(QString()).isEmpty());
    }

    void aFailureSaysWhy_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("reason");
        // The 8000 ms delay exceeds the 7 s limit by a second, yet stays below the 15 s that
        // request() waits, so the failure arrives in time to be seen.
        QTest::newRow("no answer within 7 s") << "late" << 8000 << int(Failure::Reason::TimedOut);
        QTest::newRow("dropped connection") << "drop" << 0 << int(Failure::Reason::Transport);
        QTest::newRow("server error page") << "http500" << 0 << int(Failure::Reason::ServerError);
        QTest::newRow("an empty body") << "empty" << 0 << int(Failure::Reason::Unparseable);
        QTest::newRow("an errorCode reply") << "errorCode" << 0 << int(Failure::Reason::ErrorCode);
        QTest::newRow("broken JSON") << "brokenJson" << 0 << int(Failure::Reason::Unparseable);
    }

    void aFailureSaysWhy()
    {
        QFETCH(QString, behaviour);
        QFETCH(int, delayMs);
        QFETCH(int, reason);
        m_harness->portal().setBehaviour(infocontentPath, RouteBehaviour::fromName(behaviour, delayMs));
        // ignoreMessage also fails the test if the message never appears, so it is set just for
        // the behaviours that log an "error=" line. The behaviour name is needed as well as the
        // reason: "empty" and "brokenJson" both end as Unparseable, but the log line is expected
        // for "empty" alone.
        if (reason != int(Failure::Reason::ErrorCode) && behaviour != QLatin1String("brokenJson"))
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^error=.+")));
        const Outcome outcome = request(articleParams());
        QVERIFY(!outcome.reply.has_value());
        QVERIFY(outcome.failure.has_value());
        QCOMPARE(int(outcome.failure->reason), reason);
    }

    void requestsGoWithTheirOwner()
    {
        m_harness->portal().setBehaviour(infocontentPath, RouteBehaviour::fromName(QStringLiteral("late"), 200));
        auto owner = std::make_unique<QObject>();
        int steps = 0;
        // The service is a temporary that ends with this statement, so the running request depends
        // on the owner and not on the service object.
        BaseInfoPageService(owner.get()).requsetInfoPage(articleParams(), [&](const InfoPageReply &) { ++steps; }, [&](const Failure &) { ++steps; });
        // The portal must hold the request before the owner goes, or the case would pass without
        // anything having been in flight.
        QTRY_COMPARE(m_harness->portal().posted(infocontentPath).size(), 1);
        owner.reset();
        // An article asked after it, as late, is answered after it.
        QCOMPARE(request(articleParams()).steps, 1);
        QCOMPARE(steps, 0);
    }

private:
    struct Outcome
    {
        int steps = 0;
        std::optional<InfoPageReply> reply;
        std::optional<Failure> failure;
    };

    // The path alone, because the portal's routes and records go by path while the service is
    // given the full address.
    inline static const QString infocontentPath = QStringLiteral("/app/interfaces/infocontent.do");

    static QVariantMap articleParams()
    {
        return {{QStringLiteral("url"), ServerAddresses::portalInterface(QStringLiteral("infocontent.do"))},
                {QStringLiteral("titleId"), QStringLiteral("101001")}};
    }

    // Sends one request and waits for its step; exactly one runs.
    static Outcome request(const QVariantMap &params)
    {
        // Shared with both callbacks, since a callback may still run after the wait below has
        // given up and this function has returned.
        auto outcome = std::make_shared<Outcome>();
        BaseInfoPageService(nullptr).requsetInfoPage(
            params, [outcome](const InfoPageReply &reply) { ++outcome->steps, outcome->reply = reply; },
            [outcome](const Failure &failure) { ++outcome->steps, outcome->failure = failure; });
        if (!Touch::waitFor([&] { return outcome->steps > 0; }, 15000))
            return {};
        // Leaves 50 ms for a second callback, which would raise steps to 2 and turn the result
        // into an empty Outcome.
        QTest::qWait(50);
        return outcome->steps == 1 ? *outcome : Outcome{};
    }
};

PORTAL_TEST(BaseInfoPageServiceTest)
#include "BaseInfoPageServiceTest.moc"
