/*
 * Lays out one living index at fixed positions for a width of 264, and draws the dashed separator
 * into a pixmap so that it need not be stroked at each repaint.
 */
#include "weather/LifeView.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "weather/WeatherRowLook.h"

#include <QPainter>
#include <QPen>
#include <QPixmap>

namespace {

// A white dashed line of 6-point dashes and gaps with round caps, drawn once.
QPixmap weatherDashedLine(const QSizeF &size)
{
    QPixmap line(size.toSize());
    line.fill(Qt::transparent);
    QPainter painter(&line);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::white, 1);
    pen.setCapStyle(Qt::RoundCap);
    // Dash lengths count in pen widths; they equal points here only because the pen is 1 wide.
    pen.setDashPattern({6, 6});
    painter.setPen(pen);
    // The end at 264 may lie beyond the pixmap, which clips the line: the separator below is 264 -
    // 5 = 259 wide.
    painter.drawLine(QPointF(0, 1), QPointF(264, 1));
    return line;
}

} // namespace

LifeView::LifeView(QWidget *parent)
    : View(parent)
    , m_image(new platform::ImageView(this))
    , m_titleLable(WeatherRowLook::label(this, 16))
    , m_degreeLable(WeatherRowLook::label(this, 16, QColor(219, 162, 48), Qt::AlignRight | Qt::AlignVCenter))
    , m_describeLable(WeatherRowLook::label(this, 14))
{
    setBackgroundColor(Qt::transparent);
    m_image->setFrame(0, 2, 20, 20);
    // Placed from the picture's frame, as the separator is from the description's, so each of
    // those frames has to be set first.
    m_titleLable->setFrame(m_image->frame().right() + 5, 5, 150, 20);
    m_degreeLable->setFrame(180, 5, 80, 20);
    m_describeLable->setNumberOfLines(3);
    m_describeLable->setFrame(0, m_image->frame().bottom() + 5, 264, 60);
    const QRectF strip(0, m_describeLable->frame().bottom() + 5, m_describeLable->frame().width() - 5, 1);
    auto *separator = new platform::ImageView(strip, this);
    separator->setImage(weatherDashedLine(strip.size()));
}
