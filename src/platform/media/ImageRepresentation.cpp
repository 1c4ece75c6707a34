/*
 * Encodes an image as JPEG into a byte array in memory.
 */
#include "platform/media/ImageRepresentation.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <cmath>

namespace platform {

QByteArray ImageRepresentation::JPEGRepresentation(const QImage &image, double compressionQuality)
{
    if (image.isNull())
        return {};
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // Clamped before scaling, so 1.7 counts as 1 and gives 100, while 0.45 gives 45.
    writer.setQuality(int(std::lround(qBound(0.0, compressionQuality, 1.0) * 100)));
    if (!writer.write(image))
        return {};
    return data;
}

} // namespace platform
