#include "Patience.h"
#include "ShownMessages.h"
#include "SoundServer.h"
#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "platform/core/NotificationCenter.h"
#include "platform/media/MoviePlayerViewController.h"
#include "platform/media/VideoFrameView.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QMediaPlayer>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <utility>

using namespace platform;

namespace {

using Reason = MoviePlayerViewController::FinishReason;

// One listed video item of the sample portal; every one plays the same clip.
const QString listedVideo = QStringLiteral("/media/video/101004.mp4");

} // namespace

// The full-screen movie player over a real clip, from the sample portal or a file, headless. The
// cases that hang on the sound run in a process of their own, with a sound system of the test's.
class MoviePlayerViewControllerTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHarness> m_harness;
    std::unique_ptr<DeviceWindow> m_window;
    QPointer<ViewController> m_root;
    // The user info of each playback-finished notification, in order.
    QList<QVariantMap> m_finishes;
    QList<QObject *> m_senders;
    // Whether the player was in place on screen when each one came.
    QList<bool> m_onScreen;
    // What the last test run in a process of its own printed.
    QString m_childLog;
    static constexpr const char *ownProcessVariable = "PORTAL_TEST_OWN_PROCESS";

    // Runs one test function of this class (or one row of it, "function:row") in a new process of
    // this program; its output is kept in m_childLog. The child's sound system knows only the
    // server at soundServer where that is given, or what the case itself sets up: none of the
    // machine's, none started on demand, and a cookie of the child's own.
    bool passesInItsOwnProcess(const QString &function, const QString &soundServer = {})
    {
        QTemporaryDir sound;
        QFile configuration(sound.filePath(QStringLiteral("client.conf")));
        if (!sound.isValid() || !configuration.open(QIODevice::WriteOnly) || configuration.write("autospawn = no\n") <= 0) {
            m_childLog = QStringLiteral("no sound configuration for the child in %1").arg(sound.path());
            return false;
        }
        configuration.close();
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("PULSE_SERVER"));
        environment.remove(QStringLiteral("DISPLAY"));
        if (!soundServer.isEmpty())
            environment.insert(QStringLiteral("PULSE_SERVER"), soundServer);
        environment.insert(QStringLiteral("PULSE_CLIENTCONFIG"), configuration.fileName());
        environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), sound.path());
        environment.insert(QStringLiteral("PULSE_COOKIE"), sound.filePath(QStringLiteral("cookie")));
        environment.insert(QStringLiteral("PORTAL_TEST_CLASS"), QString::fromLatin1(metaObject()->className()));
        environment.insert(QString::fromLatin1(ownProcessVariable), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {function});
        // Its own waits each give up within the patience; a child hung past ten of them is killed.
        const bool ended = child.waitForFinished(10 * Patience::milliseconds);
        if (!ended) {
            child.kill();
            child.waitForFinished(Patience::milliseconds);
        }
        m_childLog = QString::fromLocal8Bit(child.readAll());
        if (!ended)
            m_childLog.prepend(QStringLiteral("%1 in its own process had not ended after %2 s\n").arg(function).arg(10 * Patience::milliseconds / 1000));
        return ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    }

    // A player for the address, observed by the test, presented over the root screen.
    MoviePlayerViewController *present(const QUrl &url, bool animated = false)
    {
        auto *player = new MoviePlayerViewController(url);
        NotificationCenter::defaultCenter().addObserver(this, MoviePlayerViewController::playbackDidFinishNotification(), player,
                                                        [this, player](const Notification &notification) {
                                                            m_finishes.append(notification.userInfo);
                                                            m_senders.append(notification.sender());
                                                            m_onScreen.append(player->isOnScreen());
                                                        });
        m_root->presentViewController(player, animated);
        return player;
    }

    QString clipFile()
    {
        const QString path = QDir(m_harness->homePath()).filePath(QStringLiteral("clip.mp4"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(m_harness->portal().data().file(QStringLiteral("videos/clip.mp4"))) <= 0)
            return {};
        return path;
    }

private slots:
    void init()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
        m_window = std::make_unique<DeviceWindow>();
        m_root = new ViewController;
        m_window->setRootViewController(m_root);
        m_window->show();
        m_finishes.clear();
        m_senders.clear();
        m_onScreen.clear();
    }

    void cleanup()
    {
        NotificationCenter::defaultCenter().removeObserver(this);
        m_window.reset();
        m_harness.reset();
    }

    // Made, the player opens the clip at once and learns its length, but plays only on screen.
    void preparesAtOnceAndPlaysOnScreen()
    {
        auto *player = new MoviePlayerViewController(QUrl(m_harness->portalUrl() + listedVideo), m_root);
        const auto times = [player] {
            QStringList texts;
            for (Label *label : ViewQuery::allOf<Label>(player->view(), false))
                texts.append(label->text());
            return texts;
        };
        QTRY_COMPARE_WITH_TIMEOUT(times(), (QStringList{"0:00", "-0:03"}), 10000);
        QTest::qWait(300);
        QVERIFY(!player->isPlaying());
        QCOMPARE(times(), (QStringList{"0:00", "-0:03"}));

        m_root->presentViewController(player, false);
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(times().constFirst(), QStringLiteral("0:01"), 10000);
    }

    // The sample clip in the phone's own format, H.264 and AAC in MP4, plays to its end. Where no
    // sound server answers the picture plays alone: no sound output is tried, whose failure to
    // connect could end the play.
    void clipPlaysToItsEndAndPostsOnce_data()
    {
        QTest::addColumn<QString>("source");

        QTest::newRow("stream from the portal") << "portal";
        QTest::newRow("local file") << "file";
    }

    void clipPlaysToItsEndAndPostsOnce()
    {
        QFETCH(QString, source);
        const QUrl url = source == QLatin1String("portal") ? QUrl(m_harness->portalUrl() + listedVideo) : QUrl::fromLocalFile(clipFile());

        QTest::failOnWarning(QRegularExpression(QStringLiteral("Failed to connect")));
        MoviePlayerViewController *player = present(url);
        QCOMPARE(player->contentURL(), url);
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(m_finishes.size(), 1, 15000);
        QCOMPARE(m_finishes.first(), (QVariantMap{{MoviePlayerViewController::finishReasonKey(), int(Reason::PlaybackEnded)}}));
        QCOMPARE(m_senders.first(), player);
        QVERIFY(!player->isPlaying());
        // Nothing more comes once the clip has ended.
        QTest::qWait(300);
        QCOMPARE(m_finishes.size(), 1);
    }

    // Where the system names an output, the clip's sound reaches it.
    void soundPlaysToTheSystemsOutput()
    {
        SoundServer server;
        const QString started = server.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QString recording = server.startRecording();
        QVERIFY2(recording.isEmpty(), qPrintable(recording));
        QVERIFY2(passesInItsOwnProcess(QStringLiteral("clipPlaysToItsEndAndPostsOnce"), server.address()), qPrintable(m_childLog));
        // The sample clip's sound is a tone at over a third of full scale; silence is 0.
        QCOMPARE_GT(server.takeRecordingsPeak(), 4000);
    }

    // The first clip a process plays runs to its end with its picture whole and no word about
    // sound, however the system's sound fails. Each row runs alone in a process of its own, whose
    // sound system has known nothing else; the row sets it up there before anything asks for it.
    void firstPlayOfAProcessEndsWhateverTheSound_data()
    {
        QTest::addColumn<QString>("sound");

        QTest::newRow("no server") << "none";
        QTest::newRow("closed TCP port") << "closed port";
        QTest::newRow("socket of a server that was killed") << "killed";
        QTest::newRow("server refuses the client") << "refuses";
        QTest::newRow("server ends as the clip opens") << "ends";
    }

    void firstPlayOfAProcessEndsWhateverTheSound()
    {
        if (!qEnvironmentVariableIsSet(ownProcessVariable)) {
            const QString row = QStringLiteral("%1:%2").arg(QString::fromLatin1(QTest::currentTestFunction()), QString::fromLatin1(QTest::currentDataTag()));
            QVERIFY2(passesInItsOwnProcess(row), qPrintable(m_childLog));
            return;
        }
        QFETCH(QString, sound);
        SoundServer server;
        // Bound but never listening: a connection to its port is refused.
        QTcpSocket closedPort;
        QString address;
        if (sound == QLatin1String("closed port")) {
            QVERIFY2(closedPort.bind(QHostAddress::LocalHost), qPrintable(closedPort.errorString()));
            address = QStringLiteral("tcp:127.0.0.1:%1").arg(closedPort.localPort());
        } else if (sound != QLatin1String("none")) {
            const QString started = server.start(sound == QLatin1String("refuses") ? SoundServer::Admits::CookieHolders : SoundServer::Admits::Anyone);
            QVERIFY2(started.isEmpty(), qPrintable(started));
            address = server.address();
            if (sound == QLatin1String("killed"))
                server.kill();
        }
        if (!address.isEmpty())
            qputenv("PULSE_SERVER", address.toLocal8Bit());

        ShownMessages messages;
        MoviePlayerViewController *player = present(QUrl(m_harness->portalUrl() + listedVideo));
        // The server ends as the player opens the clip, which it has given its sound by then.
        bool opened = false;
        bool openedWithSound = false;
        QObject listening;
        if (sound == QLatin1String("ends")) {
            auto *media = player->findChild<QMediaPlayer *>();
            QVERIFY(media);
            connect(media, &QMediaPlayer::sourceChanged, &listening, [&, media](const QUrl &source) {
                if (source.isEmpty() || std::exchange(opened, true))
                    return;
                openedWithSound = media->audioOutput() != nullptr;
                server.kill();
            });
        }
        auto *video = ViewQuery::allOf<VideoFrameView>(player->view()).value(0);
        QVERIFY(video);
        QTRY_VERIFY_WITH_TIMEOUT(!video->frame().isNull(), 10000);
        const QImage firstFrame = video->frame();
        QTRY_COMPARE_WITH_TIMEOUT(m_finishes.size(), 1, 15000);
        QCOMPARE(m_finishes.first(), (QVariantMap{{MoviePlayerViewController::finishReasonKey(), int(Reason::PlaybackEnded)}}));
        QCOMPARE(messages.textsShownOver(player->view()), QStringList());
        QVERIFY2(video->frame() != firstFrame, "the picture never moved");
        if (sound == QLatin1String("ends"))
            QVERIFY2(openedWithSound, "the clip opened without sound while the server still answered");
    }

    // A clip that cannot be played: the player says so in Chinese, then posts the failure once.
    void failurePostsOnceWithItsDescription_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("behaviour");

        QTest::newRow("missing file") << "file:missing.mp4" << "";
        QTest::newRow("not on the portal") << "/media/video/1.mp4" << "";
        QTest::newRow("not a video") << "/pages/service.html" << "";
        QTest::newRow("dropped connection") << listedVideo << "drop";
        QTest::newRow("no address") << "" << "";
    }

    void failurePostsOnceWithItsDescription()
    {
        QFETCH(QString, address);
        QFETCH(QString, behaviour);
        if (!behaviour.isEmpty())
            m_harness->portal().setBehaviour(address, RouteBehaviour::fromName(behaviour));
        QUrl url;
        if (address.startsWith(QLatin1String("file:")))
            url = QUrl::fromLocalFile(QDir(m_harness->homePath()).filePath(address.mid(5)));
        else if (!address.isEmpty())
            url = QUrl(m_harness->portalUrl() + address);

        ShownMessages messages;
        MoviePlayerViewController *player = present(url);
        QTRY_COMPARE_WITH_TIMEOUT(m_finishes.size(), 1, 10000);
        // The player on screen said so before the notice went out.
        QCOMPARE(messages.textsShownOver(player->view()), QStringList{MoviePlayerViewController::cannotPlayMessage()});
        QCOMPARE(m_onScreen, QList<bool>{true});
        const QVariantMap userInfo = m_finishes.first();
        QCOMPARE(userInfo.value(MoviePlayerViewController::finishReasonKey()), QVariant(int(Reason::PlaybackError)));
        QVERIFY(!userInfo.value(MoviePlayerViewController::errorKey()).toString().isEmpty());
        QCOMPARE(m_senders.first(), player);
        QTest::qWait(300);
        QCOMPARE(m_finishes.size(), 1);
        QVERIFY(!player->isPlaying());
    }

    // A failure that comes while the player slides in is told once it is in place, so that the
    // observer can take it away.
    void failureWhileSlidingInWaitsUntilInPlace()
    {
        MoviePlayerViewController *player = present(QUrl(), true);
        QVERIFY(!player->isOnScreen());
        QTRY_COMPARE(m_finishes.size(), 1);
        QCOMPARE(m_onScreen, QList<bool>{true});
        QCOMPARE(m_finishes.first().value(MoviePlayerViewController::finishReasonKey()), QVariant(int(Reason::PlaybackError)));
    }

    void doneStopsAndPostsOnEachTap()
    {
        MoviePlayerViewController *player = present(QUrl(m_harness->portalUrl() + listedVideo));
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), 10000);
        QWidget *done = ViewQuery::byText(player->view(), MoviePlayerViewController::doneTitle());
        QVERIFY(done);

        Touch::tap(done);
        QCOMPARE(m_finishes.size(), 1);
        QCOMPARE(m_finishes.first(), (QVariantMap{{MoviePlayerViewController::finishReasonKey(), int(Reason::UserExited)}}));
        QCOMPARE(m_senders.first(), player);
        QTRY_VERIFY(!player->isPlaying());

        Touch::tap(done);
        QCOMPARE(m_finishes.size(), 2);
        QCOMPARE(m_finishes.last().value(MoviePlayerViewController::finishReasonKey()), QVariant(int(Reason::UserExited)));
    }

    // The window may take the player's view with it while the player lives on: what the player
    // hears from then on, and its own end, reach no control.
    void outlivesItsView()
    {
        auto player = std::make_unique<MoviePlayerViewController>(QUrl(m_harness->portalUrl() + listedVideo));
        {
            QWidget host;
            player->view()->setParent(&host);
            host.show();
            player->play();
            QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), 10000);
        }
        QVERIFY(!player->isViewLoaded());
        player->pause();
        QTRY_VERIFY(!player->isPlaying());
        player->play();
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), 10000);
        player.reset();
    }

    void controlStyleChoosesTheControls_data()
    {
        QTest::addColumn<MoviePlayerViewController::ControlStyle>("style");
        QTest::addColumn<bool>("done");
        QTest::addColumn<bool>("playPause");

        QTest::newRow("none") << MoviePlayerViewController::ControlStyle::None << false << false;
        QTest::newRow("embedded") << MoviePlayerViewController::ControlStyle::Embedded << false << true;
        QTest::newRow("full screen") << MoviePlayerViewController::ControlStyle::Fullscreen << true << true;
    }

    void controlStyleChoosesTheControls()
    {
        QFETCH(MoviePlayerViewController::ControlStyle, style);
        QFETCH(bool, done);
        QFETCH(bool, playPause);

        // Chosen before and after the view is made.
        for (bool loadedFirst : {false, true}) {
            auto *player = new MoviePlayerViewController(QUrl(m_harness->portalUrl() + listedVideo));
            if (loadedFirst)
                player->view();
            player->setControlStyle(style);
            m_root->presentViewController(player, false);
            QCOMPARE(player->controlStyle(), style);
            QCOMPARE(ViewQuery::byText(player->view(), MoviePlayerViewController::doneTitle()) != nullptr, done);
            QCOMPARE(ViewQuery::byText(player->view(), QStringLiteral("播放")) != nullptr
                         || ViewQuery::byText(player->view(), QStringLiteral("暂停")) != nullptr,
                     playPause);
            m_root->dismissViewController(false);
        }
    }
};

PORTAL_TEST(MoviePlayerViewControllerTest)
#include "MoviePlayerViewControllerTest.moc"
