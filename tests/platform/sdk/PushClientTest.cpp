#include "HarnessTest.h"
#include "TestApi.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "platform/core/AppHome.h"
#include "platform/core/Settings.h"
#include "platform/net/HttpRequest.h"
#include "platform/sdk/PushClient.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using platform::HttpRequest;
using platform::PushClient;

namespace {

// An invented registration with the push service.
constexpr quint32 accessId = 4001234567u;
const QString appKey = QStringLiteral("K7TQ3XP8ZN4D");

QByteArray jsonOf(const QVariantMap &dictionary)
{
    return QJsonDocument(QJsonObject::fromVariantMap(dictionary)).toJson(QJsonDocument::Compact);
}

// The payloads the client reported at the path, in the order they came.
QList<QByteArray> reported(SamplePortal &portal, const char *path)
{
    QList<QByteArray> payloads;
    for (const PostedRequest &request : portal.posted(QString::fromLatin1(path)))
        payloads.append(request.field(QStringLiteral("payload")).toUtf8());
    return payloads;
}

} // namespace

class PushClientTest : public HarnessTest
{
    Q_OBJECT

    // Waits until the client has polled the push server the number of times more.
    bool pollsGoRound(int times)
    {
        const auto polls = [this] { return m_harness->portal().posted(QStringLiteral("/sdk/push/poll")).size(); };
        const qsizetype before = polls();
        return Touch::waitFor([&] { return polls() >= before + times; });
    }

private slots:
    void init()
    {
        HarnessTest::init();
        platform::Settings::instance().setCommandLineValue(QStringLiteral("push-poll-interval"), QStringLiteral("20"));
    }

    void aPushSentThroughThePortalArrives_data()
    {
        QTest::addColumn<QString>("addressee");
        QTest::addColumn<bool>("arrives");
        QTest::newRow("to this device") << "self" << true;
        QTest::newRow("to every registered device") << "" << true;
        QTest::newRow("to another device") << "0badc0de" << false;
    }
    void aPushSentThroughThePortalArrives()
    {
        QFETCH(QString, addressee);
        QFETCH(bool, arrives);
        PushClient client;
        client.setServerUrl(QUrl(m_harness->portalUrl()));
        QSignalSpy received(&client, &PushClient::notificationReceived);
        client.startApp(accessId, appKey);
        const QString token = client.registerDevice(PushClient::deviceToken());
        QVERIFY(Touch::waitFor([&] { return !m_harness->portal().posted(QStringLiteral("/sdk/push/poll")).isEmpty(); }));

        const QString payload = QStringLiteral(R"({"id": 1234, "aps": {"alert": "山河资源部发布新规", "badge": 1}})");
        const QByteArray sent = postTestApi(m_harness->portalUrl(), QStringLiteral("/__test__/push"),
                                            {{"token", addressee == QLatin1String("self") ? token : addressee}, {"payload", payload}});
        QCOMPARE(QJsonDocument::fromJson(sent).object().value(QStringLiteral("devices")).toInt(), 1);

        // A second push to this device shows that the poll has come round past the first.
        postTestApi(m_harness->portalUrl(), QStringLiteral("/__test__/push"), {{"token", token}, {"id", "99"}});
        QVERIFY(Touch::waitFor([&] { return received.size() == (arrives ? 2 : 1); }));
        // Two polls more, the first confirming what came: nothing comes twice.
        QVERIFY(pollsGoRound(2));
        QCOMPARE(received.size(), arrives ? 2 : 1);
        if (arrives) {
            const QVariantMap first = received.first().first().toMap();
            QCOMPARE(first.value(QStringLiteral("id")).toLongLong(), 1234);
            QCOMPARE(first.value(QStringLiteral("aps")).toMap().value(QStringLiteral("alert")).toString(),
                     QStringLiteral("山河资源部发布新规"));
        }
        QCOMPARE(received.last().first().toMap(), (QVariantMap{{QStringLiteral("id"), QStringLiteral("99")}}));
    }

    void theDeviceRegistersOnceStartedWithToken()
    {
        const QByteArray token = PushClient::deviceToken();
        QCOMPARE(token.size(), 32);
        QCOMPARE(PushClient::deviceToken(), token);
        QVERIFY(QFile::exists(platform::AppHome::libraryPath() + QStringLiteral("/PushClient/devicetoken")));

        PushClient client;
        client.setServerUrl(QUrl(m_harness->portalUrl()));
        const QString text = client.registerDevice(token);
        QCOMPARE(text, QString::fromLatin1(token.toHex()));
        QCOMPARE(text.size(), 64);
        client.setTag(QStringLiteral("国土"));
        QVERIFY2(HttpRequest::outstandingCount() == 0, "not before the start");

        QSignalSpy registered(&client, &PushClient::registrationEnded);
        client.startApp(accessId, appKey);
        client.setTag(QStringLiteral("政策"));
        client.delTag(QStringLiteral("国土"));
        client.setAccount(QStringLiteral("reader-7"));
        QVERIFY(Touch::waitFor([&] { return registered.size() == 4; }));
        QCOMPARE(registered, (QList<QVariantList>(4, {true})));
        const QList<PostedRequest> registrations = m_harness->portal().posted(QStringLiteral("/sdk/push/register"));
        QCOMPARE(registrations.size(), 4);
        // The posts travel side by side; the last change is the one naming the account.
        const auto named = std::find_if(registrations.cbegin(), registrations.cend(), [](const PostedRequest &posted) {
            return !posted.field(QStringLiteral("account")).isEmpty();
        });
        QVERIFY(named != registrations.cend());
        const PostedRequest last = *named;
        QCOMPARE(last.field(QStringLiteral("token")), text);
        QCOMPARE(last.field(QStringLiteral("accessid")), QStringLiteral("4001234567"));
        QCOMPARE(last.field(QStringLiteral("tags")), QStringLiteral("政策"));
        QCOMPARE(last.field(QStringLiteral("account")), QStringLiteral("reader-7"));
        QVERIFY(!last.body.contains(appKey.toLatin1()));
    }

    // The push server hands a push out until a poll confirms it: the pushes of a poll whose
    // connection drops after the server answered come with a later poll, each shown once.
    void aDroppedPollLosesNoPushAndShowsNoneTwice()
    {
        SamplePortal &portal = m_harness->portal();
        const QString poll = QStringLiteral("/sdk/push/poll");
        PushClient client;
        client.setServerUrl(QUrl(m_harness->portalUrl()));
        QSignalSpy received(&client, &PushClient::notificationReceived);
        client.startApp(accessId, appKey);
        const QString token = client.registerDevice(PushClient::deviceToken());
        QVERIFY(Touch::waitFor([&] { return !portal.posted(poll).isEmpty(); }));

        portal.setBehaviour(poll, RouteBehaviour::fromName(QStringLiteral("drop")));
        for (const char *id : {"501", "502"})
            postTestApi(m_harness->portalUrl(), QStringLiteral("/__test__/push"), {{"token", token}, {"id", id}});
        // The poll under way may have started before the pushes; the one after it hands them out.
        const qsizetype pushed = portal.posted(poll).size();
        QVERIFY(pollsGoRound(2));
        QCOMPARE(received.size(), 0);

        portal.setBehaviour(poll, RouteBehaviour());
        QVERIFY(Touch::waitFor([&] { return received.size() == 2; }));
        // The poll that confirms both, and one after it: had the server not let them go, the
        // confirming poll's answer would have shown them again.
        qsizetype confirming = -1;
        QVERIFY(Touch::waitFor(
            [&] {
                const QList<PostedRequest> sent = portal.posted(poll);
                for (qsizetype i = pushed; confirming < 0 && i < sent.size(); ++i) {
                    if (sent.at(i).field(QStringLiteral("received")).split(QLatin1Char(','), Qt::SkipEmptyParts).size() == 2)
                        confirming = i;
                }
                return confirming >= 0 && sent.size() >= confirming + 2;
            }));
        QCOMPARE(received.size(), 2);
        QCOMPARE(received.at(0).first().toMap(), (QVariantMap{{QStringLiteral("id"), QStringLiteral("501")}}));
        QCOMPARE(received.at(1).first().toMap(), (QVariantMap{{QStringLiteral("id"), QStringLiteral("502")}}));
    }

    // A report whose connection drops after the push server took it is not sent again.
    void aReportReachesThePushServerOnce_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("launched by a push") << "/sdk/push/launch";
        QTest::newRow("opened") << "/sdk/push/opened";
    }
    void aReportReachesThePushServerOnce()
    {
        QFETCH(QString, path);
        m_harness->portal().setBehaviour(path, RouteBehaviour::fromName(QStringLiteral("drop")));
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^error=")));
        PushClient client;
        client.setServerUrl(QUrl(m_harness->portalUrl()));
        client.startApp(accessId, appKey);
        const QVariantMap payload{{QStringLiteral("id"), 1234}};
        if (path.endsWith(QLatin1String("launch")))
            client.handleLaunching(QVariantMap{{QStringLiteral("remoteNotification"), payload}});
        else
            client.handleReceiveNotification(payload);
        QVERIFY(Touch::waitFor([] { return HttpRequest::outstandingCount() == 0; }));
        QCOMPARE(m_harness->portal().posted(path).size(), 1);
    }

    // A launch's options and a received payload reach the push server as opened; a plain launch
    // brings no options and reports nothing. Nothing is reported before the start.
    void launchOptionsAndReceivedPayloadsAreReported_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("launched by a push") << "launch";
        QTest::newRow("plain launch") << "plain";
        QTest::newRow("received") << "received";
    }
    void launchOptionsAndReceivedPayloadsAreReported()
    {
        QFETCH(QString, kind);
        const QVariantMap payload{{QStringLiteral("id"), 1234}};
        const QVariantMap options{{QStringLiteral("remoteNotification"), payload}};
        const QVariantMap last{{QStringLiteral("id"), 1}};
        PushClient client;
        client.setServerUrl(QUrl(m_harness->portalUrl()));
        client.handleReceiveNotification(payload);
        QVERIFY2(HttpRequest::outstandingCount() == 0, "not before the start");
        client.startApp(accessId, appKey);
        if (kind == QLatin1String("launch"))
            client.handleLaunching(options);
        else if (kind == QLatin1String("plain"))
            client.handleLaunching(std::nullopt);
        else
            client.handleReceiveNotification(payload);
        client.handleReceiveNotification(last);

        SamplePortal &portal = m_harness->portal();
        const QList<QByteArray> launches = kind == QLatin1String("launch") ? QList<QByteArray>{jsonOf(options)} : QList<QByteArray>{};
        QList<QByteArray> opened{jsonOf(last)};
        if (kind == QLatin1String("received"))
            opened.prepend(jsonOf(payload));
        // The reports travel side by side: each arrives, in whatever order.
        QVERIFY(Touch::waitFor([&] { return HttpRequest::outstandingCount() == 0 && reported(portal, "/sdk/push/opened").size() >= opened.size(); }));
        QCOMPARE(reported(portal, "/sdk/push/launch"), launches);
        QList<QByteArray> openedReports = reported(portal, "/sdk/push/opened");
        std::sort(openedReports.begin(), openedReports.end());
        std::sort(opened.begin(), opened.end());
        QCOMPARE(openedReports, opened);
    }
};

PORTAL_TEST(PushClientTest)
#include "PushClientTest.moc"
