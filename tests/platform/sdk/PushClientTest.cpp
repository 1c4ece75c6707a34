#include "HarnessTest.h"
#include "TestApi.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "platform/core/AppHome.h"
#include "platform/core/Settings.h"
#include "platform/sdk/PushClient.h"
#include "platform/sdk/ServiceKeys.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using platform::PushClient;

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
        QSignalSpy received(&client, &PushClient::notificationReceived);
        client.startApp(platform::ServiceKeys::pushAccessId(), platform::ServiceKeys::pushAppKey());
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
        const QString text = client.registerDevice(token);
        QCOMPARE(text, QString::fromLatin1(token.toHex()));
        QCOMPARE(text.size(), 64);
        client.setTag(QStringLiteral("国土"));
        QTest::qWait(30);
        QVERIFY2(m_harness->portal().posted(QStringLiteral("/sdk/push/register")).isEmpty(), "not before the start");

        client.startApp(4001234567u, QStringLiteral("K7TQ3XP8ZN4D"));
        client.setTag(QStringLiteral("政策"));
        client.delTag(QStringLiteral("国土"));
        client.setAccount(QStringLiteral("reader-7"));
        QVERIFY(Touch::waitFor([&] { return m_harness->portal().posted(QStringLiteral("/sdk/push/register")).size() == 4; }));
        const PostedRequest last = m_harness->portal().posted(QStringLiteral("/sdk/push/register")).last();
        QCOMPARE(last.field(QStringLiteral("token")), text);
        QCOMPARE(last.field(QStringLiteral("accessid")), QStringLiteral("4001234567"));
        QCOMPARE(last.field(QStringLiteral("tags")), QStringLiteral("政策"));
        QCOMPARE(last.field(QStringLiteral("account")), QStringLiteral("reader-7"));
        QVERIFY(!last.body.contains("K7TQ3XP8ZN4D"));
    }

    void launchOptionsAndReceivedPayloadsAreReported_data()
    {
        QTest::addColumn<bool>("launch");
        QTest::addColumn<QString>("path");
        QTest::newRow("launch") << true << "/sdk/push/launch";
        QTest::newRow("received") << false << "/sdk/push/opened";
    }
    void launchOptionsAndReceivedPayloadsAreReported()
    {
        QFETCH(bool, launch);
        QFETCH(QString, path);
        const QVariantMap payload{{QStringLiteral("id"), 1234}};
        PushClient client;
        client.handleReceiveNotification(payload);
        client.startApp(platform::ServiceKeys::pushAccessId(), platform::ServiceKeys::pushAppKey());
        if (launch)
            client.handleLaunching({{QStringLiteral("remoteNotification"), payload}});
        else
            client.handleReceiveNotification(payload);
        QVERIFY(Touch::waitFor([&] { return !m_harness->portal().posted(path).isEmpty(); }));
        QTest::qWait(20);
        QCOMPARE(m_harness->portal().posted(QStringLiteral("/sdk/push/opened")).size(), launch ? 0 : 1);
        const QVariantMap expected = launch ? QVariantMap{{QStringLiteral("remoteNotification"), payload}} : payload;
        QCOMPARE(m_harness->portal().posted(path).first().field(QStringLiteral("payload")).toUtf8(),
                 QJsonDocument(QJsonObject::fromVariantMap(expected)).toJson(QJsonDocument::Compact));
    }
};

PORTAL_TEST(PushClientTest)
#include "PushClientTest.moc"
