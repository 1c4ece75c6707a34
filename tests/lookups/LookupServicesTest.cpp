#include "HarnessTest.h"
#include "TestRegistry.h"
#include "ViewQuery.h"

#include "lookups/GJJCXService.h"
#include "lookups/GJJZHService.h"
#include "lookups/GRDKZHService.h"
#include "lookups/HMTCXService.h"
#include "lookups/HMTcontentService.h"
#include "lookups/SBService.h"
#include "lookups/TelephoneService.h"

#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DeviceWindow.h"

#include <QTest>

#include <memory>

using platform::AlertView;
using platform::Reachability;

namespace {

// How one request ended; shared with callbacks that may outlive a wait that gave up.
struct Outcome
{
    int successes = 0;
    int failures = 0;
    QString reply;
    bool ended() const { return successes + failures > 0; }
};

// The seven members by the name of their class, each calling its own operation.
std::shared_ptr<Outcome> callMember(const QString &member, const QVariantMap &params)
{
    auto outcome = std::make_shared<Outcome>();
    LookupService::Success success = [outcome](const QString &text) { ++outcome->successes, outcome->reply = text; };
    LookupService::Failed failed = [outcome](const Failure &) { ++outcome->failures; };
    if (member == QLatin1String("GJJCXService"))
        GJJCXService().requestGJJCXInterface(params, success, failed);
    else if (member == QLatin1String("GJJZHService"))
        GJJZHService().requestGJJZHInterface(params, success, failed);
    else if (member == QLatin1String("GRDKZHService"))
        GRDKZHService().requestGRDKCXInterface(params, success, failed);
    else if (member == QLatin1String("SBService"))
        SBService().requestGRSBCXInterface(params, success, failed);
    else if (member == QLatin1String("HMTCXService"))
        HMTCXService().requestHMTCXInterface(params, success, failed);
    else if (member == QLatin1String("TelephoneService"))
        TelephoneService().requestTelephoneInterface(params, success, failed);
    else if (member == QLatin1String("HMTcontentService"))
        HMTcontentService().requestContentInterface(params, success, failed);
    (void)QTest::qWaitFor([outcome] { return outcome->ended(); }, 10000);
    // A second call of either block would come at the next turns of the loop.
    QTest::qWait(30);
    return outcome;
}

QList<AlertView *> alertsIn(QWidget *window)
{
    return ViewQuery::allOf<AlertView>(window, false);
}

} // namespace

// The seven lookup services: one request each, to the member's path with the common
// parameters and the member's fields, and what the user and the caller hear when it fails.
class LookupServicesTest : public HarnessTest
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        Reachability::shared().clearOverride();
        HarnessTest::cleanup();
    }

    void membersPostTheirFieldsToTheirPath_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QStringList>("fields"); // name=value after the common parameters

        const QVariantMap account{{"account", "000000200001"}, {"password", " 123456 "}, {"ignored", "x"}};
        QTest::newRow("fund login") << "GJJCXService" << "/Interface/GJJCX/GJJCX.jsp" << account
                                    << QStringList{"account=000000200001", "password= 123456 "};
        QTest::newRow("fund history, no anchor yet")
            << "GJJZHService" << "/Interface/GJJCX/GJJZH.jsp"
            << QVariantMap{{"account", "000000200001"}, {"accumulationid", "GJ2001"}, {"pagesize", "8"}}
            << QStringList{"account=000000200001", "accumulationid=GJ2001", "max_id=", "pagesize=8"};
        QTest::newRow("loan: the id goes out as loanid")
            << "GRDKZHService" << "/Interface/GJJCX/GJJDKZH.jsp"
            << QVariantMap{{"account", "000000200001"}, {"accumulationid", "DK3001"}, {"max_id", "DK3001-010"}, {"pagesize", "8"}}
            << QStringList{"account=000000200001", "loanid=DK3001", "max_id=DK3001-010", "pagesize=8"};
        QTest::newRow("social security") << "SBService" << "/Interface/SBCX/SBCX.jsp" << account
                                         << QStringList{"account=000000200001", "password= 123456 "};
        QTest::newRow("hotline categories") << "HMTCXService" << "/Interface/HMT/HMTCX.jsp" << QVariantMap{{"resourceid", "1"}}
                                            << QStringList{"resourceid=1"};
        QTest::newRow("hotline list, missing fields posted empty") << "TelephoneService" << "/Interface/HMT/HMTList.jsp"
                                                                   << QVariantMap{{"itemid", "1"}}
                                                                   << QStringList{"itemid=1", "max_id=", "pagesize="};
        QTest::newRow("hotline detail, blank url: the built-in path")
            << "HMTcontentService" << "/Interface/HMT/HMTArtical.jsp" << QVariantMap{{"telephoneid", "T001"}, {"url", "  \n"}}
            << QStringList{"telephoneid=T001"};
    }

    void membersPostTheirFieldsToTheirPath()
    {
        QFETCH(QString, member);
        QFETCH(QString, path);
        QFETCH(QVariantMap, params);
        QFETCH(QStringList, fields);

        const auto outcome = callMember(member, params);
        QCOMPARE(outcome->successes, 1);
        QCOMPARE(outcome->failures, 0);
        const QList<PostedRequest> posted = m_harness->portal().posted(path);
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.first().method, QByteArray("POST"));
        QStringList sent;
        for (const auto &[name, value] : posted.first().fields)
            sent.append(name + QLatin1Char('=') + value);
        QCOMPARE(sent.mid(0, 4).join(QLatin1Char('|')).section(QLatin1Char('|'), 1),
                 QStringLiteral("siteid=1|clienttype=2|version=1.0"));
        QCOMPARE(sent.first().section(QLatin1Char('='), 0, 0), QStringLiteral("uuid"));
        QCOMPARE(sent.mid(4), fields);
        QVERIFY(!posted.first().hasField(QStringLiteral("url")));
        QVERIFY(!posted.first().hasField(QStringLiteral("ignored")));
        if (member == QLatin1String("GRDKZHService"))
            QVERIFY(!posted.first().hasField(QStringLiteral("accumulationid")));
    }

    // A given address is used as it is, escaped.
    void aGivenAddressIsUsed()
    {
        const QString address = m_harness->portalUrl() + QStringLiteral("/Interface/HMT/HMTCX.jsp");
        const auto outcome = callMember(QStringLiteral("HMTCXService"), {{QStringLiteral("url"), address}});
        QCOMPARE(outcome->successes, 1);
        QCOMPARE(m_harness->portal().posted(QStringLiteral("/Interface/HMT/HMTCX.jsp")).size(), 1);
        QVERIFY(outcome->reply.startsWith(QLatin1Char('[')));
    }

    // A server's own refusal under a normal completion is the caller's to judge.
    void aStatedFailureReachesTheSuccessBlock()
    {
        const auto outcome = callMember(QStringLiteral("GJJCXService"), {{QStringLiteral("account"), QStringLiteral("nobody")}});
        QCOMPARE(outcome->successes, 1);
        QCOMPARE(outcome->reply, QStringLiteral("{\"errorMsg\":\"账号或密码错误\"}"));
    }

    void failuresAlertOnceThenCallTheFailureBlockOnce_data()
    {
        QTest::addColumn<QString>("how"); // offline, or a route behaviour
        QTest::addColumn<QString>("message");
        QTest::newRow("offline") << "offline" << "网络连接已断开！";
        QTest::newRow("dropped connection") << "drop" << "请求超时！";
        // An error page without its own "errorMsg", and an empty answer, still say something.
        QTest::newRow("HTTP 500 without a message") << "http500" << "请求超时！";
        QTest::newRow("empty answer") << "empty" << "请求超时！";
    }

    void failuresAlertOnceThenCallTheFailureBlockOnce()
    {
        QFETCH(QString, how);
        QFETCH(QString, message);
        platform::DeviceWindow window;
        window.show();
        const QString path = QStringLiteral("/Interface/HMT/HMTList.jsp");
        if (how == QLatin1String("offline"))
            Reachability::shared().setOverride(Reachability::NotReachable);
        else
            m_harness->portal().setBehaviour(path, RouteBehaviour::fromName(how, 0));

        const auto outcome = callMember(QStringLiteral("TelephoneService"), {{QStringLiteral("itemid"), QStringLiteral("1")}});
        QCOMPARE(outcome->failures, 1);
        QCOMPARE(outcome->successes, 0);
        const QList<AlertView *> alerts = alertsIn(&window);
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.first()->title(), QStringLiteral("提示"));
        QCOMPARE(alerts.first()->message(), message);
        QCOMPARE(alerts.first()->numberOfButtons(), 1);
        QCOMPARE(alerts.first()->buttonTitleAtIndex(0), QStringLiteral("确定"));
        if (how == QLatin1String("offline"))
            QVERIFY(m_harness->portal().posted(path).isEmpty());
    }

    // An answer with a status of 400 or above shows the reply's "errorMsg".
    void anErrorStatusShowsTheRepliesMessage()
    {
        platform::DeviceWindow window;
        window.show();
        const QString path = QStringLiteral("/Interface/HMT/HMTArtical.jsp");
        m_harness->portal().addRoute(path, [](const PostedRequest &) {
            return RouteReply{404, R"({"errorMsg":"号码不存在"})", "application/json;charset=UTF-8", {}};
        });
        const auto outcome = callMember(QStringLiteral("HMTcontentService"), {{QStringLiteral("telephoneid"), QStringLiteral("T999")}});
        QCOMPARE(outcome->failures, 1);
        QCOMPARE(outcome->successes, 0);
        const QList<AlertView *> alerts = alertsIn(&window);
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.first()->message(), QStringLiteral("号码不存在"));
    }

    // Absent blocks are simply not called.
    void blocksMayBeAbsent()
    {
        HMTCXService().requestHMTCXInterface({{QStringLiteral("resourceid"), QStringLiteral("1")}}, {}, {});
        QVERIFY(QTest::qWaitFor([this] { return !m_harness->portal().posted(QStringLiteral("/Interface/HMT/HMTCX.jsp")).isEmpty(); }));
        QTest::qWait(50);
    }
};

PORTAL_TEST(LookupServicesTest)
#include "LookupServicesTest.moc"
