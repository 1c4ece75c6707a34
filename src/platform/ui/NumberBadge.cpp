#include "platform/ui/NumberBadge.h"

#include "platform/ui/Font.h"

#include <QFontMetricsF>

namespace platform {

NumberBadge::NumberBadge(const QRectF &frame, QWidget *parent)
    : ViewBase<QWidget>(parent)
{
    setFrame(frame);
    setFont(Font::boldSystemFontOfSize(16));
    setUserInteractionEnabled(false);
}

void NumberBadge::setValue(qint64 value)
{
    m_value = value;
    applyVisibility();
    update();
}

void NumberBadge::setHideWhenZero(bool hide)
{
    m_hideWhenZero = hide;
    applyVisibility();
}

void NumberBadge::setFillColor(const QColor &color)
{
    m_fillColor = color;
    update();
}

void NumberBadge::setTextColor(const QColor &color)
{
    m_textColor = color;
    update();
}

void NumberBadge::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void NumberBadge::setStrokeWidth(double width)
{
    m_strokeWidth = width;
    update();
}

void NumberBadge::setStrokeColor(const QColor &color)
{
    m_strokeColor = color;
    update();
}

void NumberBadge::setShadow(bool shadow)
{
    m_shadow = shadow;
    update();
}

void NumberBadge::setShine(bool shine)
{
    m_shine = shine;
    update();
}

bool NumberBadge::isShowingValue() const
{
    return !(m_hideWhenZero && m_value == 0);
}

void NumberBadge::applyVisibility()
{
    setVisible(isShowingValue());
}

void NumberBadge::paintContent(QPaintEvent *)
{
    const QString text = QString::number(m_value);
    const QFontMetricsF metrics(font());
    const double height = qMin(bounds().height(), metrics.height() + 4);
    const double width = qMin(bounds().width(), qMax(height, metrics.horizontalAdvance(text) + height / 2));
    QRectF badge(0, 0, width, height);
    if (m_alignment & Qt::AlignLeft)
        badge.moveLeft(0);
    else if (m_alignment & Qt::AlignRight)
        badge.moveRight(bounds().right());
    else
        badge.moveLeft((bounds().width() - width) / 2);
    badge.moveTop((bounds().height() - height) / 2);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_shadow) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 60));
        painter.drawRoundedRect(badge.translated(0, 1), height / 2, height / 2);
    }
    painter.setPen(m_strokeWidth > 0 ? QPen(m_strokeColor, m_strokeWidth) : QPen(Qt::NoPen));
    painter.setBrush(m_fillColor);
    const double inset = m_strokeWidth / 2;
    painter.drawRoundedRect(badge.adjusted(inset, inset, -inset, -inset), height / 2 - inset, height / 2 - inset);
    if (m_shine) {
        QLinearGradient gloss(badge.topLeft(), badge.bottomLeft());
        gloss.setColorAt(0, QColor(255, 255, 255, 110));
        gloss.setColorAt(0.5, QColor(255, 255, 255, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gloss);
        painter.drawRoundedRect(badge, height / 2, height / 2);
    }
    painter.setFont(font());
    painter.setPen(m_textColor);
    painter.drawText(badge, Qt::AlignCenter, text);
}

} // namespace platform
