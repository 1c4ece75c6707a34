#include "platform/ui/Switch.h"

#include <QMouseEvent>

namespace platform {

Switch::Switch(QWidget *parent)
    : ViewBase<QWidget>(parent)
{
    setFrame(QRectF(0, 0, width, height));
}

void Switch::setOn(bool on)
{
    m_on = on;
    update();
}

void Switch::setOnTintColor(const QColor &color)
{
    m_onTint = color;
    update();
}

void Switch::paintContent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(0, 0, width, height).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(QColor(0, 0, 0, 30), 1));
    painter.setBrush(m_on ? m_onTint : QColor(255, 255, 255));
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const double knob = height - 4;
    const double x = m_on ? width - 2 - knob : 2;
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    painter.drawEllipse(QRectF(x, 2, knob, knob));
}

void Switch::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void Switch::mouseReleaseEvent(QMouseEvent *event)
{
    if (!rect().contains(event->position().toPoint()))
        return;
    m_on = !m_on;
    update();
    emit valueChanged(m_on);
}

} // namespace platform
