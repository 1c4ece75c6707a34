#include "platform/media/WavFile.h"

#include <QDataStream>
#include <QIODevice>

namespace platform {

namespace {
constexpr quint16 pcmFormat = 1;
constexpr quint16 pcmBits = 16;
} // namespace

WavFile::WavFile(int sampleRate, int channels, const QByteArray &samples)
    : m_sampleRate(sampleRate)
    , m_channels(channels)
    , m_samples(samples)
{
}

std::optional<WavFile> WavFile::parse(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::LittleEndian);
    char tag[4];
    quint32 riffSize = 0;
    if (in.readRawData(tag, 4) != 4 || QByteArray(tag, 4) != "RIFF")
        return std::nullopt;
    in >> riffSize;
    if (in.readRawData(tag, 4) != 4 || QByteArray(tag, 4) != "WAVE")
        return std::nullopt;

    quint16 format = 0, channels = 0, bits = 0;
    quint32 rate = 0;
    while (!in.atEnd()) {
        quint32 size = 0;
        if (in.readRawData(tag, 4) != 4)
            break;
        in >> size;
        const QByteArray chunk(tag, 4);
        const qint64 start = in.device()->pos();
        if (chunk == "fmt ") {
            quint32 byteRate = 0;
            quint16 blockAlign = 0;
            in >> format >> channels >> rate >> byteRate >> blockAlign >> bits;
        } else if (chunk == "data") {
            if (format != pcmFormat || bits != pcmBits || channels == 0 || rate == 0)
                return std::nullopt;
            QByteArray samples = bytes.mid(start, size);
            samples.truncate(samples.size() - samples.size() % (2 * channels));
            return WavFile(int(rate), int(channels), samples);
        }
        // Chunks are padded to an even length.
        if (!in.device()->seek(start + size + (size & 1)))
            break;
    }
    return std::nullopt;
}

QByteArray WavFile::bytes() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint16 blockAlign = quint16(m_channels * pcmBits / 8);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + m_samples.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << pcmFormat << quint16(m_channels) << quint32(m_sampleRate) << quint32(m_sampleRate * blockAlign) << blockAlign
        << pcmBits;
    out.writeRawData("data", 4);
    out << quint32(m_samples.size());
    out.writeRawData(m_samples.constData(), int(m_samples.size()));
    return bytes;
}

} // namespace platform
