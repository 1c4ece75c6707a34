#pragma once

#include "platform/ui/ViewBase.h"

namespace platform {

// The device's slider: a value between a minimum and a maximum (0 and 1 by default), moved by
// dragging the thumb or tapping the track; valueChanged follows the finger.
class Slider : public ViewBase<QWidget>
{
    Q_OBJECT
public:
    explicit Slider(QWidget *parent = nullptr);
    explicit Slider(const QRectF &frame, QWidget *parent = nullptr);

    float value() const { return m_value; }
    // From code: clamped, no valueChanged.
    void setValue(float value);
    float minimumValue() const { return m_minimum; }
    void setMinimumValue(float minimum);
    float maximumValue() const { return m_maximum; }
    void setMaximumValue(float maximum);
    QColor minimumTrackTintColor() const { return m_tint; }
    void setMinimumTrackTintColor(const QColor &color);

signals:
    void valueChanged(float value);

protected:
    void paintContent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void follow(double x);
    double thumbX() const;

    float m_value = 0;
    float m_minimum = 0;
    float m_maximum = 1;
    QColor m_tint = QColor(0, 122, 255);
};

} // namespace platform
