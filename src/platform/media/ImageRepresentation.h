#pragma once

#include <QByteArray>

class QImage;

namespace platform {

// The device's encoded forms of an image.
class ImageRepresentation
{
public:
    // JPEG at the device's compression quality, 0 (smallest) to 1 (best); 0.1 is Qt's 10.
    // Empty for an image that cannot be encoded.
    static QByteArray JPEGRepresentation(const QImage &image, double compressionQuality);
};

} // namespace platform
