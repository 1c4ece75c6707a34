#include "platform/ui/ImageView.h"

#include "platform/net/ImageLoader.h"
#include "platform/ui/Image.h"

#include <QPainter>
#include <QPixmapCache>

namespace platform {

ImageView::ImageView(QWidget *parent)
    : ViewBase<QWidget>(parent)
{
    setUserInteractionEnabled(false);
}

ImageView::ImageView(const QRectF &frame, QWidget *parent)
    : ImageView(parent)
{
    setFrame(frame);
}

void ImageView::setImage(const QPixmap &image)
{
    m_image = image;
    update();
    emit imageChanged();
}

void ImageView::setImageNamed(const QString &name)
{
    setImage(Image::named(name));
}

void ImageView::setImageWithURL(const QUrl &url, const QPixmap &placeholder)
{
    setImage(placeholder);
    ImageLoader::shared().load(this, url, [this](const QImage &image) {
        if (!image.isNull())
            setImage(QPixmap::fromImage(image));
    });
}

void ImageView::setContentMode(ContentMode mode)
{
    m_contentMode = mode;
    update();
}

QRectF ImageView::drawnRect() const
{
    const QRectF area = bounds();
    const QSizeF natural = Image::pointSize(m_image);
    QRectF target(QPointF(), natural);
    switch (m_contentMode) {
    case ContentMode::ScaleToFill:
        target = area;
        break;
    case ContentMode::ScaleAspectFit:
        target.setSize(natural.scaled(area.size(), Qt::KeepAspectRatio));
        target.moveCenter(area.center());
        break;
    case ContentMode::ScaleAspectFill:
        target.setSize(natural.scaled(area.size(), Qt::KeepAspectRatioByExpanding));
        target.moveCenter(area.center());
        break;
    case ContentMode::Center:
        target.moveCenter(area.center());
        break;
    case ContentMode::Top:
        target.moveCenter(area.center());
        target.moveTop(0);
        break;
    case ContentMode::Bottom:
        target.moveCenter(area.center());
        target.moveBottom(area.bottom());
        break;
    case ContentMode::Left:
        target.moveCenter(area.center());
        target.moveLeft(0);
        break;
    case ContentMode::Right:
        target.moveCenter(area.center());
        target.moveRight(area.right());
        break;
    }
    return target;
}

QPixmap ImageView::imageOfPixelSize(const QSize &pixels, qreal ratio) const
{
    if (m_image.size() == pixels && qFuzzyCompare(m_image.devicePixelRatio(), ratio))
        return m_image;
    // Keyed by the picture and the size, so that every view showing it at that size (the
    // reused cells of a list) shares one scaling.
    const QString key = QStringLiteral("ImageView:%1:%2x%3@%4").arg(m_image.cacheKey()).arg(pixels.width()).arg(pixels.height()).arg(ratio);
    QPixmap scaled;
    if (QPixmapCache::find(key, &scaled))
        return scaled;
    scaled = m_image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, scaled);
    return scaled;
}

void ImageView::paintContent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    const qreal ratio = painter.device()->devicePixelRatio();
    // Whole device pixels, so that the picture is copied as it is and not filtered again in
    // every frame: a scaling painter spreads a large picture over worker threads and waits for
    // them, which stalls a scrolling list's frame whenever the machine is busy.
    const QRectF target = drawnRect();
    const QRect pixels(QPoint(qRound(target.x() * ratio), qRound(target.y() * ratio)),
                       QSize(qRound(target.width() * ratio), qRound(target.height() * ratio)));
    if (pixels.isEmpty())
        return;
    layer()->clipContent(painter);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QPointF(pixels.topLeft()) / ratio, imageOfPixelSize(pixels.size(), ratio));
}

} // namespace platform
