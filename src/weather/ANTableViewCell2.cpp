#include "weather/ANTableViewCell2.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "weather/WeatherRowLook.h"

ANTableViewCell2::ANTableViewCell2(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
    , m_titleLable(WeatherRowLook::label(contentView(), 16))
    , m_degreesLable(WeatherRowLook::label(contentView(), 100))
    , m_time(WeatherRowLook::label(contentView(), 10))
{
    m_degreesLable->setFont(platform::Font::fontWithName(QStringLiteral("AppleSDGothicNeo-Thin"), 100));
}

void ANTableViewCell2::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    m_titleLable->setFrame(20, 10, 150, 25);
    m_degreesLable->setFrame(15, m_titleLable->frame().bottom(), 180, 150);
    // The 10-point line is taller in this face than the device's 10-point frame.
    m_time->setFrame(QRectF(m_degreesLable->frame().right(), 130, 130, 10));
}
