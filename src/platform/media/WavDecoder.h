#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QAudioBuffer;
class QAudioDecoder;
class QBuffer;
class QUrl;

namespace platform {

// Decodes a compressed sound whole, as WAV of 16-bit samples in memory. The framework's player
// learns the length of an MP3 without a length header (as LAME writes them) by estimating it
// from the frames read so far, and ends every play after a seek, a replay included, at that
// estimate, which for a voice that starts loud and tails off quietly falls seconds short; a WAV
// says its length exactly. The answer comes once, on the main thread.
class WavDecoder : public QObject
{
    Q_OBJECT
public:
    // Both start at once.
    WavDecoder(const QUrl &url, QObject *parent);
    WavDecoder(const QByteArray &encoded, QObject *parent);
    ~WavDecoder() override;

signals:
    void decoded(const QByteArray &wav);
    void failed(const QString &error);

private:
    explicit WavDecoder(QObject *parent);
    void take(const QAudioBuffer &buffer);
    void finish();

    QAudioDecoder *m_decoder;
    // The encoded sound while it is read, when it came in memory.
    QBuffer *m_encoded = nullptr;
    int m_sampleRate = 0;
    int m_channels = 0;
    QByteArray m_samples;
};

} // namespace platform
