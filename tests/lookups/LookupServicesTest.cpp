/*
 * Calls the seven lookup services against the harness's portal and checks both ends: the requests
 * the portal received, and the callbacks and alerts that followed. callMember turns a class name
 * into the matching call and counts its callbacks in a shared Outcome; callMemberAndWait adds the
 * waiting. A test sets up its route behaviour or network override before it sends, since the
 * request meets whatever is in force then. Tests that look for alerts also show a DeviceWindow
 * first and search it afterwards.
 */
#include "HarnessTest.h"
#include "TestRegistry.h"
#include "Touch.h"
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
#include <optional>

using platform::AlertView;
using platform::Reachability;

namespace {

// How one request ended; shared with callbacks that may outlive a wait that gave up.
struct Outcome
{
    // Counted instead of flagged, so that a callback run twice shows up as 2 when a test compares
    // with 1.
    int successes = 0;
    int failures = 0;
    // Set together with failures, so it may be dereferenced once failures is known to be above
    // zero.
    std::optional<Failure> failure;
    bool ended() const { return successes + failures > 0; }
};

// The seven members by the name of their class, each calling its own operation for the owner.
std::shared_ptr<Outcome> callMember(QObject *owner, const QString &member, const QVariantMap &params)
{
    auto outcome = std::make_shared<Outcome>();
    // The services hand over different reply types, so the success step is a generic lambda that
    // fits each of them and just counts. Both lambdas hold the outcome by value, sharing its
    // ownership.
    const auto success = [outcome](const auto &) { ++outcome->successes; };
    const LookupService::Failed failed = [outcome](const Failure &failure) {
        ++outcome->failures;
        outcome->failure = failure;
    };
    // Each service is a temporary that is gone at the end of its statement, long before the reply,
    // so the request has to hang on the owner and not on the service object. A name that matches
    // no branch sends nothing, and its outcome stays at zero.
    if (member == QLatin1String("GJJCXService"))
        GJJCXService(owner).requestGJJCXInterface(params, success, failed);
    else if (member == QLatin1String("GJJZHService"))
        GJJZHService(owner).requestGJJZHInterface(params, success, failed);
    else if (member == QLatin1String("GRDKZHService"))
        GRDKZHService(owner).requestGRDKCXInterface(params, success, failed);
    else if (member == QLatin1String("SBService"))
        SBService(owner).requestGRSBCXInterface(params, success, failed);
    else if (member == QLatin1String("HMTCXService"))
        HMTCXService(owner).requestHMTCXInterface(params, success, failed);
    else if (member == QLatin1String("TelephoneService"))
        TelephoneService(owner).requestTelephoneInterface(params, success, failed);
    else if (member == QLatin1String("HMTcontentService"))
        HMTcontentService(owner).requestContentInterface(params, success, failed);
    return outcome;
}

// Calls the member and waits until the request has ended.
std::shared_ptr<Outcome> callMemberAndWait(QObject *owner, const QString &member, const QVariantMap &params)
{
    // A wait that gives up is not reported here: its result is dropped and the outcome comes back
    // with both counts at zero. Callers therefore have to check the counts or ended() themselves.
    std::shared_ptr<Outcome> outcome = callMember(owner, member, params);
    (void)Touch::waitFor([outcome] { return outcome->ended(); }, 10000);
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
    // Qt Test runs this after each data row. The override sits in a shared object and would
    // otherwise keep later tests offline. The base class's cleanup is hidden by this one, so it
    // has to be called by hand.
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

        // The spaces around the password must go out untrimmed, and "ignored" stands for a
        // parameter the service does not know and must not post.
        const QVariantMap account{{"account", "000000200001"}, {"password", " 123456 "}, {"ignored", "x"}};
        QTest::newRow("fund login") << "GJJCXService" << "/Interface/GJJCX/GJJCX.jsp" << account
                                    << QStringList{"account=000000200001", "password= 123456 "};
        // The parameters hold no max_id, yet the field is expected in the request with an empty
        // value and in its fixed place.
        QTest::newRow("fund history, no anchor yet")
            << "GJJZHService" << "/Interface/GJJCX/GJJZH.jsp"
            << QVariantMap{{"account", "000000200001"}, {"accumulationid", "GJ2001"}, {"pagesize", "8"}}
            << QStringList{"account=000000200001", "accumulationid=GJ2001", "max_id=", "pagesize=8"};
        // The caller passes the id as accumulationid, the same name as for the fund history, and
        // the service renames it for this path.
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
        // A url made of white space counts as absent, so the request goes to the service's own
        // path.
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

        const auto outcome = callMemberAndWait(this, member, params);
        QCOMPARE(outcome->successes, 1);
        QCOMPARE(outcome->failures, 0);
        const QList<PostedRequest> posted = m_harness->portal().posted(path);
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.first().method, QByteArray("POST"));
        // The fields are put into name=value strings in the order they were posted, so the
        // comparisons below check the order as well.
        QStringList sent;
        for (const auto &[name, value] : posted.first().fields)
            sent.append(name + QLatin1Char('=') + value);
        // The first four fields are the common parameters. Joined they read
        // "uuid=...|siteid=1|clienttype=2|version=1.0", and section from 1 on drops the uuid,
        // whose value is not fixed here.
        QCOMPARE(sent.mid(0, 4).join(QLatin1Char('|')).section(QLatin1Char('|'), 1),
                 QStringLiteral("siteid=1|clienttype=2|version=1.0"));
        // Of the uuid field just the name before the "=" is compared. An empty request has already
        // failed the comparison above, so first() has an element.
        QCOMPARE(sent.first().section(QLatin1Char('='), 0, 0), QStringLiteral("uuid"));
        // What follows the common parameters must match exactly, so a field too many fails as well
        // as a missing one.
        QCOMPARE(sent.mid(4), fields);
        // url chooses where the request goes and must not travel as a field itself.
        QVERIFY(!posted.first().hasField(QStringLiteral("url")));
        QVERIFY(!posted.first().hasField(QStringLiteral("ignored")));
        if (member == QLatin1String("GRDKZHService"))
            QVERIFY(!posted.first().hasField(QStringLiteral("accumulationid")));
    }

    // A given address is used as it is, escaped.
    void aGivenAddressIsUsed()
    {
        const QString address = m_harness->portalUrl() + QStringLiteral("/Interface/HMT/HMTCX.jsp");
        // Declared before the owner, and so destroyed after it: if the wait below gives up, the
        // request ends with its owner before the variable its callback writes to is gone.
        std::optional<LookupPageReply> categories;
        QObject owner;
        HMTCXService(&owner).requestHMTCXInterface({{QStringLiteral("url"), address}}, [&categories](const LookupPageReply &reply) { categories = reply; },
                                                 {});
        QTRY_VERIFY(categories);
        QCOMPARE(m_harness->portal().posted(QStringLiteral("/Interface/HMT/HMTCX.jsp")).size(), 1);
        QVERIFY(!categories->rows.isEmpty());
    }

    // A server's own refusal under a normal completion is the caller's to judge.
    void aStatedFailureReachesTheSuccessBlock()
    {
        // As above, the result outlives the owner that the pending request belongs to.
        std::optional<LookupAccountReply> account;
        QObject owner;
        GJJCXService(&owner).requestGJJCXInterface({{QStringLiteral("account"), QStringLiteral("nobody")}},
                                                 [&account](const LookupAccountReply &reply) { account = reply; }, {});
        QTRY_VERIFY(account);
        // The refusal comes as a reply that was read, with its text in errorMsg and nothing in the
        // account, so the success step has to look at errorMsg before it uses the account.
        QCOMPARE(account->errorMsg, std::optional<QString>(QStringLiteral("账号或密码错误")));
        QVERIFY(account->account.isEmpty());
    }

    void failuresAlertOnceThenCallTheFailureBlockOnce_data()
    {
        QTest::addColumn<QString>("how"); // offline, or a route behaviour
        QTest::addColumn<QString>("message");
        // Being offline has its own message; the three other failures share one.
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
        // Offline is set on the device's side and the route is left alone; the other cases let the
        // request out and make the route misbehave.
        if (how == QLatin1String("offline"))
            Reachability::shared().setOverride(Reachability::NotReachable);
        else
            m_harness->portal().setBehaviour(path, RouteBehaviour::fromName(how, 0));

        const auto outcome = callMemberAndWait(this, QStringLiteral("TelephoneService"), {{QStringLiteral("itemid"), QStringLiteral("1")}});
        // The counts are compared exactly, so a failure step run twice, or a success step run
        // beside it, fails the test.
        QCOMPARE(outcome->failures, 1);
        QCOMPARE(outcome->successes, 0);
        const QList<AlertView *> alerts = alertsIn(&window);
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.first()->title(), QStringLiteral("提示"));
        QCOMPARE(alerts.first()->message(), message);
        QCOMPARE(alerts.first()->numberOfButtons(), 1);
        QCOMPARE(alerts.first()->buttonTitleAtIndex(0), QStringLiteral("确定"));
        // Offline must be noticed before sending: the portal has seen no request on this path.
        if (how == QLatin1String("offline"))
            QVERIFY(m_harness->portal().posted(path).isEmpty());
    }

    // An answer with a status of 400 or above shows the reply's "errorMsg".
    void anErrorStatusShowsTheRepliesMessage()
    {
        platform::DeviceWindow window;
        window.show();
        const QString path = QStringLiteral("/Interface/HMT/HMTArtical.jsp");
        // The route answers with a 404 whose body carries its own message. That text has to appear
        // in the alert in place of the general one that the http500 case above expects.
        m_harness->portal().addRoute(path, [](const PostedRequest &) {
            return RouteReply{404, R"({"errorMsg":"号码不存在"})", "application/json;charset=UTF-8", {}};
        });
        const auto outcome = callMemberAndWait(this, QStringLiteral("HMTcontentService"), {{QStringLiteral("telephoneid"), QStringLiteral("T999")}});
        QCOMPARE(outcome->failures, 1);
        QCOMPARE(outcome->successes, 0);
        const QList<AlertView *> alerts = alertsIn(&window);
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.first()->message(), QStringLiteral("号码不存在"));
    }

    // A refusal and a reply that does not read reach the failure step with their reason, and
    // the service leaves them to the screen: no alert.
    void unusableRepliesAreTheScreensToTell_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("reason");
        QTest::addColumn<int>("alerts");
        const int errorCode = int(Failure::Reason::ErrorCode);
        const int unparseable = int(Failure::Reason::Unparseable);
        // An alerts count of 0 marks the failures that the service leaves to the screen.
        QTest::newRow("login, errorCode") << "SBService" << "/Interface/SBCX/SBCX.jsp" << "errorCode" << errorCode << 0;
        QTest::newRow("login, no JSON") << "GJJCXService" << "/Interface/GJJCX/GJJCX.jsp" << "brokenJson" << unparseable << 0;
        // The same reason as for broken JSON, yet with an alert: the reason alone does not tell
        // whether the user has been told already.
        QTest::newRow("login, empty answer") << "GJJCXService" << "/Interface/GJJCX/GJJCX.jsp" << "empty" << unparseable << 1;
        QTest::newRow("history, errorCode") << "GJJZHService" << "/Interface/GJJCX/GJJZH.jsp" << "errorCode" << errorCode << 0;
        QTest::newRow("hotline list, no JSON") << "TelephoneService" << "/Interface/HMT/HMTList.jsp" << "brokenJson" << unparseable << 0;
        QTest::newRow("hotline detail, errorCode") << "HMTcontentService" << "/Interface/HMT/HMTArtical.jsp" << "errorCode" << errorCode << 0;
        // A server error is not an unusable reply, so here too the service shows the alert itself.
        QTest::newRow("hotline detail, HTTP 500")
            << "HMTcontentService" << "/Interface/HMT/HMTArtical.jsp" << "http500" << int(Failure::Reason::ServerError) << 1;
    }

    void unusableRepliesAreTheScreensToTell()
    {
        QFETCH(QString, member);
        QFETCH(QString, path);
        QFETCH(QString, how);
        QFETCH(int, reason);
        QFETCH(int, alerts);
        platform::DeviceWindow window;
        window.show();
        m_harness->portal().setBehaviour(path, RouteBehaviour::fromName(how, 0));
        // The same parameters go to each member, because the route's behaviour and not the request
        // decides the answer.
        const auto outcome = callMemberAndWait(this, member, {{QStringLiteral("telephoneid"), QStringLiteral("T001")}});
        QCOMPARE(outcome->successes, 0);
        QCOMPARE(outcome->failures, 1);
        // The failure may be dereferenced, as the count above has shown that the failure step ran.
        QCOMPARE(int(outcome->failure->reason), reason);
        // isUnusableAnswer must be true exactly where no alert was shown. A screen can then ask it
        // whether telling the user is left to itself; were the two to drift apart, the user would
        // be told twice or not at all.
        QCOMPARE(PortalReply::isUnusableAnswer(*outcome->failure), alerts == 0);
        QCOMPARE(alertsIn(&window).size(), alerts);
    }

    // The request is its owner's: once the owner is gone, the late reply runs neither step and
    // shows no alert.
    void aGoneOwnerHearsNothing_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("path");
        QTest::newRow("fund login") << "GJJCXService" << "/Interface/GJJCX/GJJCX.jsp";
        QTest::newRow("fund history") << "GJJZHService" << "/Interface/GJJCX/GJJZH.jsp";
        QTest::newRow("loan history") << "GRDKZHService" << "/Interface/GJJCX/GJJDKZH.jsp";
        QTest::newRow("social security") << "SBService" << "/Interface/SBCX/SBCX.jsp";
        QTest::newRow("hotline categories") << "HMTCXService" << "/Interface/HMT/HMTCX.jsp";
        QTest::newRow("hotline list") << "TelephoneService" << "/Interface/HMT/HMTList.jsp";
        QTest::newRow("hotline detail") << "HMTcontentService" << "/Interface/HMT/HMTArtical.jsp";
    }

    void aGoneOwnerHearsNothing()
    {
        QFETCH(QString, member);
        QFETCH(QString, path);
        platform::DeviceWindow window;
        window.show();
        // The delay leaves time to destroy the owner while the reply is still on its way.
        m_harness->portal().setBehaviour(path, RouteBehaviour::fromName(QStringLiteral("late"), 1000));
        // Held by a unique_ptr so that the test can end the owner's life in the middle of the
        // request.
        auto owner = std::make_unique<QObject>();
        const auto gone = callMember(owner.get(), member, {});
        // The request must have reached the portal before the owner goes; otherwise the test could
        // pass just because nothing had been sent.
        QTRY_COMPARE(m_harness->portal().posted(path).size(), 1);
        owner.reset();
        // A request sent after it to the same late route ends after it would have.
        const auto later = callMemberAndWait(this, member, {});
        // Shows that the wait lasted long enough: without a finished later request, the silence of
        // the first would prove nothing.
        QVERIFY(later->ended());
        // The outcome is shared with the test, so it can still be read after the owner is gone.
        QVERIFY(!gone->ended());
        QVERIFY(alertsIn(&window).isEmpty());
    }

    // Absent blocks are simply not called.
    void blocksMayBeAbsent()
    {
        // Calling an empty std::function throws, so the service has to test both blocks before it
        // runs one.
        HMTCXService(this).requestHMTCXInterface({{QStringLiteral("resourceid"), QStringLiteral("1")}}, {}, {});
        // With no block to report back, the arrival at the portal is the one sign that the request
        // went out. The short wait after it gives the reply time to come in and meet the absent
        // blocks.
        QVERIFY(Touch::waitFor([this] { return !m_harness->portal().posted(QStringLiteral("/Interface/HMT/HMTCX.jsp")).isEmpty(); }));
        QTest::qWait(50);
    }
};

PORTAL_TEST(LookupServicesTest)
#include "LookupServicesTest.moc"
