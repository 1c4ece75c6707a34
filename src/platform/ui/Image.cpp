#include "platform/ui/Image.h"

#include "platform/core/Bundle.h"

#include <QFileInfo>
#include <QPixmapCache>

namespace platform {

QPixmap Image::named(const QString &name)
{
    if (name.isEmpty())
        return {};
    const QFileInfo info(name);
    const QString type = info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix();
    const QString base = info.suffix().isEmpty() ? name : name.left(name.size() - type.size() - 1);
    const QString cacheKey = QStringLiteral("bundle:") + base + QLatin1Char('.') + type;
    QPixmap image;
    if (QPixmapCache::find(cacheKey, &image))
        return image;
    const QString doubled = Bundle::pathForResource(base + QStringLiteral("@2x"), type);
    if (!doubled.isEmpty() && image.load(doubled)) {
        image.setDevicePixelRatio(2.0);
    } else {
        const QString plain = Bundle::pathForResource(base, type);
        if (plain.isEmpty() || !image.load(plain))
            return {};
    }
    QPixmapCache::insert(cacheKey, image);
    return image;
}

QSizeF Image::pointSize(const QPixmap &image)
{
    return image.deviceIndependentSize();
}

} // namespace platform
