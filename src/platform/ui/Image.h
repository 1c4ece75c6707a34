#pragma once

#include <QPixmap>
#include <QString>

namespace platform {

// Images installed with the application, looked up by name as the device does: "name.png" or
// "name" (type png); a double-resolution "name@2x.png" is used when present, drawn at half size.
class Image
{
public:
    // A null pixmap when the bundle has no such image.
    static QPixmap named(const QString &name);
    // The image's size in points.
    static QSizeF pointSize(const QPixmap &image);
};

} // namespace platform
