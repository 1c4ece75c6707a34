#include "TestHarness.h"
#include "TestRegistry.h"

#include "platform/core/Settings.h"
#include "platform/media/AudioRecorder.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <memory>

using namespace platform;

namespace {

using Format = AudioRecorder::AudioFormat;

// The fixtures are a second of sine tones of 12000 peak, one frequency per channel, so that
// they loop without a step and every recorded sample can be told from the tone itself.
constexpr double tonePeak = 12000;
// Linear interpolation of these tones strays by a few steps; a wrong rate, channel or offset
// strays by thousands.
constexpr double sampleTolerance = 80;

struct CafHeader
{
    QByteArray magic;
    QByteArray descType;
    qint64 descSize = 0;
    double sampleRate = 0;
    QByteArray formatID;
    quint32 formatFlags = 0;
    quint32 bytesPerPacket = 0;
    quint32 framesPerPacket = 0;
    quint32 channels = 0;
    quint32 bits = 0;
    QByteArray freeType;
    QByteArray dataType;
    qint64 dataSize = 0;
};

// The fields at the places the format puts them, read without the recorder's own code.
CafHeader readHeader(const QByteArray &bytes)
{
    CafHeader header;
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::BigEndian);
    in.setFloatingPointPrecision(QDataStream::DoublePrecision);
    header.magic = bytes.left(4);
    header.descType = bytes.mid(8, 4);
    in.skipRawData(12);
    in >> header.descSize >> header.sampleRate;
    header.formatID = bytes.mid(28, 4);
    in.skipRawData(4);
    in >> header.formatFlags >> header.bytesPerPacket >> header.framesPerPacket >> header.channels >> header.bits;
    header.freeType = bytes.mid(52, 4);
    header.dataType = bytes.mid(4080, 4);
    in.device()->seek(4084);
    in >> header.dataSize;
    return header;
}

} // namespace

// The recorder over the WAV stand-in for a microphone: the CAF file it leaves is what the
// report recorder's MP3 converter and the recorders' players read.
class AudioRecorderTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHarness> m_harness;

    QString takePath() const { return QDir(m_harness->homePath()).filePath(QStringLiteral("recordTest.caf")); }

    static bool hasCaptureDevice() { return AudioRecorder::hasCaptureDevice(); }

private slots:
    void init()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
    }
    void cleanup() { m_harness.reset(); }

    void recordsTheStandInAsAsked_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QList<double>>("inputTones");
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");

        const QString mono = QStringLiteral("media/tone-mono-22050.wav");
        const QString stereo = QStringLiteral("media/tone-stereo-44100.wav");
        const auto settings = [](double rate, int channels) {
            return QVariantMap{{AudioRecorder::sampleRateKey(), rate}, {AudioRecorder::numberOfChannelsKey(), channels}};
        };
        QVariantMap letter = settings(44100.0, 1);
        letter.insert(AudioRecorder::formatIDKey(), quint32(Format::MPEG4AAC));
        letter.insert(AudioRecorder::linearPCMBitDepthKey(), 16.0);
        QVariantMap report = settings(44100.0, 2);
        report.insert(AudioRecorder::encoderAudioQualityKey(), 0);
        report.insert(AudioRecorder::encoderBitRateKey(), 16);

        QTest::newRow("mono 22.05 kHz as it comes") << mono << QList<double>{440} << settings(22050.0, 1) << 22050 << 1;
        QTest::newRow("stereo 44.1 kHz as it comes") << stereo << QList<double>{330, 550} << settings(44100.0, 2) << 44100 << 2;
        QTest::newRow("mono 22.05 kHz for the report recorder") << mono << QList<double>{440} << report << 44100 << 2;
        QTest::newRow("stereo 44.1 kHz at 16 kHz mono") << stereo << QList<double>{330, 550} << settings(16000.0, 1) << 16000 << 1;
        QTest::newRow("AAC asked: mono linear PCM") << stereo << QList<double>{330, 550} << letter << 44100 << 1;
    }

    void recordsTheStandInAsAsked()
    {
        QFETCH(QString, input);
        QFETCH(QList<double>, inputTones);
        QFETCH(QVariantMap, settings);
        QFETCH(int, rate);
        QFETCH(int, channels);
        if (hasCaptureDevice())
            QSKIP("a capture device is present, so the recorder listens to it and not to the stand-in");
        Settings::instance().setCommandLineValue(AudioRecorder::inputSettingKey(), TestHarness::dataPath(input));
        if (settings.contains(AudioRecorder::formatIDKey()))
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^AudioRecorder: no AAC encoder, .*recordTest\\.caf")));

        AudioRecorder recorder(takePath(), settings);
        QCOMPARE(recorder.sampleRate(), rate);
        QCOMPARE(recorder.numberOfChannels(), channels);
        QVERIFY(recorder.prepareToRecord());
        QVERIFY(!recorder.isRecording());
        QElapsedTimer outer;
        outer.start();
        QVERIFY(recorder.record());
        QElapsedTimer inner;
        inner.start();
        QVERIFY(recorder.isRecording());
        QTest::qWait(700);
        const qint64 innerNs = inner.nsecsElapsed();
        recorder.stop();
        const qint64 outerNs = outer.nsecsElapsed();
        QVERIFY(!recorder.isRecording());

        QFile file(takePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const CafHeader header = readHeader(bytes);
        QCOMPARE(header.magic, QByteArray("caff"));
        QCOMPARE(header.descType, QByteArray("desc"));
        QCOMPARE(header.descSize, 32);
        QCOMPARE(header.sampleRate, double(rate));
        QCOMPARE(header.formatID, QByteArray("lpcm"));
        QCOMPARE(header.formatFlags, 2u); // little-endian integers
        QCOMPARE(header.bytesPerPacket, quint32(2 * channels));
        QCOMPARE(header.framesPerPacket, 1u);
        QCOMPARE(header.channels, quint32(channels));
        QCOMPARE(header.bits, 16u);
        QCOMPARE(header.freeType, QByteArray("free"));
        QCOMPARE(header.dataType, QByteArray("data"));
        // The size counts the edit count before the samples.
        QCOMPARE(header.dataSize, bytes.size() - 4096 + 4);

        const QByteArray samples = bytes.mid(4096);
        QCOMPARE(samples.size() % (2 * channels), 0);
        const qint64 frames = samples.size() / (2 * channels);
        // The frames cover the time between record and stop, by the recorder's own clock: no
        // less than the time seen between the calls, no more than the time around them, however
        // long the machine kept the test waiting on either side.
        const double slack = 3;
        QVERIFY2(frames >= double(rate) * innerNs / 1e9 - slack, qPrintable(QString::number(frames)));
        QVERIFY2(frames <= double(rate) * outerNs / 1e9 + slack, qPrintable(QString::number(frames)));

        const auto *values = reinterpret_cast<const qint16 *>(samples.constData());
        for (qint64 frame = 0; frame < frames; ++frame) {
            for (int channel = 0; channel < channels; ++channel) {
                double expected = 0;
                if (channels == 1) {
                    for (double tone : inputTones)
                        expected += tonePeak * std::sin(2 * M_PI * tone * frame / rate) / inputTones.size();
                } else {
                    expected = tonePeak * std::sin(2 * M_PI * inputTones[channel % inputTones.size()] * frame / rate);
                }
                const double actual = qFromLittleEndian(values[frame * channels + channel]);
                if (std::abs(actual - expected) > sampleTolerance)
                    QFAIL(qPrintable(QStringLiteral("frame %1 channel %2: %3, not %4").arg(frame).arg(channel).arg(actual).arg(expected)));
            }
        }
    }

    // Stopped before the stand-in has given anything, the take is still a whole, empty file.
    void stopRightAfterRecordLeavesAValidFile()
    {
        if (hasCaptureDevice())
            QSKIP("a capture device is present, so the recorder listens to it and not to the stand-in");
        Settings::instance().setCommandLineValue(AudioRecorder::inputSettingKey(),
                                                 TestHarness::dataPath(QStringLiteral("media/tone-stereo-44100.wav")));
        AudioRecorder recorder(takePath(), {{AudioRecorder::sampleRateKey(), 44100.0}, {AudioRecorder::numberOfChannelsKey(), 2}});
        QVERIFY(recorder.record());
        recorder.stop();

        QFile file(takePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.size() >= 4096);
        QCOMPARE((bytes.size() - 4096) % 4, 0);
        const CafHeader header = readHeader(bytes);
        QCOMPARE(header.formatID, QByteArray("lpcm"));
        QCOMPARE(header.dataSize, bytes.size() - 4096 + 4);
        // A second stop changes nothing.
        recorder.stop();
        QCOMPARE(QFileInfo(takePath()).size(), bytes.size());
    }

    // A new take replaces the earlier one.
    void recordingAgainReplacesTheTake()
    {
        if (hasCaptureDevice())
            QSKIP("a capture device is present, so the recorder listens to it and not to the stand-in");
        Settings::instance().setCommandLineValue(AudioRecorder::inputSettingKey(),
                                                 TestHarness::dataPath(QStringLiteral("media/tone-mono-22050.wav")));
        {
            QFile earlier(takePath());
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write(QByteArray(20000, 'x'));
        }
        AudioRecorder recorder(takePath(), {{AudioRecorder::sampleRateKey(), 22050.0}});
        QVERIFY(recorder.prepareToRecord());
        recorder.stop();
        QFile file(takePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.size(), 4096);
        QCOMPARE(readHeader(file.readAll()).dataSize, 4);
    }

    void prepareFailsWithoutAnInput_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("log");

        QTest::newRow("no stand-in named") << "" << "";
        QTest::newRow("stand-in missing") << "media/missing.wav" << "^AudioRecorder: cannot read .*missing\\.wav";
        QTest::newRow("stand-in not a WAV") << "media/chime.mp3" << "^AudioRecorder: .*chime\\.mp3 is no WAV file";
    }

    // Where there is no capture device, the stand-in is the only input; without it preparing
    // fails as a refused microphone does, and nothing is written.
    void prepareFailsWithoutAnInput()
    {
        QFETCH(QString, input);
        QFETCH(QString, log);
        if (hasCaptureDevice())
            QSKIP("a capture device is present: the recorder always has an input");
        if (!input.isEmpty())
            Settings::instance().setCommandLineValue(AudioRecorder::inputSettingKey(), TestHarness::dataPath(input));
        if (!log.isEmpty())
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(log));

        AudioRecorder recorder(takePath(), {{AudioRecorder::sampleRateKey(), 44100.0}});
        QVERIFY(!recorder.prepareToRecord());
        QVERIFY(!recorder.isRecording());
        if (!log.isEmpty())
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(log));
        QVERIFY(!recorder.record());
        QVERIFY(!recorder.isRecording());
        recorder.stop();
        QVERIFY(!QFile::exists(takePath()));
    }

    // With a capture device the recorder listens to it; without one (this machine has none)
    // the device path must not be taken at all.
    void recordsFromTheCaptureDeviceWhereThereIsOne()
    {
        AudioRecorder recorder(takePath(), {{AudioRecorder::sampleRateKey(), 44100.0}, {AudioRecorder::numberOfChannelsKey(), 2}});
        if (!hasCaptureDevice()) {
            QVERIFY(!recorder.prepareToRecord());
            return;
        }
        QVERIFY(recorder.record());
        QTest::qWait(500);
        recorder.stop();
        QFile file(takePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(readHeader(bytes).dataSize, bytes.size() - 4096 + 4);
    }
};

PORTAL_TEST(AudioRecorderTest)
#include "AudioRecorderTest.moc"
