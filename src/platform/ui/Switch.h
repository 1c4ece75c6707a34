#pragma once

#include "platform/ui/ViewBase.h"

namespace platform {

// The device's on/off switch (51 × 31 points); a tap flips it and sends valueChanged.
class Switch : public ViewBase<QWidget>
{
    Q_OBJECT
public:
    explicit Switch(QWidget *parent = nullptr);

    bool isOn() const { return m_on; }
    // From code: no valueChanged.
    void setOn(bool on);
    QColor onTintColor() const { return m_onTint; }
    void setOnTintColor(const QColor &color);

    static constexpr double width = 51;
    static constexpr double height = 31;

signals:
    void valueChanged(bool on);

protected:
    void paintContent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_on = false;
    QColor m_onTint = QColor(76, 217, 100);
};

} // namespace platform
