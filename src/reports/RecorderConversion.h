#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>

// The MP3 conversion of the recorder's CAF file, on one serial worker that every recorder and
// form share: conversions never overlap, each writes a temporary file renamed over
// "recordTest.mp3" only when whole, so nobody can read a half-written or stale MP3. Play and a
// submission wait for the worker; Back cancels and joins it before deleting the files.
class RecorderConversion : public QObject
{
    Q_OBJECT
public:
    static RecorderConversion &shared();

    // Queues a conversion of the folder's "recordTest.caf" into "recordTest.mp3".
    void start();
    // Blocks until every queued conversion has ended.
    void waitForDone();
    // Ends the running conversion early (leaving no MP3), drops the queued ones and waits.
    void cancelAndJoin();
    bool isConverting() const { return m_pending.load() > 0; }

    // Converts the CAF samples after its 4096-byte header (16-bit stereo, 44.1 kHz) with LAME.
    // A CAF file that does not open counts as one without samples: the MP3 holds only the
    // encoder's flush. Answers whether the MP3 file was written; a cancel or an encoder error
    // leaves none, and a removed earlier MP3 is logged "删除".
    static bool audio_PCMtoMP3(const QString &cafPath, const QString &mp3Path, const std::atomic_bool &cancelled);

    // LAME's worst case for a chunk of frames, plus the room its flush asks for.
    static int outputBufferSize(int frames) { return frames * 5 / 4 + 7200; }
    static constexpr int framesPerChunk = 8192;

signals:
    // On the main thread after each conversion, whatever its outcome.
    void converted(bool written);

private:
    RecorderConversion();

    QThreadPool m_worker;
    std::atomic_int m_pending{0};
    std::atomic_bool m_cancelled{false};
};
