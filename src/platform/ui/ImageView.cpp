#include "platform/ui/ImageView.h"

#include "platform/net/ImageLoader.h"
#include "platform/ui/Image.h"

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

void ImageView::paintContent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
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
    QPainter painter(this);
    layer()->clipContent(painter);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, m_image, QRectF(m_image.rect()));
}

} // namespace platform
