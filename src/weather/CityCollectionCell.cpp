/*
 * Lays out the saved-city tile once, at construction, with a fixed 135 by 60 panel whatever frame
 * the cell is given; the name is filled in later through cityName().
 */
#include "weather/CityCollectionCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "weather/WeatherRowLook.h"

CityCollectionCell::CityCollectionCell(const QRectF &frame, QWidget *parent)
    : CollectionViewCell(frame, parent)
    , m_bottom(new platform::View(QRectF(0, 0, 135, 60), contentView()))
    , m_cityName(WeatherRowLook::label(m_bottom, 18))
    , m_tag(new platform::ImageView(m_bottom))
{
    m_bottom->setBackgroundColor(QColor(31, 31, 31));
    m_cityName->setFrame(10, 15, 115, 25);
    m_tag->setImageNamed(QStringLiteral("imageTag.png"));
    // Flush with the panel's right edge: 135 - 30 puts it at 105.
    m_tag->setFrame(m_bottom->frame().width() - 30, 12, 30, 30);
    auto *line = new platform::View(QRectF(0, m_bottom->frame().height() - 2, m_bottom->frame().width(), 1), m_bottom);
    line->setBackgroundColor(QColor(115, 6, 119));
}
