#pragma once

#include <QByteArray>

#include <optional>

namespace platform {

// The device's Core Audio file of linear PCM, as its recorder writes it: the description, a
// free chunk that pads the header so that the samples start at byte 4096, and the data chunk of
// 16-bit little-endian interleaved samples.
class CafFile
{
public:
    static constexpr qint64 samplesOffset = 4096;
    static constexpr int bitsPerChannel = 16;

    struct Description
    {
        double sampleRate = 0;
        int channelsPerFrame = 0;
        int bitsPerChannel = 0;
        bool littleEndian = false;
        bool linearPCM = false;
    };

    // The header up to the samples; a data size of -1 means "up to the end of the file", as
    // while recording.
    static QByteArray header(double sampleRate, int channels, qint64 dataBytes = -1);
    // Where the data chunk's size lies, to be written once the recording is whole.
    static constexpr qint64 dataSizeOffset = samplesOffset - 12;
    static QByteArray dataSizeField(qint64 dataBytes);

    // The description and samples of a CAF file, none when it is not one or its samples are not
    // 16-bit little-endian linear PCM.
    static std::optional<CafFile> parse(const QByteArray &bytes);

    Description description() const { return m_description; }
    QByteArray samples() const { return m_samples; }
    // The same samples behind a WAV header, which the media framework can play.
    QByteArray toWav() const;

private:
    Description m_description;
    QByteArray m_samples;
};

} // namespace platform
