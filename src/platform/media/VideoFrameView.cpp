/*
 * Keeps the latest video frame as an image and paints it scaled on black.
 */
#include "platform/media/VideoFrameView.h"

#include <QPainter>
#include <QVideoFrame>

namespace platform {

VideoFrameView::VideoFrameView(QWidget *parent)
    : View(parent)
{
    setBackgroundColor(Qt::black);
}

void VideoFrameView::showFrame(const QVideoFrame &frame)
{
    // Converted once here, so a repaint reuses the image.
    m_frame = frame.isValid() ? frame.toImage() : QImage();
    update();
}

void VideoFrameView::paintContent(QPaintEvent *event)
{
    Q_UNUSED(event);
    if (m_frame.isNull())
        return;
    // The whole picture, as large as fits, in the middle.
    const QSize fitted = m_frame.size().scaled(size(), Qt::KeepAspectRatio);
    // A 1920x1080 frame in a 320x480 view becomes 320x180, with 150 left above and below.
    QRect target(QPoint(), fitted);
    target.moveCenter(rect().center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_frame);
}

} // namespace platform
