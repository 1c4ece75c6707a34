/*
 * Turns CAF takes into MP3, decodes the MP3 again and compares frame count and loudness with what
 * went in, since MP3 bytes themselves are not worth comparing. The direct tests call the converter
 * with paths under the harness home. The screen tests tap through a presented recorder and look at
 * the files in the submit storage. Both kinds share one process-wide conversion and one input
 * setting, so the cleanup after each test has to put both back. The last test checks where the two
 * tool bars place their buttons.
 */
#include "DatabaseTest.h"
#include "SubmitStage.h"
#include "TestRegistry.h"

#include "platform/core/Settings.h"
#include "platform/media/AudioRecorder.h"
#include "platform/media/CafFile.h"
#include "reports/RecorderConversion.h"
#include "reports/RecorderToolBarView.h"
#include "reports/RecorderViewController.h"
#include "reports/SubmitLocalStorage.h"
#include "reports/SubmitToolBar.h"
#include "platform/ui/Button.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

#include <lame/lame.h>

#include <atomic>
#include <cmath>
#include <optional>

namespace {

struct RecorderConversionDecoded
{
    // Counted per channel: one left and one right sample together make one frame.
    qint64 frames = 0;
    // Largest absolute value over both channels, 0 for silence or for no frames.
    int peak = 0;
};

// Decodes an MP3 file with LAME's own decoder: how many stereo frames it holds and its loudest sample.
std::optional<RecorderConversionDecoded> recorderConversionDecode(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The whole file stays in memory because the decoder takes a pointer to non-const bytes.
    QByteArray bytes = file.readAll();
    hip_t hip = hip_decode_init();
    RecorderConversionDecoded decoded;
    // Room for 4608 samples per channel, four times the 1152 of an MPEG-1 Layer III frame.
    std::vector<short> left(1152 * 4);
    std::vector<short> right(1152 * 4);
    const auto take = [&](int samples) {
        decoded.frames += samples;
        // Widening to int before abs matters for -32768, whose absolute value does not fit in a
        // short.
        for (int i = 0; i < samples; ++i)
            decoded.peak = std::max({decoded.peak, std::abs(int(left[i])), std::abs(int(right[i]))});
    };
    // Each call gives at most one frame's samples, and none for the encoder's header frame.
    bool broken = false;
    constexpr qsizetype chunk = 512;
    // Feeding in small pieces keeps the decoder's input short. A file of 1100 bytes goes in as
    // 512, 512 and 76; an empty one skips the loop and decodes to 0 frames.
    for (qsizetype at = 0; at < bytes.size() && !broken; at += chunk) {
        const qsizetype length = std::min(chunk, bytes.size() - at);
        int samples = hip_decode1(hip, reinterpret_cast<unsigned char *>(bytes.data() + at), size_t(length), left.data(), right.data());
        // One piece can complete several MP3 frames. Calling again with no new input drains those
        // already buffered until the decoder returns 0, which means it needs more bytes.
        while (samples > 0) {
            take(samples);
            samples = hip_decode1(hip, nullptr, 0, left.data(), right.data());
        }
        // The inner loop ends on 0 or on a negative value, and only the negative one is a decoding
        // error.
        broken = samples < 0;
    }
    // Reached after an error too, so the decoder is released on both outcomes; the early return
    // above happens before it exists.
    hip_decode_exit(hip);
    return broken ? std::nullopt : std::optional(decoded);
}

// A CAF file of the recorder's layout: a header of the given byte up to 4096, then the samples.
QByteArray recorderConversionCaf(char headerByte, qint64 frames, int extraBytes, double amplitude)
{
    // Filling the header with one chosen byte lets a test make it loud, so that a header encoded
    // as sound shows up in the peak.
    QByteArray caf(platform::CafFile::samplesOffset, headerByte);
    // Four bytes per frame: two channels of 16 bits. The extra bytes stay zero, and 1 to 3 of them
    // form an incomplete last frame.
    QByteArray samples(frames * 4 + extraBytes, 0);
    auto *data = reinterpret_cast<qint16 *>(samples.data());
    for (qint64 frame = 0; frame < frames; ++frame) {
        // A 440 Hz sine at 44100 frames a second, about 100 frames per period. The amplitude has
        // to stay within 32767 for the cast to hold it.
        const auto value = qint16(amplitude * std::sin(2 * M_PI * 440 * double(frame) / 44100));
        // Stored little-endian whatever the host's byte order, with the same value on both
        // channels.
        data[frame * 2] = qToLittleEndian(value);
        data[frame * 2 + 1] = qToLittleEndian(value);
    }
    return caf + samples;
}

} // namespace

// The recorder's MP3 conversion with LAME, and the recorder screen around it.
class RecorderConversionTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    // Qt Test runs this after every test function and data row, also after a failed or skipped
    // one. The worker is joined before the base class cleans up, and the input setting is emptied
    // so that the tone file does not reach the next test.
    void cleanup()
    {
        RecorderConversion::shared().cancelAndJoin();
        platform::Settings::instance().setCommandLineValue(platform::AudioRecorder::inputSettingKey(), QString());
        DatabaseTest::cleanup();
    }

    void convertsTheSamplesAfterTheHeader_data()
    {
        QTest::addColumn<QByteArray>("caf"); // empty: no CAF file at all
        QTest::addColumn<qint64>("frames");
        QTest::addColumn<int>("peakAtMost");
        QTest::addColumn<int>("peakAtLeast");

        // The frame count comes from the file size: what follows the 4096 header bytes, divided by
        // 4. The peak limits only ask that the take is not silent.
        QTest::newRow("a recorded take") << TestHarness::dataFile("media/take-stereo-44100.caf")
                                         << qint64((TestHarness::dataFile("media/take-stereo-44100.caf").size() - 4096) / 4) << 32767 << 1;
        // Header bytes of 0x7f read as samples would be 0x7f7f, or 32639, far above the limit of
        // 600. The peak has to catch this, because 4096 header bytes are just 1024 frames and
        // would fit within the tolerance on the frame count.
        QTest::newRow("a loud header is skipped: a quiet take stays quiet")
            << recorderConversionCaf(char(0x7f), 20000, 0, 200) << qint64(20000) << 600 << 50;
        // 16684 frames make two full chunks of 8192 and a rest of 300; the 3 bytes after them are
        // less than one frame.
        QTest::newRow("more than one chunk, partial last frame dropped")
            << recorderConversionCaf(0, 8192 * 2 + 300, 3, 12000) << qint64(8192 * 2 + 300) << 32767 << 6000;
        QTest::newRow("header only: flush only") << recorderConversionCaf(0, 0, 0, 0) << qint64(0) << 64 << 0;
        // Ends before the sample offset. Its bytes taken as sound would give 0x7878, or 30840,
        // well over the limit of 64.
        QTest::newRow("shorter than its header: flush only") << QByteArray(1000, 'x') << qint64(0) << 64 << 0;
        QTest::newRow("no CAF file: flush only") << QByteArray() << qint64(0) << 64 << 0;
    }

    void convertsTheSamplesAfterTheHeader()
    {
        QFETCH(QByteArray, caf);
        QFETCH(qint64, frames);
        QFETCH(int, peakAtMost);
        QFETCH(int, peakAtLeast);
        const QString cafPath = m_harness->homePath() + "/take.caf";
        const QString mp3Path = m_harness->homePath() + "/take.mp3";
        // The inner scope closes the file, and so flushes it, before the converter opens it.
        if (!caf.isEmpty()) {
            QFile file(cafPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(caf);
        }
        // Stays false throughout, so the conversion runs to its end.
        const std::atomic_bool cancelled{false};
        QVERIFY(RecorderConversion::audio_PCMtoMP3(cafPath, mp3Path, cancelled));
        QVERIFY(!QFile::exists(mp3Path + ".part"));
        // For 20000 frames put in, 20000 to 23455 decoded ones pass: nothing may be lost, and the
        // surplus has to stay below 3456.
        const std::optional<RecorderConversionDecoded> decoded = recorderConversionDecode(mp3Path);
        QVERIFY(decoded);
        // The decoder adds the encoder's delay and pads the last MPEG frame.
        QVERIFY2(decoded->frames >= frames && decoded->frames - frames < 3 * 1152,
                 qPrintable(QStringLiteral("%1 frames decoded for %2").arg(decoded->frames).arg(frames)));
        QVERIFY2(decoded->peak <= peakAtMost && decoded->peak >= peakAtLeast, qPrintable(QString::number(decoded->peak)));
    }

    // An earlier MP3 is removed first; a cancelled conversion leaves no MP3 at all.
    void aCancelledConversionLeavesNoFile()
    {
        const QString cafPath = m_harness->homePath() + "/take.caf";
        const QString mp3Path = m_harness->homePath() + "/take.mp3";
        QFile caf(cafPath);
        QVERIFY(caf.open(QIODevice::WriteOnly));
        caf.write(recorderConversionCaf(0, 44100, 0, 8000));
        // Closing flushes the samples, so the converter has real input and cancelling is the only
        // reason for it to fail.
        caf.close();
        QFile old(mp3Path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Content that is no MP3, to show that the old file goes away even though no new one
        // replaces it.
        old.write("stale");
        old.close();
        // Set before the call, so the outcome does not depend on timing.
        const std::atomic_bool cancelled{true};
        QVERIFY(!RecorderConversion::audio_PCMtoMP3(cafPath, mp3Path, cancelled));
        QVERIFY(!QFile::exists(mp3Path));
        QVERIFY(!QFile::exists(mp3Path + ".part"));
    }

    // The output buffer fits LAME's worst case for a full chunk.
    void theOutputBufferFitsAFullChunk()
    {
        // LAME's documented bound is 1.25 times the samples per channel plus 7200 bytes: 10240 +
        // 7200 = 17440 for a full chunk.
        QCOMPARE(RecorderConversion::outputBufferSize(RecorderConversion::framesPerChunk), 8192 * 5 / 4 + 7200);
    }

    // Record from the stand-in microphone, stop, then Play at once: Play waits for the
    // conversion and plays a whole MP3 of the take.
    void stopThenPlayPlaysAWholeFile()
    {
        if (platform::AudioRecorder::hasCaptureDevice())
            QSKIP("a capture device is present, so the recorder listens to it");
        // Has to be set before the tap that starts recording.
        platform::Settings::instance().setCommandLineValue(platform::AudioRecorder::inputSettingKey(),
                                                           TestHarness::dataPath("media/tone-stereo-44100.wav"));
        SubmitStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *recorder = new RecorderViewController;
        recorder->setIsFrom("write");
        stage.root->presentViewController(recorder, false);
        QVERIFY(Touch::waitFor([recorder] { return recorder->isOnScreen(); }));
        QVERIFY(recorder->playButton()->isHidden());

        Touch::tap(recorder->toolBar()->recorderButton());
        QCOMPARE(recorder->recorderTag(), 1);
        QVERIFY(recorder->toolBar()->recorderButton()->isSelected());
        QCOMPARE(recorder->textLable()->text(), QStringLiteral("录音中......"));
        // Keeps the event loop running while the take grows; the test later needs at least one
        // recorded frame.
        QTest::qWait(600);
        Touch::tap(recorder->toolBar()->recorderButton());
        QCOMPARE(recorder->recorderTag(), 0);
        QVERIFY(!recorder->toolBar()->recorderButton()->isSelected());
        QVERIFY(!recorder->playButton()->isHidden());
        // No wait between stopping and this tap, so the conversion may still be running when Play
        // is pressed.
        Touch::tap(recorder->playButton());
        QCOMPARE(recorder->playTag(), 1);

        const SubmitLocalStorage storage;
        // A missing CAF has size 0 and would give -1024 here, so the check for more than zero also
        // covers that case.
        const qint64 cafFrames = (QFile(storage.pathOf(SubmitLocalStorage::recordCaf)).size() - 4096) / 4;
        QVERIFY(cafFrames > 0);
        // Read straight after the tap, without waiting: it decodes to the full length only if the
        // MP3 was complete when the tap returned.
        const std::optional<RecorderConversionDecoded> decoded = recorderConversionDecode(storage.pathOf(SubmitLocalStorage::recordMp3));
        QVERIFY(decoded);
        QVERIFY(decoded->frames >= cafFrames && decoded->frames - cafFrames < 3 * 1152);
        Touch::tap(recorder->playButton());
        QCOMPARE(recorder->playTag(), 0);
    }

    // Back while a long conversion runs: the conversion is cancelled and joined, and neither
    // file is left, nor brought back later.
    void backMidConversionLeavesNoFile()
    {
        SubmitStage stage(*m_harness);
        QVERIFY(stage.ready());
        const SubmitLocalStorage storage;
        QFile caf(storage.pathOf(SubmitLocalStorage::recordCaf));
        QVERIFY(caf.open(QIODevice::WriteOnly));
        // Two minutes are 5,292,000 frames, about 21 MB, to keep the conversion busy until Back is
        // tapped.
        caf.write(recorderConversionCaf(0, 44100 * 120, 0, 9000));
        caf.close();
        auto *recorder = new RecorderViewController;
        recorder->setIsFrom("write");
        stage.root->presentViewController(recorder, false);
        QVERIFY(Touch::waitFor([recorder] { return recorder->isOnScreen(); }));
        // Started directly on the stored CAF, so the test needs no recording.
        RecorderConversion::shared().start();
        QVERIFY(RecorderConversion::shared().isConverting());
        Touch::tap(recorder->toolBar()->backButton());
        // Checked with no wait after the tap, so cancelling and joining must have finished inside
        // the Back handling.
        QVERIFY(!RecorderConversion::shared().isConverting());
        QVERIFY(!storage.exists(SubmitLocalStorage::recordCaf));
        QVERIFY(!storage.exists(SubmitLocalStorage::recordMp3));
        QVERIFY(!storage.exists(SubmitLocalStorage::recordMp3 + ".part"));
        // Gives queued events time to run, to catch an MP3 written after the screen has gone.
        QTest::qWait(100);
        QVERIFY(!storage.exists(SubmitLocalStorage::recordMp3));
    }

    // Confirm without any recording closes and leaves no MP3; with a CAF left over it converts it.
    void confirmConvertsWhatIsLeft_data()
    {
        QTest::addColumn<bool>("leftOver");
        QTest::newRow("nothing recorded") << false;
        QTest::newRow("an earlier take") << true;
    }

    void confirmConvertsWhatIsLeft()
    {
        QFETCH(bool, leftOver);
        SubmitStage stage(*m_harness);
        QVERIFY(stage.ready());
        const SubmitLocalStorage storage;
        if (leftOver) {
            QFile caf(storage.pathOf(SubmitLocalStorage::recordCaf));
            QVERIFY(caf.open(QIODevice::WriteOnly));
            // A tenth of a second of sound; the file closes at the end of this block, before the
            // recorder appears.
            caf.write(recorderConversionCaf(0, 4410, 0, 9000));
        }
        auto *recorder = new RecorderViewController;
        recorder->setIsFrom("write");
        stage.root->presentViewController(recorder, false);
        QVERIFY(Touch::waitFor([recorder] { return recorder->isOnScreen(); }));
        // This button belongs to the tool bar and closes the screen, unlike the recorder's own
        // play button, which plays the take.
        Touch::tap(recorder->toolBar()->playButton());
        QVERIFY(Touch::waitFor([&stage] { return !stage.root->presentedViewController(); }));
        // The screen can close while the conversion is still running, so the MP3 is looked for
        // only once that is done.
        RecorderConversion::shared().waitForDone();
        QCOMPARE(storage.exists(SubmitLocalStorage::recordMp3), leftOver);
    }

    void toolBarsPlaceTheirButtons_data()
    {
        QTest::addColumn<bool>("withText");
        QTest::addColumn<QList<double>>("xs"); // voice, photo, video
        // The buttons are 73.6 apart in both rows. Without the text button the other three move
        // left by 33.6, for example from 107.2 to 73.6.
        QTest::newRow("all four") << true << QList<double>{107.2, 180.8, 254.4};
        QTest::newRow("without a text image") << false << QList<double>{73.6, 147.2, 220.8};
    }

    void toolBarsPlaceTheirButtons()
    {
        QFETCH(bool, withText);
        QFETCH(QList<double>, xs);
        // Set before the bars are built, as the expected frames follow from it: a bar 40 high on a
        // 568 high screen starts at 528.
        platform::Screen::setSize(QSize(320, 568));
        SubmitToolBar bar(std::nullopt, withText ? std::optional<QString>("swrite.png") : std::nullopt, QString("svoice.png"),
                          QString("sphoto.png"), QString("svideo.png"));
        QCOMPARE(bool(bar.textButton()), withText);
        QCOMPARE(bar.recorderButton()->frame().x(), xs.at(0));
        QCOMPARE(bar.photoButton()->frame().x(), xs.at(1));
        QCOMPARE(bar.expandButton()->frame().x(), xs.at(2));
        QCOMPARE(bar.frame(), QRectF(0, 528, 320, 40));

        // An image given as nullopt yields no button. The one left is 40 wide and centred: (320 -
        // 40) / 2 = 140.
        RecorderToolBarView recorderBar(std::nullopt, QString("voiceno"), QString("svoice.png"), std::nullopt);
        QVERIFY(!recorderBar.playButton());
        QCOMPARE(recorderBar.recorderButton()->frame(), QRectF(140, 0, 40, 40));
        QVERIFY(!recorderBar.recorderButton()->imageForState(platform::Button::State::Selected).isNull());
    }
};

// Q_OBJECT in a .cpp file needs moc's output included after the class, as done below.
PORTAL_TEST(RecorderConversionTest)
#include "RecorderConversionTest.moc"
