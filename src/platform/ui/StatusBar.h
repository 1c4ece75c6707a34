#pragma once

#include <QWidget>

namespace platform {

// The device's 20-point status bar, drawn over whatever the screen shows.
class StatusBar : public QWidget
{
    Q_OBJECT
public:
    explicit StatusBar(QWidget *parent = nullptr);

    // Light content: white text for dark top bars; otherwise black text. Follows the device's
    // status-bar style.
    void setLightContent(bool light);
    bool lightContent() const { return m_lightContent; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_lightContent = false;
};

} // namespace platform
