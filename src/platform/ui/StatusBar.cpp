#include "platform/ui/StatusBar.h"

#include "platform/core/Device.h"
#include "platform/core/Screen.h"

#include <QPainter>
#include <QTime>
#include <QTimer>

namespace platform {

StatusBar::StatusBar(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    auto *clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    clock->start(30 * 1000);
    Device &device = Device::currentDevice();
    setLightContent(device.statusBarStyle() == Device::StatusBarStyle::LightContent);
    connect(&device, &Device::statusBarStyleChanged, this,
            [this](Device::StatusBarStyle style) { setLightContent(style == Device::StatusBarStyle::LightContent); });
}

void StatusBar::setLightContent(bool light)
{
    m_lightContent = light;
    update();
}

void StatusBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = m_lightContent ? Qt::white : Qt::black;
    painter.setPen(ink);
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    const QRect bar = rect();
    painter.drawText(bar, Qt::AlignCenter, QTime::currentTime().toString(QStringLiteral("HH:mm")));
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(bar.adjusted(6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("示例移动"));

    const QRectF battery(bar.width() - 31, 6.5, 22, 10);
    painter.drawRoundedRect(battery, 2, 2);
    painter.fillRect(battery.adjusted(2, 2, -4, -2), ink);
    painter.fillRect(QRectF(battery.right() + 1, 9.5, 1.5, 4), ink);
}

} // namespace platform
