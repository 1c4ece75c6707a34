#include "platform/ui/RefreshIndicator.h"

#include <QPainter>

#include <cmath>

namespace platform {

RefreshIndicator::RefreshIndicator(QWidget *parent)
    : ViewBase<QWidget>(parent)
{
    setUserInteractionEnabled(false);
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % spokes;
        update();
    });
}

void RefreshIndicator::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void RefreshIndicator::startAnimating()
{
    m_progress = 1;
    m_timer.start();
    update();
}

void RefreshIndicator::stopAnimating()
{
    m_timer.stop();
    update();
}

void RefreshIndicator::setProgress(double progress)
{
    m_progress = qBound(0.0, progress, 1.0);
    update();
}

void RefreshIndicator::paintContent(QPaintEvent *)
{
    const int shown = isAnimating() ? spokes : static_cast<int>(std::floor(m_progress * spokes));
    if (shown == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = qMin(width(), height()) / 2.0;
    painter.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < shown; ++i) {
        QColor spoke = m_color;
        // While turning, the spokes behind the leading one fade.
        const int age = (m_step - i + spokes) % spokes;
        spoke.setAlphaF(isAnimating() ? static_cast<float>(1.0 - age / double(spokes) * 0.8) : 1.0f);
        painter.setPen(QPen(spoke, qMax(1.5, radius / 6), Qt::SolidLine, Qt::RoundCap));
        const double angle = i * 2 * M_PI / spokes - M_PI / 2;
        painter.drawLine(QPointF(std::cos(angle), std::sin(angle)) * radius * 0.45,
                         QPointF(std::cos(angle), std::sin(angle)) * radius * 0.9);
    }
}

} // namespace platform
