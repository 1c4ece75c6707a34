/*
 * Checks that keys, server addresses and names fall back to registered values and give way to a
 * command-line setting, and that a launch passes them on to the share and push clients. The cases
 * that read only ServiceKeys or AppIdentity need no launch. The others call m_client->launch() and
 * then look at the shared client instances or at the posts the sample portal recorded.
 */
#include "LaunchedAppTest.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "shell/AppIdentity.h"
#include "shell/ServiceKeys.h"
#include "platform/core/Settings.h"
#include "platform/sdk/PushClient.h"
#include "platform/sdk/ShareClient.h"
#include "platform/sdk/ShareType.h"

#include <QTest>

#include <memory>

// The application's registrations and names: the registered values unless a setting replaces
// them, handed by the launch to the platform's clients.
class ServiceKeysTest : public LaunchedAppTest
{
    Q_OBJECT

private slots:
    void keysAreSettingsWithRegisteredDefaults()
    {
        // The expected addresses are built from the harness's portal address: with no setting of
        // their own, the share and push servers are the portal itself.
        const QString portal = m_harness->portalUrl();
        QCOMPARE(ServiceKeys::shareAppKey(), QStringLiteral("5ab91c7d2f8"));
        QCOMPARE(ServiceKeys::qqAppId(), QStringLiteral("QQ5e07c3b8"));
        QCOMPARE(ServiceKeys::pushAppKey(), QStringLiteral("K7TQ3XP8ZN4D"));
        QCOMPARE(ServiceKeys::tencentWeiboRedirectUri(), QString());
        QCOMPARE(ServiceKeys::sinaWeiboRedirectUri(), portal + QStringLiteral("/vostrane/vostrane/site/callback.jsp"));
        QCOMPARE(ServiceKeys::shareServerUrl().toString(), portal);
        QCOMPARE(ServiceKeys::pushServerUrl().toString(), portal);
        // Set after the defaults were read above: shareServerUrl() answers differently the second
        // time, so the setting is looked up at each call and not kept from the first.
        platform::Settings::instance().setCommandLineValue(QStringLiteral("sina-weibo-app-secret"), QStringLiteral("own-secret"));
        platform::Settings::instance().setCommandLineValue(QStringLiteral("share-url"), QStringLiteral("http://127.0.0.1:9"));
        QCOMPARE(ServiceKeys::sinaWeiboAppSecret(), QStringLiteral("own-secret"));
        QCOMPARE(ServiceKeys::shareServerUrl().port(), 9);
        // Replacing share-url alone must not move the push server, which still follows the portal.
        QCOMPARE(ServiceKeys::pushServerUrl().toString(), portal);
    }

    void identityIsASettingWithTheApplicationsDefault_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("registered");
        QTest::newRow("window title") << "window-title" << "山河资源部门户网站客户端";
        QTest::newRow("bundle identifier") << "bundle-identifier" << "cn.gov.portal.client";
    }
    void identityIsASettingWithTheApplicationsDefault()
    {
        QFETCH(QString, key);
        QFETCH(QString, registered);
        // A lambda and not a stored string, because the value is read twice, before and after the
        // setting replaces it.
        const auto value = [&key] {
            return key == QLatin1String("window-title") ? AppIdentity::windowTitle() : AppIdentity::bundleIdentifier();
        };
        QCOMPARE(value(), registered);
        platform::Settings::instance().setCommandLineValue(key, QStringLiteral("其他"));
        QCOMPARE(value(), QStringLiteral("其他"));
    }

    // The launch points the share and push clients at their servers as the settings say.
    void theLaunchHandsTheClientsTheirServers()
    {
        // Both addresses have to be set before the launch, since it is the launch that hands them
        // to the clients.
        platform::Settings &settings = platform::Settings::instance();
        settings.setCommandLineValue(QStringLiteral("share-url"), QStringLiteral("http://127.0.0.1:9"));
        settings.setCommandLineValue(QStringLiteral("push-url"), QStringLiteral("http://127.0.0.1:7"));
        QVERIFY(m_client->launch());
        QCOMPARE(platform::ShareClient::instance().serverUrl(), QUrl(QStringLiteral("http://127.0.0.1:9")));
        QCOMPARE(platform::PushClient::instance().serverUrl(), QUrl(QStringLiteral("http://127.0.0.1:7")));
    }

    // A sign-in after the launch reaches the sample portal with the registered key and the
    // portal's callback page, never the secret.
    void aSignInCarriesTheRegistrationButNoSecret()
    {
        QVERIFY(m_client->launch());
        // The application's client outlives the case: its answer goes to a share of its own.
        const auto answered = std::make_shared<bool>(false);
        platform::ShareClient::instance().getUserInfo(
            platform::ShareTypeSinaWeibo,
            [answered](platform::ResponseState, const platform::SocialUser &, const platform::ShareError &) { *answered = true; });
        QVERIFY(Touch::waitFor([answered] { return *answered; }));
        const QList<PostedRequest> posted = m_harness->portal().posted(QStringLiteral("/sdk/authorize"));
        // This check also guards first() below, which must not be called on an empty list; a
        // failed QCOMPARE leaves the function.
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.first().field(QStringLiteral("client_id")), QStringLiteral("215460832"));
        QCOMPARE(posted.first().field(QStringLiteral("redirect_uri")),
                 m_harness->portalUrl() + QStringLiteral("/vostrane/vostrane/site/callback.jsp"));
        // The whole raw body is searched, so the secret is found under whatever field name it
        // might travel.
        QVERIFY(!posted.first().body.contains(ServiceKeys::sinaWeiboAppSecret().toUtf8()));
    }
};

PORTAL_TEST(ServiceKeysTest)
#include "ServiceKeysTest.moc"
