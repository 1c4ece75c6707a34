/*
 * Builds one forecast tile with fixed vertical positions and horizontal ones derived from the
 * given width; the owner fills in texts and picture through the accessors.
 */
#include "weather/CustomView.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "weather/WeatherRowLook.h"

CustomView::CustomView(const QRectF &frame, QWidget *parent)
    : View(frame, parent)
    , m_weatherImage(new platform::ImageView(this))
    , m_dateLabel(WeatherRowLook::label(this, 14, Qt::white, Qt::AlignCenter))
    , m_weatherLabel(WeatherRowLook::label(this, 14, Qt::white, Qt::AlignCenter))
    , m_hotLabel(WeatherRowLook::label(this, 10, Qt::white, Qt::AlignCenter))
    , m_lineImage(new platform::View(this))
{
    // Placed within the tile's own bounds.
    const double x = 0;
    const double y = 0;
    const double w = frame.width();
    // The extra 2 shifts the item one point left of centre: at width 100 the label starts at (100
    // - 62) / 2 = 19 and ends at 79, so its middle is 49.
    m_dateLabel->setFrame(x + (w - 60 - 2) / 2, y + 13, 60, 18);
    m_weatherImage->setBackgroundColor(Qt::transparent);
    m_weatherImage->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
    m_weatherImage->setFrame(x + (w - 45 - 2) / 2, y + 53, 45, 45);
    m_weatherLabel->setFrame(x + (w - 70 - 2) / 2, y + 110, 70, 18);
    m_hotLabel->setFrame(x + (w - 70 - 2) / 2, y + 135, 70, 18);
    m_lineImage->setBackgroundColor(QColor(93, 92, 91));
    m_lineImage->setFrame(w - 1, 6, 1, frame.height() - 6);
}
