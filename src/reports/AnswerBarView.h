#pragma once

#include "platform/ui/View.h"

#include <QColor>

#include <optional>

// The bar of an answer's share: a grey track filled by a stroke across the frame it had when
// the grade was set, in the bar colour (green without one), with rounded corners.
class AnswerBarView : public platform::View
{
    Q_OBJECT
public:
    explicit AnswerBarView(QWidget *parent = nullptr);

    std::optional<QColor> barColor() const { return m_barColor; }
    void setBarColor(const std::optional<QColor> &barColor) { m_barColor = barColor; }
    float grade() const { return m_grade; }
    // Stores the grade and draws the stroke over the current frame.
    void setGrade(float grade);
    // What the stroke covers; empty before a grade is set.
    QRectF stroke() const { return m_stroke; }
    QColor strokeColor() const { return m_barColor.value_or(defaultColor); }

    static inline const QColor defaultColor = QColor(77, 186, 122);

protected:
    void paintContent(QPaintEvent *event) override;

private:
    std::optional<QColor> m_barColor;
    float m_grade = 0;
    QRectF m_stroke;
};
