/*
 * Writes the front of a CAF recording and reads such a file back, with big-endian fields around
 * little-endian samples. While the length is unknown, header() leaves the data size open, and
 * dataSizeField() gives the eight bytes to put at dataSizeOffset afterwards. parse() walks the
 * chunks up to the data chunk and gives up unless a fitting description came before it. toWav()
 * hands the parsed samples on unchanged.
 */
#include "platform/media/CafFile.h"

#include "platform/media/WavFile.h"

#include <QDataStream>
#include <QIODevice>

namespace platform {

namespace {

constexpr quint32 linearPCMFormat = 0x6c70636d; // 'lpcm'
constexpr quint32 littleEndianFlag = 2;
constexpr qint64 descriptionBytes = 32;
constexpr qint64 chunkHeaderBytes = 12;
// The data chunk starts with its edit count.
constexpr qint64 editCountBytes = 4;

// The type must hold at least four characters. The size counts the bytes after this 12-byte header
// and follows the byte order set on the stream.
void writeChunkHeader(QDataStream &out, const char *type, qint64 size)
{
    out.writeRawData(type, 4);
    out << size;
}

} // namespace

QByteArray CafFile::header(double sampleRate, int channels, qint64 dataBytes)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    out.writeRawData("caff", 4);
    out << quint16(1) << quint16(0);

    writeChunkHeader(out, "desc", descriptionBytes);
    // A packet is one frame here, so stereo has 2 * 16 / 8 = 4 bytes per packet.
    const quint32 bytesPerFrame = quint32(channels * bitsPerChannel / 8);
    out << sampleRate << linearPCMFormat << littleEndianFlag << bytesPerFrame << quint32(1) << quint32(channels)
        << quint32(bitsPerChannel);

    // By now 8 + 12 + 32 = 52 bytes are written, so the padding is 4096 - 52 - 12 - 12 - 4 = 4016
    // bytes. That puts the data chunk's size at byte 4084, which is dataSizeOffset.
    const qint64 freeBytes = samplesOffset - bytes.size() - chunkHeaderBytes - chunkHeaderBytes - editCountBytes;
    writeChunkHeader(out, "free", freeBytes);
    out.writeRawData(QByteArray(freeBytes, '\0').constData(), int(freeBytes));

    writeChunkHeader(out, "data", dataBytes < 0 ? -1 : dataBytes + editCountBytes);
    out << quint32(0);
    return bytes;
}

// The edit count belongs to the chunk, so 1000 bytes of samples give a size of 1004.
QByteArray CafFile::dataSizeField(qint64 dataBytes)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    out << qint64(dataBytes + editCountBytes);
    return bytes;
}

std::optional<CafFile> CafFile::parse(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::BigEndian);
    in.setFloatingPointPrecision(QDataStream::DoublePrecision);
    char type[4];
    if (in.readRawData(type, 4) != 4 || QByteArray(type, 4) != "caff")
        return std::nullopt;
    in.skipRawData(4);

    CafFile file;
    bool described = false;
    while (!in.atEnd()) {
        qint64 size = 0;
        if (in.readRawData(type, 4) != 4)
            return std::nullopt;
        in >> size;
        if (in.status() != QDataStream::Ok)
            return std::nullopt;
        const QByteArray chunk(type, 4);
        const qint64 start = in.device()->pos();
        if (chunk == "desc") {
            quint32 format = 0, flags = 0, bytesPerPacket = 0, framesPerPacket = 0, channels = 0, bits = 0;
            in >> file.m_description.sampleRate >> format >> flags >> bytesPerPacket >> framesPerPacket >> channels >> bits;
            file.m_description.linearPCM = format == linearPCMFormat;
            file.m_description.littleEndian = flags & littleEndianFlag;
            file.m_description.channelsPerFrame = int(channels);
            file.m_description.bitsPerChannel = int(bits);
            described = in.status() == QDataStream::Ok;
        } else if (chunk == "data") {
            // A size of -1 runs to the end of the file: a recording that was never closed.
            const qint64 available = bytes.size() - start;
            // A file that was cut short still yields the samples it has.
            const qint64 length = size < 0 ? available : qMin(size, available);
            if (length < editCountBytes)
                return std::nullopt;
            file.m_samples = bytes.mid(start + editCountBytes, length - editCountBytes);
            const Description &description = file.m_description;
            if (!described || !description.linearPCM || !description.littleEndian || description.bitsPerChannel != bitsPerChannel
                || description.channelsPerFrame < 1 || description.sampleRate <= 0)
                return std::nullopt;
            return file;
        }
        // Moves on by the chunk's stated size, not by what was read, so unknown chunks are passed
        // over. A chunk said to end beyond the file fails the seek.
        if (size < 0 || !in.device()->seek(start + size))
            return std::nullopt;
    }
    return std::nullopt;
}

QByteArray CafFile::toWav() const
{
    return WavFile(qRound(m_description.sampleRate), m_description.channelsPerFrame, m_samples).bytes();
}

} // namespace platform
