/*
 * Checks how the application object passes system events to its delegate and opens addresses
 * outside the program. A RecordingDelegate states which calls it takes and writes down those that
 * arrive, so the tests compare its list with the calls expected, in order. The application is one
 * shared object that keeps state between calls, so init() and cleanup() reset it around each test.
 * Push registration is answered later through the event loop, while launches, state changes and
 * addresses take effect before the call returns.
 */
#include "HarnessTest.h"
#include "TestRegistry.h"

#include "platform/core/Application.h"
#include "platform/core/Device.h"
#include "platform/core/TelephoneUrl.h"

#include <QSet>
#include <QTest>

using platform::Application;
using platform::ApplicationDelegate;
using platform::TelephoneUrl;
using platform::UserNotificationSettings;
using Call = platform::ApplicationDelegate::Call;

namespace {

// Takes the calls it is told to take and writes down each one it gets.
class RecordingDelegate : public ApplicationDelegate
{
public:
    // The one answer is returned by the launch call and both URL calls alike, so a delegate that
    // refuses the launch would refuse addresses too.
    explicit RecordingDelegate(QSet<Call> taken, bool answer = true)
        : m_taken(std::move(taken))
        , m_answer(answer)
    {
    }

    // The recording methods do not look at this set: they write down whatever arrives. A call that
    // is missing from the set but present in the list therefore shows that the application did not
    // ask first.
    bool answers(Call call) const override { return m_taken.contains(call); }

    bool didFinishLaunchingWithOptions(Application &, const std::optional<QVariantMap> &options) override
    {
        calls << QStringLiteral("launch");
        launchOptions = options;
        return m_answer;
    }
    bool handleOpenURL(Application &, const QUrl &url) override
    {
        calls << QStringLiteral("handleOpenURL ") + url.toString();
        return m_answer;
    }
    bool openURL(Application &, const QUrl &url, const QString &source, const QVariant &) override
    {
        calls << QStringLiteral("openURL ") + url.toString() + QLatin1Char(' ') + source;
        return m_answer;
    }
    void didRegisterUserNotificationSettings(Application &, const UserNotificationSettings &) override
    {
        calls << QStringLiteral("settings");
    }
    void didRegisterForRemoteNotificationsWithDeviceToken(Application &, const QByteArray &token) override
    {
        calls << QStringLiteral("token");
        deviceToken = token;
    }
    void didFailToRegisterForRemoteNotificationsWithError(Application &, const QString &error) override
    {
        calls << QStringLiteral("failed ") + error;
    }
    void didReceiveRemoteNotification(Application &, const QVariantMap &payload) override
    {
        // Only the id of the payload is written, so an id of 7 is recorded as "push 7".
        calls << QStringLiteral("push ") + payload.value(QStringLiteral("id")).toString();
    }
    void applicationWillResignActive(Application &) override { calls << QStringLiteral("resign"); }
    void applicationDidEnterBackground(Application &) override { calls << QStringLiteral("background"); }
    void applicationWillEnterForeground(Application &) override { calls << QStringLiteral("foreground"); }
    void applicationDidBecomeActive(Application &) override { calls << QStringLiteral("active"); }
    void applicationWillTerminate(Application &) override { calls << QStringLiteral("terminate"); }

    QStringList calls;
    std::optional<QVariantMap> launchOptions;
    QByteArray deviceToken;

private:
    QSet<Call> m_taken;
    bool m_answer;
};

// Holds one entry for each recording method above. A method added to RecordingDelegate needs its
// Call here too, or the tests built on this set will not expect the application to use it.
const QSet<Call> everyCall{Call::DidFinishLaunchingWithOptions, Call::HandleOpenURL, Call::OpenURL,
                           Call::DidRegisterUserNotificationSettings, Call::DidRegisterForRemoteNotificationsWithDeviceToken,
                           Call::DidFailToRegisterForRemoteNotificationsWithError, Call::DidReceiveRemoteNotification,
                           Call::ApplicationWillResignActive, Call::ApplicationDidEnterBackground,
                           Call::ApplicationWillEnterForeground, Call::ApplicationDidBecomeActive, Call::ApplicationWillTerminate};

} // namespace

class ApplicationTest : public HarnessTest
{
    Q_OBJECT

private slots:
    void init()
    {
        // The base set-up is called by hand because this init() takes its place. The reset comes
        // after it here and before the tear-down in cleanup(), so both resets run while the
        // harness is in place.
        HarnessTest::init();
        Application::sharedApplication().reset();
    }
    void cleanup()
    {
        Application::sharedApplication().reset();
        HarnessTest::cleanup();
    }

    // A plain launch hands the delegate no options at all, not an empty set of them.
    void launchHandsOverThePushThatStartedTheApplication_data()
    {
        QTest::addColumn<bool>("pushed");
        QTest::newRow("plain launch") << false;
        QTest::newRow("launched by a push") << true;
    }
    void launchHandsOverThePushThatStartedTheApplication()
    {
        QFETCH(bool, pushed);
        RecordingDelegate delegate(everyCall);
        // Filled beforehand with an empty map: had the delegate's value stayed untouched it would
        // still hold one, so finding none after a plain launch proves that std::nullopt was really
        // handed over.
        delegate.launchOptions = QVariantMap();
        Application &application = Application::sharedApplication();
        application.setDelegate(&delegate);
        const QVariantMap payload{{QStringLiteral("id"), 2458}};
        if (pushed)
            QVERIFY(application.launch(QVariantMap{{Application::LaunchOptionsRemoteNotificationKey, payload}}));
        else
            QVERIFY(application.launch());
        QCOMPARE(delegate.calls, QStringList{QStringLiteral("launch")});
        QCOMPARE(delegate.launchOptions.has_value(), pushed);
        // The key is spelled out here to pin the text behind the constant used for the launch.
        if (pushed)
            QCOMPARE(delegate.launchOptions->value(QStringLiteral("UIApplicationLaunchOptionsRemoteNotificationKey")).toMap(), payload);
    }

    void urlFromAnotherApplication_data()
    {
        QTest::addColumn<QSet<Call>>("taken");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("launched");
        QTest::addColumn<QStringList>("calls");
        const QString url = QStringLiteral("wx3c9d07a2f58e16b4://oauth?code=1");
        // Both calls are taken, yet only openURL is recorded: the older call is a fallback, not a
        // second step.
        QTest::newRow("newer call preferred") << QSet<Call>{Call::OpenURL, Call::HandleOpenURL} << true << true
                                              << QStringList{QStringLiteral("openURL ") + url + QStringLiteral(" com.tencent.xin")};
        // The delegate's no becomes the result of openURLFromApplication. The older call is given
        // no source, so its record ends with the address.
        QTest::newRow("older call only, answers no") << QSet<Call>{Call::HandleOpenURL} << false << false
                                                     << QStringList{QStringLiteral("handleOpenURL ") + url};
        // With no call to pass it to, the address counts as not opened.
        QTest::newRow("neither") << QSet<Call>{} << false << false << QStringList{};
    }

    void urlFromAnotherApplication()
    {
        QFETCH(QSet<Call>, taken);
        QFETCH(bool, answer);
        QFETCH(bool, launched);
        QFETCH(QStringList, calls);
        RecordingDelegate delegate(taken, answer);
        Application &application = Application::sharedApplication();
        application.setDelegate(&delegate);
        const QUrl url(QStringLiteral("wx3c9d07a2f58e16b4://oauth?code=1"));
        QCOMPARE(application.openURLFromApplication(url, QStringLiteral("com.tencent.xin")), launched);
        QCOMPARE(delegate.calls, calls);
    }

    void launchThatSaysNoOpensNoUrl()
    {
        // An address in the options makes a launch two steps: the launch call, then openURL if the
        // first said yes. That gives 2 recorded calls for an accepted launch and 1 for a refused
        // one.
        const QVariantMap options{{Application::LaunchOptionsURLKey, QUrl(QStringLiteral("portal://item/1"))},
                                  {Application::LaunchOptionsSourceApplicationKey, QStringLiteral("com.apple.mobilesafari")}};
        for (const bool accept : {true, false}) {
            RecordingDelegate delegate({Call::DidFinishLaunchingWithOptions, Call::OpenURL}, accept);
            Application::sharedApplication().setDelegate(&delegate);
            QCOMPARE(Application::sharedApplication().launch(options), accept);
            QCOMPARE(delegate.calls.size(), accept ? 2 : 1);
        }
        // A delegate without a launch call launches.
        RecordingDelegate silent({});
        Application::sharedApplication().setDelegate(&silent);
        QVERIFY(Application::sharedApplication().launch());
    }

    void pushRegistration_data()
    {
        QTest::addColumn<bool>("withSettings");
        QTest::addColumn<std::optional<QString>>("error");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("types only") << false << std::optional<QString>() << QStringList{QStringLiteral("token")};
        // Two requests are made, and they are answered in the order they were made.
        QTest::newRow("settings, then remote") << true << std::optional<QString>()
                                               << QStringList{QStringLiteral("settings"), QStringLiteral("token")};
        // The error is recorded in place of a token, not beside one.
        QTest::newRow("refused") << false << std::optional<QString>(QStringLiteral("no aps-environment"))
                                 << QStringList{QStringLiteral("failed no aps-environment")};
    }

    void pushRegistration()
    {
        QFETCH(bool, withSettings);
        QFETCH(std::optional<QString>, error);
        QFETCH(QStringList, calls);
        RecordingDelegate delegate(everyCall);
        Application &application = Application::sharedApplication();
        application.setDelegate(&delegate);
        // Set before registering, since it decides how the registration is answered; std::nullopt
        // in the other rows stands for success.
        application.setRemoteNotificationRegistrationError(error);
        const UserNotificationSettings::Types types = UserNotificationSettings::Badge | UserNotificationSettings::Sound | UserNotificationSettings::Alert;
        if (withSettings) {
            UserNotificationSettings settings;
            settings.types = types;
            settings.categories.append({QStringLiteral("INVITE_CATEGORY"), {}, {}});
            application.registerUserNotificationSettings(settings);
            application.registerForRemoteNotifications();
            QCOMPARE(application.currentUserNotificationSettings(), std::optional<UserNotificationSettings>(settings));
        } else {
            application.registerForRemoteNotificationTypes(types);
        }
        // Badge, Sound and Alert are separate bits that together make 7. The types can be read
        // back at once, even in the refused row.
        QCOMPARE(application.enabledRemoteNotificationTypes().toInt(), 7);
        // Still empty, because the answer comes through the event loop, which gets to run inside
        // QTRY_COMPARE. A delegate called straight from the registration would fail here.
        QVERIFY(delegate.calls.isEmpty());
        QTRY_COMPARE(delegate.calls, calls);
        QCOMPARE(application.isRegisteredForRemoteNotifications(), !error.has_value());
        if (!error) {
            QCOMPARE(delegate.deviceToken.size(), 32);
            QCOMPARE(delegate.deviceToken, application.deviceToken());
        }
    }

    void deviceTokenBelongsToTheInstallation()
    {
        const QByteArray token = Application::sharedApplication().deviceToken();
        QCOMPARE(Application::sharedApplication().deviceToken(), token);
        // A second harness stands for another installation while it lives. The application is not
        // reset in between, so handing out the first token again from memory would fail the check.
        TestHarness otherInstallation;
        QVERIFY(Application::sharedApplication().deviceToken() != token);
    }

    void callsReachOnlyADelegateThatTakesThem()
    {
        Application &application = Application::sharedApplication();
        RecordingDelegate takesAll(everyCall);
        application.setDelegate(&takesAll);
        application.receiveRemoteNotification({{QStringLiteral("id"), 7}});
        application.resignActive();
        application.enterBackground();
        application.enterForeground();
        application.becomeActive();
        application.terminate();
        QCOMPARE(takesAll.calls, (QStringList{QStringLiteral("push 7"), QStringLiteral("resign"), QStringLiteral("background"),
                                              QStringLiteral("foreground"), QStringLiteral("active"), QStringLiteral("terminate")}));
        // terminate() was the last call, yet the state is still the one that becomeActive() set.
        QCOMPARE(application.applicationState(), Application::State::Active);

        // This delegate would record any call that reached it, so its empty list at the end covers
        // the push, the state changes and the refused registration together.
        RecordingDelegate takesNone({});
        application.setDelegate(&takesNone);
        application.receiveRemoteNotification({{QStringLiteral("id"), 7}});
        application.resignActive();
        application.terminate();
        application.setRemoteNotificationRegistrationError(QStringLiteral("offline"));
        application.registerForRemoteNotificationTypes(UserNotificationSettings::Alert);
        QTRY_VERIFY(!application.isRegisteredForRemoteNotifications());
        QVERIFY(takesNone.calls.isEmpty());
    }

    void openingUrlsWithTheSystem_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("dial") << "tel://000-0000-0000" << true;
        QTest::newRow("download page") << "PORTAL/download/client.ipa" << true;
        QTest::newRow("secure page") << "https://example.org/app" << true;
        QTest::newRow("another application") << "weixin://app/wx3c9d07a2f58e16b4/" << false;
        QTest::newRow("not a url") << "tel://0 00 0%%000" << false;
    }

    void openingUrlsWithTheSystem()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        // Put in here and not in the row, because Qt Test builds the rows before init() has run
        // for them.
        url.replace(QStringLiteral("PORTAL"), m_harness->portalUrl());
        Application &application = Application::sharedApplication();
        // Strict parsing leaves the address with blanks and stray percent signs invalid; the
        // default tolerant mode would try to repair it and blur that row.
        const QUrl target(url, QUrl::StrictMode);
        QCOMPARE(application.canOpenURL(target), opened);
        QCOMPARE(application.openURL(target), opened);
        // A refused address must leave no trace in the list. A single entry for an opened one also
        // shows that canOpenURL opened nothing by itself.
        QCOMPARE(application.openedURLs(), opened ? QList<QUrl>{target} : QList<QUrl>{});
    }

    // A number is dialled as written, whatever digits, dashes or prefix it holds; one that forms
    // no address dials nothing.
    void numbersAreDialledAsWritten_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("dialled");
        QTest::newRow("digits only") << "12345" << "tel:12345";
        // Read as an integer this would be dialled as 12345; the leading zeros have to survive.
        QTest::newRow("digits only, ten") << "0000012345" << "tel:0000012345";
        QTest::newRow("digits only, zeros") << "00000000000" << "tel:00000000000";
        QTest::newRow("dashed") << "000-6001-1001" << "tel:000-6001-1001";
        QTest::newRow("country prefix") << "+86-000-1234" << "tel:+86-000-1234";
        // A bare # would start the fragment of the address and split off the 5, so it is written
        // as %23 and the 5 stays part of the number.
        QTest::newRow("extension after a hash") << "0001234#5" << "tel:0001234%235";
        QTest::newRow("blanks") << "000 6001" << "";
        // After "tel:", two slashes would open the host part, making 0001 a host and not a number.
        QTest::newRow("two slashes first") << "//0001" << "";
    }

    void numbersAreDialledAsWritten()
    {
        QFETCH(QString, number);
        QFETCH(QString, dialled);
        Application &application = Application::sharedApplication();
        application.clearOpenedURLs();
        // A number that forms no address is passed on like the others; openURL answers false for
        // it and adds nothing to the opened addresses.
        QCOMPARE(application.openURL(TelephoneUrl::forNumber(number)), !dialled.isEmpty());
        QStringList received;
        for (const QUrl &url : application.openedURLs())
            received.append(url.toString());
        QCOMPARE(received, dialled.isEmpty() ? QStringList() : QStringList{dialled});
    }
};

PORTAL_TEST(ApplicationTest)
#include "ApplicationTest.moc"
