#pragma once

#include "platform/ui/ViewBase.h"

#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QUrl>

namespace platform {

// The device's image view: draws its image by the content mode; takes no touches by default.
class ImageView : public ViewBase<QWidget>
{
    Q_OBJECT
public:
    enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center, Top, Bottom, Left, Right };

    explicit ImageView(QWidget *parent = nullptr);
    explicit ImageView(const QRectF &frame, QWidget *parent = nullptr);

    QPixmap image() const { return m_image; }
    void setImage(const QPixmap &image);
    // An installed image by name; an unknown name leaves the view empty.
    void setImageNamed(const QString &name);
    // A remote picture through the shared image loader; the placeholder shows until it comes,
    // and stays when it cannot. A later call replaces an earlier one still loading.
    void setImageWithURL(const QUrl &url, const QPixmap &placeholder = {});

    ContentMode contentMode() const { return m_contentMode; }
    void setContentMode(ContentMode mode);

signals:
    void imageChanged();

protected:
    void paintContent(QPaintEvent *event) override;

private:
    // Where the image is drawn in the view, by the content mode.
    QRectF drawnRect() const;
    // The image at that size in device pixels, scaled once and kept.
    QPixmap imageOfPixelSize(const QSize &pixels, qreal ratio) const;

    QPixmap m_image;
    ContentMode m_contentMode = ContentMode::ScaleToFill;
};

} // namespace platform
