#include "platform/ui/BlurredBackgroundView.h"

#include "platform/ui/ScrollView.h"

#include <QPainter>

namespace platform {

namespace {
// Shrinking and growing again smoothly, twice, spreads each pixel over about this many.
constexpr int blurredBackgroundReduction = 12;
} // namespace

BlurredBackgroundView::BlurredBackgroundView(const QRectF &frame, const QPixmap &image, bool glassEffect, QWidget *parent)
    : ViewBase<QWidget>(parent)
    , m_glassEffect(glassEffect)
{
    setFrame(frame);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setImage(image);
}

void BlurredBackgroundView::setImage(const QPixmap &image)
{
    m_image = image;
    m_blurred = image.isNull() ? QImage() : blurred(image.toImage());
    update();
}

QImage BlurredBackgroundView::blurred(const QImage &image)
{
    const QSize full = image.size();
    const QSize small(qMax(1, full.width() / blurredBackgroundReduction), qMax(1, full.height() / blurredBackgroundReduction));
    QImage result = image;
    for (int pass = 0; pass < 2; ++pass)
        result = result.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).scaled(full, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return result;
}

void BlurredBackgroundView::setScrollView(ScrollView *scrollView)
{
    disconnect(m_following);
    m_scrollView = scrollView;
    if (scrollView)
        m_following = connect(scrollView, &ScrollView::didScroll, this, &BlurredBackgroundView::follow);
    follow();
}

void BlurredBackgroundView::follow()
{
    const double travel = bounds().height() / 2;
    const double offset = m_scrollView ? m_scrollView->contentOffset().y() : 0;
    const double alpha = travel > 0 ? qBound(0.0, offset / travel, 1.0) : 0.0;
    if (qFuzzyCompare(alpha + 1, m_blurAlpha + 1))
        return;
    m_blurAlpha = alpha;
    update();
}

QColor BlurredBackgroundView::glassTint()
{
    return QColor(10, 20, 35, 70);
}

void BlurredBackgroundView::paintContent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area = bounds();
    if (!m_image.isNull()) {
        // The picture covers the view, cut to its aspect.
        QSizeF size = QSizeF(m_image.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
        QRectF target(QPointF(), size);
        target.moveCenter(area.center());
        painter.drawPixmap(target, m_image, QRectF(m_image.rect()));
        if (m_blurAlpha > 0) {
            painter.setOpacity(m_blurAlpha);
            painter.drawImage(target, m_blurred, QRectF(m_blurred.rect()));
            painter.setOpacity(1);
        }
    }
    if (m_glassEffect)
        painter.fillRect(area, glassTint());
}

} // namespace platform
