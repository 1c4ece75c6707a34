#pragma once

#include "platform/ui/ViewBase.h"

namespace platform {

// A small round badge that draws a whole number in a filled shape, hidden while the number is
// 0 when asked to be. It never takes touches.
class NumberBadge : public ViewBase<QWidget>
{
    Q_OBJECT
public:
    explicit NumberBadge(const QRectF &frame, QWidget *parent = nullptr);

    qint64 value() const { return m_value; }
    void setValue(qint64 value);
    bool hideWhenZero() const { return m_hideWhenZero; }
    void setHideWhenZero(bool hide);
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor &color);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    double strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(double width);
    QColor strokeColor() const { return m_strokeColor; }
    void setStrokeColor(const QColor &color);
    bool shadow() const { return m_shadow; }
    void setShadow(bool shadow);
    bool shine() const { return m_shine; }
    void setShine(bool shine);

    // Hidden now because of the zero rule, or shown.
    bool isShowingValue() const;

protected:
    void paintContent(QPaintEvent *event) override;

private:
    void applyVisibility();

    qint64 m_value = 0;
    bool m_hideWhenZero = false;
    QColor m_fillColor = QColor(255, 0, 0);
    QColor m_textColor = Qt::white;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    double m_strokeWidth = 2;
    QColor m_strokeColor = Qt::white;
    bool m_shadow = true;
    bool m_shine = true;
};

} // namespace platform
