#pragma once

#include "platform/ui/ViewBase.h"

#include <QTimer>

namespace platform {

// The turning spokes that the refresh and load-more controls show while they work; while
// still, it shows as many spokes as the progress (0 to 1) reaches.
class RefreshIndicator : public ViewBase<QWidget>
{
    Q_OBJECT
public:
    explicit RefreshIndicator(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool isAnimating() const { return m_timer.isActive(); }
    void startAnimating();
    void stopAnimating();
    void setProgress(double progress);

    static constexpr int spokes = 12;

protected:
    void paintContent(QPaintEvent *event) override;

private:
    QColor m_color = QColor(128, 128, 128);
    QTimer m_timer;
    int m_step = 0;
    double m_progress = 0;
};

} // namespace platform
