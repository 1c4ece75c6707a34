#include "platform/net/BodyInflater.h"

#include <zlib.h>

namespace platform {

namespace {
// 15-bit window; +32 detects a gzip or zlib header, a negative value reads a raw stream.
constexpr int gzipOrZlib = 15 + 32;
constexpr int raw = -15;
} // namespace

std::optional<QByteArray> BodyInflater::inflate(const QByteArray &compressed)
{
    if (auto wrapped = inflate(compressed, gzipOrZlib))
        return wrapped;
    return inflate(compressed, raw);
}

std::optional<QByteArray> BodyInflater::inflate(const QByteArray &compressed, int windowBits)
{
    z_stream stream{};
    if (inflateInit2(&stream, windowBits) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
    stream.avail_in = static_cast<uInt>(compressed.size());

    QByteArray inflated;
    char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk);
        stream.avail_out = sizeof chunk;
        status = ::inflate(&stream, Z_NO_FLUSH);
        if (status == Z_OK || status == Z_STREAM_END)
            inflated.append(chunk, qsizetype(sizeof chunk - stream.avail_out));
        // Input used up without the stream's end: the body was cut short.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)
            status = Z_DATA_ERROR;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END)
        return std::nullopt;
    return inflated;
}

} // namespace platform
