#pragma once

#include <QByteArray>

#include <optional>

namespace platform {

// Inflates an HTTP body sent with Content-Encoding gzip or deflate. Servers disagree on what
// "deflate" means, so both the zlib-wrapped and the raw stream are accepted.
class BodyInflater
{
public:
    // No value when the data is not a complete compressed stream.
    static std::optional<QByteArray> inflate(const QByteArray &compressed);

private:
    static std::optional<QByteArray> inflate(const QByteArray &compressed, int windowBits);
};

} // namespace platform
