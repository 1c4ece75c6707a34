/*
 * Paints a grey track and over it a stroke as large as the frame was at the last setGrade, so the
 * frame has to be set before the grade.
 */
#include "reports/AnswerBarView.h"

#include "platform/ui/Layer.h"

#include <QPainter>

AnswerBarView::AnswerBarView(QWidget *parent)
    : View(parent)
{
    layer()->setCornerRadius(2);
    layer()->setMasksToBounds(true);
}

void AnswerBarView::setGrade(float grade)
{
    m_grade = grade;
    m_stroke = QRectF(QPointF(0, 0), frame().size());
    update();
}

void AnswerBarView::paintContent(QPaintEvent *)
{
    QPainter painter(this);
    layer()->clipContent(painter);
    painter.fillRect(rect(), QColor(238, 238, 238));
    if (!m_stroke.isEmpty())
        painter.fillRect(m_stroke, strokeColor());
}
