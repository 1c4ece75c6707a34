#include "HarnessTest.h"
#include "TestRegistry.h"

#include "reading/BaseInfoPageService.h"
#include "util/ServerAddresses.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <optional>

// The article content request against the sample portal.
class BaseInfoPageServiceTest : public HarnessTest
{
    Q_OBJECT

private slots:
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
        if (titleId.isValid())
            params.insert(QStringLiteral("titleId"), titleId);
        const Outcome outcome = request(params);
        QVERIFY(outcome.reply.has_value());

        const QList<PostedRequest> requests = m_harness->portal().posted(infocontentPath);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().fieldNames(), (QStringList{"uuid", "siteid", "clienttype", "version", "titleid"}));
        QCOMPARE(requests.first().field(QStringLiteral("siteid")) + requests.first().field(QStringLiteral("clienttype"))
                     + requests.first().field(QStringLiteral("version")),
                 QStringLiteral("121.0"));
        QVERIFY(!requests.first().field(QStringLiteral("uuid")).isEmpty());
        QCOMPARE(requests.first().field(QStringLiteral("titleid")), posted);

        // The reply text goes on unread, as the portal wrote it.
        const QJsonObject reply = QJsonDocument::fromJson(outcome.reply->toUtf8()).object();
        QCOMPARE(reply.contains(QStringLiteral("titlecontent")), hasBody);
        QCOMPARE(reply.contains(QStringLiteral("errorCode")), !hasBody);
    }

    void theAddressIsEscapedFirst()
    {
        const QString path = QStringLiteral("/app/interfaces/文章 内容/infocontent.do");
        m_harness->portal().addRoute(path, [](const PostedRequest &request) {
            return RouteReply::json(QVariantMap{{QStringLiteral("titlecontent"), QStringLiteral("<p>%1</p>").arg(request.field(QStringLiteral("titleid")))}});
        });
        const Outcome outcome = request({{QStringLiteral("url"), m_harness->portalUrl() + path}, {QStringLiteral("titleId"), QStringLiteral("12 3")}});
        QCOMPARE(outcome.reply, std::optional<QString>(QStringLiteral("{\"titlecontent\":\"<p>12 3</p>\"}")));
        QCOMPARE(m_harness->portal().posted(path).size(), 1);
    }

    void everyAnswerIsTheCallersToRead_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<QString>("replyStart");
        QTest::newRow("refused") << "errorCode" << "{\"errorCode\":\"1\"";
        QTest::newRow("broken JSON") << "brokenJson" << "{\"resource\": [{\"id\": ";
        QTest::newRow("late but in time") << "late" << "{\"downurl\":";
    }

    void everyAnswerIsTheCallersToRead()
    {
        QFETCH(QString, behaviour);
        QFETCH(QString, replyStart);
        m_harness->portal().setBehaviour(infocontentPath, RouteBehaviour::fromName(behaviour, 300));
        const Outcome outcome = request(articleParams());
        QVERIFY(outcome.reply.has_value());
        QVERIFY2(outcome.reply->startsWith(replyStart), qPrintable(*outcome.reply));
    }

    void aFailureSaysWhy_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("reason");
        QTest::newRow("no answer within 7 s") << "late" << 8000 << int(Failure::Reason::TimedOut);
        QTest::newRow("dropped connection") << "drop" << 0 << int(Failure::Reason::Transport);
        QTest::newRow("server error page") << "http500" << 0 << int(Failure::Reason::ServerError);
    }

    void aFailureSaysWhy()
    {
        QFETCH(QString, behaviour);
        QFETCH(int, delayMs);
        QFETCH(int, reason);
        m_harness->portal().setBehaviour(infocontentPath, RouteBehaviour::fromName(behaviour, delayMs));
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
        BaseInfoPageService(owner.get()).requsetInfoPage(articleParams(), [&](const QString &) { ++steps; }, [&](const Failure &) { ++steps; });
        QTRY_COMPARE(m_harness->portal().posted(infocontentPath).size(), 1);
        owner.reset();
        QTest::qWait(500);
        QCOMPARE(steps, 0);
    }

private:
    struct Outcome
    {
        int steps = 0;
        std::optional<QString> reply;
        std::optional<Failure> failure;
    };

    inline static const QString infocontentPath = QStringLiteral("/app/interfaces/infocontent.do");

    static QVariantMap articleParams()
    {
        return {{QStringLiteral("url"), ServerAddresses::portalInterface(QStringLiteral("infocontent.do"))},
                {QStringLiteral("titleId"), QStringLiteral("101001")}};
    }

    // Sends one request and waits for its step; exactly one runs.
    static Outcome request(const QVariantMap &params)
    {
        auto outcome = std::make_shared<Outcome>();
        BaseInfoPageService().requsetInfoPage(
            params, [outcome](const QString &text) { ++outcome->steps, outcome->reply = text; },
            [outcome](const Failure &failure) { ++outcome->steps, outcome->failure = failure; });
        if (!QTest::qWaitFor([&] { return outcome->steps > 0; }, 15000))
            return {};
        QTest::qWait(50);
        return outcome->steps == 1 ? *outcome : Outcome{};
    }
};

PORTAL_TEST(BaseInfoPageServiceTest)
#include "BaseInfoPageServiceTest.moc"
