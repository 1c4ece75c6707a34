/*
 * Encodes the recorded samples to MP3 on a one-thread pool, away from the caller. Starting only
 * queues a job; the job encodes chunk by chunk into a ".part" file, checks the shared cancel flag
 * before each chunk, and reports back through a queued signal.
 */
#include "reports/RecorderConversion.h"

#include "platform/media/CafFile.h"
#include "reports/SubmitLocalStorage.h"
#include "util/Console.h"

#include <QFile>
#include <QtEndian>

#include <lame/lame.h>

#include <vector>

RecorderConversion &RecorderConversion::shared()
{
    static RecorderConversion conversion;
    return conversion;
}

RecorderConversion::RecorderConversion()
{
    m_worker.setMaxThreadCount(1);
}

void RecorderConversion::start()
{
    const SubmitLocalStorage storage;
    const QString caf = storage.pathOf(SubmitLocalStorage::recordCaf);
    const QString mp3 = storage.pathOf(SubmitLocalStorage::recordMp3);
    // Counted before the job is queued, so isConverting is already true when this method returns.
    ++m_pending;
    m_worker.start([this, caf, mp3] {
        const bool written = audio_PCMtoMP3(caf, mp3, m_cancelled);
        --m_pending;
        // Queued onto this object's thread, so waitForDone can return before converted has been
        // delivered.
        QMetaObject::invokeMethod(this, [this, written] { emit converted(written); }, Qt::QueuedConnection);
    });
}

void RecorderConversion::waitForDone()
{
    m_worker.waitForDone();
}

void RecorderConversion::cancelAndJoin()
{
    // Queued jobs still run, but each meets the flag on its first pass and ends without an MP3.
    // The flag is cleared only once the pool is idle, or a later job would slip through.
    m_cancelled = true;
    m_worker.waitForDone();
    m_cancelled = false;
}

bool RecorderConversion::audio_PCMtoMP3(const QString &cafPath, const QString &mp3Path, const std::atomic_bool &cancelled)
{
    if (QFile::remove(mp3Path))
        Console::write(QStringLiteral("删除"));
    QFile caf(cafPath);
    const bool cafOpen = caf.open(QIODevice::ReadOnly) && caf.seek(platform::CafFile::samplesOffset);
    const QString partPath = mp3Path + QStringLiteral(".part");
    QFile part(partPath);
    const bool partOpen = part.open(QIODevice::WriteOnly | QIODevice::Truncate);

    lame_t lame = lame_init();
    lame_set_in_samplerate(lame, 44100);
    lame_set_VBR(lame, vbr_default);
    lame_init_params(lame);

    constexpr int bytesPerFrame = 4;
    // Two samples per frame: 8192 frames are 16384 shorts, or 32768 bytes read at a time, against
    // an output buffer of 17440 bytes.
    std::vector<short> input(framesPerChunk * 2);
    std::vector<unsigned char> output(outputBufferSize(framesPerChunk));
    bool whole = true;
    // A pass without frames flushes the encoder and ends the loop: 10000 frames take passes of
    // 8192 and 1808, then the flush.
    forever {
        if (cancelled) {
            whole = false;
            break;
        }
        const qint64 read = cafOpen ? caf.read(reinterpret_cast<char *>(input.data()), framesPerChunk * bytesPerFrame) : 0;
        // A partial frame at the end is no frame.
        const int frames = read > 0 ? int(read / bytesPerFrame) : 0;
        for (int sample = 0; sample < frames * 2; ++sample)
            input[sample] = qFromLittleEndian(input[sample]);
        const int encoded = frames > 0
            ? lame_encode_buffer_interleaved(lame, input.data(), frames, output.data(), int(output.size()))
            : lame_encode_flush(lame, output.data(), int(output.size()));
        if (encoded < 0) {
            Console::write(QStringLiteral("MP3 conversion failed: LAME answered %1").arg(encoded));
            whole = false;
            break;
        }
        if (partOpen)
            part.write(reinterpret_cast<const char *>(output.data()), encoded);
        if (frames == 0)
            break;
    }
    lame_close(lame);
    part.close();
    if (!whole || !partOpen) {
        QFile::remove(partPath);
        return false;
    }
    return QFile::rename(partPath, mp3Path);
}
