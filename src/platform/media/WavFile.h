#pragma once

#include <QByteArray>

#include <optional>

namespace platform {

// A RIFF WAVE file of 16-bit linear PCM: what stands in for a microphone, and the form in which
// the media framework plays the recorder's samples.
class WavFile
{
public:
    WavFile(int sampleRate, int channels, const QByteArray &samples);

    // None when the bytes are not a WAVE file of 16-bit PCM.
    static std::optional<WavFile> parse(const QByteArray &bytes);

    int sampleRate() const { return m_sampleRate; }
    int channels() const { return m_channels; }
    // Interleaved, little-endian.
    QByteArray samples() const { return m_samples; }
    qint64 frameCount() const { return m_samples.size() / (2 * m_channels); }
    QByteArray bytes() const;

private:
    int m_sampleRate;
    int m_channels;
    QByteArray m_samples;
};

} // namespace platform
