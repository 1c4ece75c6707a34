#include "platform/ui/PageControl.h"

#include <QMouseEvent>

namespace platform {

PageControl::PageControl(QWidget *parent)
    : ViewBase<QWidget>(parent)
{
}

PageControl::PageControl(const QRectF &frame, QWidget *parent)
    : PageControl(parent)
{
    setFrame(frame);
}

void PageControl::setNumberOfPages(int pages)
{
    m_pages = qMax(0, pages);
    m_current = qBound(0, m_current, qMax(0, m_pages - 1));
    update();
}

void PageControl::setCurrentPage(int page)
{
    m_current = qBound(0, page, qMax(0, m_pages - 1));
    update();
}

void PageControl::setHidesForSinglePage(bool hides)
{
    m_hidesForSinglePage = hides;
    update();
}

void PageControl::setPageIndicatorTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor &color)
{
    m_currentTint = color;
    update();
}

void PageControl::paintContent(QPaintEvent *)
{
    if (m_pages == 0 || (m_hidesForSinglePage && m_pages == 1))
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double total = m_pages * dotSize + (m_pages - 1) * dotSpacing;
    double x = (bounds().width() - total) / 2;
    const double y = (bounds().height() - dotSize) / 2;
    for (int page = 0; page < m_pages; ++page) {
        painter.setBrush(page == m_current ? m_currentTint : m_tint);
        painter.drawEllipse(QRectF(x, y, dotSize, dotSize));
        x += dotSize + dotSpacing;
    }
}

void PageControl::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void PageControl::mouseReleaseEvent(QMouseEvent *event)
{
    const int next = event->position().x() < bounds().width() / 2 ? m_current - 1 : m_current + 1;
    if (next < 0 || next >= m_pages)
        return;
    m_current = next;
    update();
    emit valueChanged(m_current);
}

} // namespace platform
