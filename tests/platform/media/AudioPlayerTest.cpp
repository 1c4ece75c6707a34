#include "TestHarness.h"
#include "TestRegistry.h"

#include "platform/core/Settings.h"
#include "platform/media/AudioPlayer.h"
#include "platform/media/AudioRecorder.h"
#include "platform/media/AudioSession.h"
#include "platform/media/CafFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <memory>
#include <optional>

using namespace platform;

// The audio player over real media, headless: the framework plays to its end in real time even
// without an output device, so finishing and failing are the real framework's answers.
class AudioPlayerTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHarness> m_harness;
    int m_finished = 0;
    bool m_successfully = false;
    QStringList m_failures;

    void observe(AudioPlayer &player)
    {
        player.setFinished([this](bool successfully) {
            ++m_finished;
            m_successfully = successfully;
        });
        player.setFailed([this](const QString &error) { m_failures.append(error); });
    }

    QString homeFile(const QString &name, const QByteArray &contents) const
    {
        const QString path = QDir(m_harness->homePath()).filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
            return {};
        return path;
    }

private slots:
    void init()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
        m_finished = 0;
        m_successfully = false;
        m_failures.clear();
    }
    void cleanup() { m_harness.reset(); }

    void playsOrFails_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("fromData");
        QTest::addColumn<int>("loops");
        QTest::addColumn<int>("stopAfterMs");
        QTest::addColumn<bool>("finishes");
        QTest::addColumn<double>("seconds");

        const QString mp3 = QStringLiteral("media/chime.mp3");
        const QString caf = QStringLiteral("media/take-stereo-44100.caf");
        QTest::newRow("MP3 file") << mp3 << false << 0 << 0 << true << 1.0;
        QTest::newRow("MP3 data") << mp3 << true << 0 << 0 << true << 1.0;
        QTest::newRow("MP3 file played twice") << mp3 << false << 1 << 0 << true << 2.0;
        QTest::newRow("recorder CAF file") << caf << false << 0 << 0 << true << 0.5;
        QTest::newRow("recorder CAF data") << caf << true << 0 << 0 << true << 0.5;
        QTest::newRow("garbage data") << "garbage" << true << 0 << 0 << false << 0.0;
        QTest::newRow("garbage file") << "garbage" << false << 0 << 0 << false << 0.0;
        QTest::newRow("missing file") << "missing" << false << 0 << 0 << false << 0.0;
        // Repeated, so that the end lies well beyond the stop even on a busy machine.
        QTest::newRow("stopped before the end") << mp3 << false << 4 << 300 << false << 0.0;
    }

    void playsOrFails()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, fromData);
        QFETCH(int, loops);
        QFETCH(int, stopAfterMs);
        QFETCH(bool, finishes);
        QFETCH(double, seconds);

        QByteArray data;
        if (fixture == QLatin1String("garbage")) {
            for (int i = 0; i < 4000; ++i)
                data.append(char((i * 7919) % 251));
        } else if (fixture != QLatin1String("missing")) {
            data = TestHarness::dataFile(fixture);
            QVERIFY(!data.isEmpty());
        }
        std::unique_ptr<AudioPlayer> player;
        if (fromData) {
            player = std::make_unique<AudioPlayer>(data);
        } else {
            const QString name = QStringLiteral("voice.") + QFileInfo(fixture).suffix();
            const QString path = fixture == QLatin1String("missing") ? QDir(m_harness->homePath()).filePath(name) : homeFile(name, data);
            QVERIFY(!path.isEmpty());
            player = std::make_unique<AudioPlayer>(QUrl::fromLocalFile(path));
        }
        observe(*player);
        player->setNumberOfLoops(loops);
        QCOMPARE(player->numberOfLoops(), loops);

        QElapsedTimer clock;
        clock.start();
        player->play();
        if (stopAfterMs > 0) {
            QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), 5000);
            QTest::qWait(stopAfterMs);
            player->stop();
            QVERIFY(!player->isPlaying());
            QTest::qWait(1500);
            QCOMPARE(m_finished, 0);
            QCOMPARE(m_failures, QStringList());
            return;
        }
        if (finishes) {
            QTRY_COMPARE_WITH_TIMEOUT(m_finished, 1, 15000);
            QVERIFY(m_successfully);
            // Played in real time: the end comes no sooner than the sound lasts.
            QVERIFY2(clock.elapsed() >= seconds * 1000 * 0.9, qPrintable(QString::number(clock.elapsed())));
            QVERIFY(!player->isPlaying());
            QCOMPARE(m_failures, QStringList());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(m_failures.size(), 1, 10000);
            QVERIFY(!m_failures.first().isEmpty());
            QVERIFY(!player->isPlaying());
            // No player: playing again starts nothing.
            QVERIFY(!player->play());
            QTest::qWait(300);
            QCOMPARE(m_finished, 0);
            QCOMPARE(m_failures.size(), 1);
        }
    }

    // A voice as LAME writes it, loud at first and then quiet, with no header of its length:
    // played again, after its end or after a stop, it plays to its end again, as long as it
    // lasts by its own clock.
    void aVoicePlayedAgainPlaysToItsEnd_data()
    {
        QTest::addColumn<bool>("stopped");
        QTest::newRow("after its end") << false;
        QTest::newRow("after a stop") << true;
    }

    void aVoicePlayedAgainPlaysToItsEnd()
    {
        QFETCH(bool, stopped);
        constexpr double seconds = 3.05;
        const QString path = homeFile(QStringLiteral("voice.mp3"), TestHarness::dataFile(QStringLiteral("media/fading-voice.mp3")));
        QVERIFY(!path.isEmpty());
        AudioPlayer player{QUrl::fromLocalFile(path)};
        observe(player);
        QVERIFY(player.play());
        QTRY_VERIFY(player.isPlaying());
        if (stopped)
            player.stop();
        else
            QTRY_COMPARE_WITH_TIMEOUT(m_finished, 1, 15000);
        const int finishedBefore = m_finished;

        QElapsedTimer clock;
        clock.start();
        QVERIFY(player.play());
        QTRY_COMPARE_WITH_TIMEOUT(m_finished, finishedBefore + 1, 15000);
        QVERIFY(m_successfully);
        QVERIFY2(clock.elapsed() >= seconds * 1000 * 0.9, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(m_failures, QStringList());
    }

    // The framework cannot read CAF; the player hands it the samples as WAV.
    void cafBecomesWavOverTheSameSamples()
    {
        const QByteArray caf = TestHarness::dataFile(QStringLiteral("media/take-stereo-44100.caf"));
        const std::optional<CafFile> parsed = CafFile::parse(caf);
        QVERIFY(parsed);
        QCOMPARE(parsed->description().sampleRate, 44100.0);
        QCOMPARE(parsed->description().channelsPerFrame, 2);
        QCOMPARE(parsed->samples(), caf.mid(4096));
        const QByteArray wav = parsed->toWav();
        QCOMPARE(wav.left(4), QByteArray("RIFF"));
        QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(wav.mid(44), caf.mid(4096));

        QVERIFY(!CafFile::parse(TestHarness::dataFile(QStringLiteral("media/chime.mp3"))));
        QVERIFY(!CafFile::parse(caf.left(4090)));
    }

    // The session routes nothing on the desktop; it keeps what the screens asked for.
    void sessionKeepsWhatWasAsked()
    {
        AudioSession &session = AudioSession::sharedInstance();
        session.reset();
        QCOMPARE(session.category(), AudioSession::Category::SoloAmbient);
        QVERIFY(!session.isActive());
        QVERIFY(session.setCategory(AudioSession::Category::PlayAndRecord));
        QVERIFY(session.setActive(true));
        QCOMPARE(session.category(), AudioSession::Category::PlayAndRecord);
        QVERIFY(session.isActive());
        QVERIFY(session.setCategory(AudioSession::Category::Playback));
        QCOMPARE(session.category(), AudioSession::Category::Playback);
        QVERIFY(session.isActive());
        session.reset();
        QCOMPARE(session.category(), AudioSession::Category::SoloAmbient);
    }

    // What a person does on the recorder: record from the stand-in, then listen to the take.
    void aRecordingPlaysBackToItsEnd()
    {
        if (AudioRecorder::hasCaptureDevice())
            QSKIP("a capture device is present, so the recorder listens to it and not to the stand-in");
        Settings::instance().setCommandLineValue(AudioRecorder::inputSettingKey(),
                                                 TestHarness::dataPath(QStringLiteral("media/tone-mono-22050.wav")));
        const QString path = QDir(m_harness->homePath()).filePath(QStringLiteral("recordTest.caf"));
        AudioRecorder recorder(path, {{AudioRecorder::sampleRateKey(), 44100.0}, {AudioRecorder::numberOfChannelsKey(), 2}});
        QVERIFY(recorder.record());
        QTest::qWait(800);
        recorder.stop();
        QFile take(path);
        QVERIFY(take.open(QIODevice::ReadOnly));
        const std::optional<CafFile> recorded = CafFile::parse(take.readAll());
        QVERIFY(recorded);
        const double seconds = recorded->samples().size() / (2.0 * 2 * 44100);
        QVERIFY(seconds >= 0.75);

        AudioPlayer player{QUrl::fromLocalFile(path)};
        observe(player);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(player.play());
        QTRY_VERIFY(player.isPlaying());
        QTRY_COMPARE_WITH_TIMEOUT(m_finished, 1, 15000);
        // Played in real time: the end comes no sooner than the take lasts.
        QVERIFY2(clock.elapsed() >= seconds * 1000 * 0.9, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(m_failures, QStringList());
    }
};

PORTAL_TEST(AudioPlayerTest)
#include "AudioPlayerTest.moc"
