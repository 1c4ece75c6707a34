#include "HarnessTest.h"
#include "TestRegistry.h"

#include "reading/KuTuSevcie.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <optional>

// The picture-set request (pic.do) against the sample portal.
class KuTuSevcieTest : public HarnessTest
{
    Q_OBJECT

private:
    struct Outcome
    {
        int steps = 0;
        std::optional<QString> reply;
        std::optional<Failure> failure;
    };

    inline static const QString path = QStringLiteral("/app/interfaces/pic.do");

    // Sends one request and waits for its step; exactly one runs.
    static Outcome request(const QVariantMap &params)
    {
        auto outcome = std::make_shared<Outcome>();
        KuTuSevcie().requestKuTuArticle(
            params, [outcome](const QString &text) { ++outcome->steps, outcome->reply = text; },
            [outcome](const Failure &failure) { ++outcome->steps, outcome->failure = failure; });
        if (!QTest::qWaitFor([&] { return outcome->steps > 0; }, 15000))
            return {};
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
        QVERIFY(outcome.reply.has_value());

        const QList<PostedRequest> requests = m_harness->portal().posted(path);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().fieldNames(), (QStringList{"uuid", "siteid", "clienttype", "version", "titleid", "resourceid"}));
        QCOMPARE(requests.first().field(QStringLiteral("siteid")) + requests.first().field(QStringLiteral("clienttype"))
                     + requests.first().field(QStringLiteral("version")),
                 QStringLiteral("121.0"));
        QCOMPARE((QStringList{requests.first().field(QStringLiteral("titleid")), requests.first().field(QStringLiteral("resourceid"))}), posted);
        // The reply text goes on unread.
        const QJsonObject reply = QJsonDocument::fromJson(outcome.reply->toUtf8()).object();
        QCOMPARE(reply.contains(QStringLiteral("pics")), hasPictures);
        QCOMPARE(reply.contains(QStringLiteral("errorCode")), !hasPictures);
    }

    void aFailureSaysWhy_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<int>("reason");
        QTest::newRow("dropped connection") << "drop" << int(Failure::Reason::Transport);
        QTest::newRow("server error page") << "http500" << int(Failure::Reason::ServerError);
    }

    void aFailureSaysWhy()
    {
        QFETCH(QString, behaviour);
        QFETCH(int, reason);
        m_harness->portal().setBehaviour(path, RouteBehaviour::fromName(behaviour));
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
        KuTuSevcie(owner.get()).requestKuTuArticle({{QStringLiteral("titleid"), QStringLiteral("101008")}}, [&](const QString &) { ++steps; },
                                                   [&](const Failure &) { ++steps; });
        QTRY_COMPARE(m_harness->portal().posted(path).size(), 1);
        owner.reset();
        QTest::qWait(500);
        QCOMPARE(steps, 0);
    }
};

PORTAL_TEST(KuTuSevcieTest)
#include "KuTuSevcieTest.moc"
