#include "platform/ui/SegmentedControl.h"

#include "platform/ui/Font.h"

#include <QMouseEvent>
#include <QPainterPath>

namespace platform {

SegmentedControl::SegmentedControl(const QStringList &items, QWidget *parent)
    : ViewBase<QWidget>(parent)
    , m_items(items)
{
    setFont(Font::systemFontOfSize(13));
}

void SegmentedControl::setSelectedSegmentIndex(int index)
{
    m_selected = index >= 0 && index < m_items.size() ? index : noSegment;
    update();
}

void SegmentedControl::setTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

QRectF SegmentedControl::segmentFrame(int index) const
{
    const double width = bounds().width() / qMax(1, int(m_items.size()));
    return QRectF(index * width, 0, width, bounds().height());
}

void SegmentedControl::paintContent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outline = bounds().adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(m_tint, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(outline, 4, 4);
    painter.setFont(font());
    for (int i = 0; i < m_items.size(); ++i) {
        const QRectF segment = segmentFrame(i);
        if (i == m_selected) {
            QPainterPath clip;
            clip.addRoundedRect(outline, 4, 4);
            painter.save();
            painter.setClipPath(clip);
            painter.fillRect(segment, m_tint);
            painter.restore();
        }
        if (i > 0) {
            painter.setPen(QPen(m_tint, 1));
            painter.drawLine(segment.topLeft(), segment.bottomLeft());
        }
        painter.setPen(i == m_selected ? Qt::white : m_tint);
        painter.drawText(segment, Qt::AlignCenter, m_items.at(i));
    }
}

void SegmentedControl::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void SegmentedControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (!rect().contains(event->position().toPoint()))
        return;
    for (int i = 0; i < m_items.size(); ++i) {
        if (segmentFrame(i).contains(event->position()) && i != m_selected) {
            m_selected = i;
            update();
            emit valueChanged(i);
            return;
        }
    }
}

} // namespace platform
