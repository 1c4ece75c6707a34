#include "platform/ui/Slider.h"

#include "platform/ui/TouchArbiter.h"

#include <QMouseEvent>

namespace platform {

namespace {
constexpr double thumbRadius = 14;
}

Slider::Slider(QWidget *parent)
    : ViewBase<QWidget>(parent)
{
    // The thumb follows the finger however far it goes.
    TouchArbiter::setFollowsDrags(this);
}

Slider::Slider(const QRectF &frame, QWidget *parent)
    : Slider(parent)
{
    setFrame(frame);
}

void Slider::setValue(float value)
{
    m_value = qBound(m_minimum, value, m_maximum);
    update();
}

void Slider::setMinimumValue(float minimum)
{
    m_minimum = minimum;
    m_maximum = qMax(m_maximum, minimum);
    setValue(m_value);
}

void Slider::setMaximumValue(float maximum)
{
    m_maximum = maximum;
    m_minimum = qMin(m_minimum, maximum);
    setValue(m_value);
}

void Slider::setMinimumTrackTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

double Slider::thumbX() const
{
    const double span = m_maximum - m_minimum;
    const double fraction = span > 0 ? (m_value - m_minimum) / span : 0;
    return thumbRadius + fraction * (bounds().width() - 2 * thumbRadius);
}

void Slider::paintContent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double middle = bounds().height() / 2;
    const double x = thumbX();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(183, 183, 183));
    painter.drawRoundedRect(QRectF(x, middle - 1, bounds().width() - thumbRadius - x, 2), 1, 1);
    painter.setBrush(m_tint);
    painter.drawRoundedRect(QRectF(thumbRadius, middle - 1, x - thumbRadius, 2), 1, 1);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(x, middle), thumbRadius - 0.5, thumbRadius - 0.5);
}

void Slider::follow(double x)
{
    const double track = qMax(1.0, bounds().width() - 2 * thumbRadius);
    const double fraction = qBound(0.0, (x - thumbRadius) / track, 1.0);
    const float value = static_cast<float>(m_minimum + fraction * (m_maximum - m_minimum));
    if (value == m_value)
        return;
    m_value = value;
    update();
    emit valueChanged(m_value);
}

void Slider::mousePressEvent(QMouseEvent *event)
{
    follow(event->position().x());
}

void Slider::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        follow(event->position().x());
}

} // namespace platform
