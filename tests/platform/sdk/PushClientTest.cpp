#include "HarnessTest.h"
#include "TestApi.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "platform/core/AppHome.h"
#include "platform/core/Settings.h"
#include "platform/sdk/PushClient.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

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
        QTest::qWait(60);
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
        QTest::qWait(30);
        QVERIFY2(m_harness->portal().posted(QStringLiteral("/sdk/push/register")).isEmpty(), "not before the start");

        client.startApp(accessId, appKey);
        client.setTag(QStringLiteral("政策"));
        client.delTag(QStringLiteral("国土"));
        client.setAccount(QStringLiteral("reader-7"));
        QVERIFY(Touch::waitFor([&] { return m_harness->portal().posted(QStringLiteral("/sdk/push/register")).size() == 4; }));
        const PostedRequest last = m_harness->portal().posted(QStringLiteral("/sdk/push/register")).last();
        QCOMPARE(last.field(QStringLiteral("token")), text);
        QCOMPARE(last.field(QStringLiteral("accessid")), QStringLiteral("4001234567"));
        QCOMPARE(last.field(QStringLiteral("tags")), QStringLiteral("政策"));
        QCOMPARE(last.field(QStringLiteral("account")), QStringLiteral("reader-7"));
        QVERIFY(!last.body.contains(appKey.toLatin1()));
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
        // The last payload marks the end of what the client sent.
        const QVariantMap last{{QStringLiteral("id"), 1}};
        PushClient client;
        client.setServerUrl(QUrl(m_harness->portalUrl()));
        client.handleReceiveNotification(payload);
        client.startApp(accessId, appKey);
        if (kind == QLatin1String("launch"))
            client.handleLaunching(options);
        else if (kind == QLatin1String("plain"))
            client.handleLaunching(std::nullopt);
        else
            client.handleReceiveNotification(payload);
        client.handleReceiveNotification(last);

        SamplePortal &portal = m_harness->portal();
        QVERIFY(Touch::waitFor([&] { return reported(portal, "/sdk/push/opened").contains(jsonOf(last)); }));
        QTest::qWait(20);
        const QList<QByteArray> launches = kind == QLatin1String("launch") ? QList<QByteArray>{jsonOf(options)} : QList<QByteArray>{};
        QList<QByteArray> opened{jsonOf(last)};
        if (kind == QLatin1String("received"))
            opened.prepend(jsonOf(payload));
        QCOMPARE(reported(portal, "/sdk/push/launch"), launches);
        QList<QByteArray> openedReports = reported(portal, "/sdk/push/opened");
        std::sort(openedReports.begin(), openedReports.end());
        std::sort(opened.begin(), opened.end());
        QCOMPARE(openedReports, opened);
    }
};

PORTAL_TEST(PushClientTest)
#include "PushClientTest.moc"
