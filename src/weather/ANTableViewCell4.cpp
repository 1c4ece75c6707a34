#include "weather/ANTableViewCell4.h"

#include "platform/core/Screen.h"
#include "platform/ui/View.h"
#include "weather/CustomView.h"
#include "weather/WeatherRowLook.h"

ANTableViewCell4::ANTableViewCell4(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
    , m_bottom(WeatherRowLook::darkPanel(contentView()))
    , m_view1(new CustomView(QRectF(0, 0, 97, 150), m_bottom))
    , m_view2(new CustomView(QRectF(97, 0, 95, 150), m_bottom))
    , m_view3(new CustomView(QRectF(192, 0, 95, 150), m_bottom))
{
    m_view3->lineImage()->setHidden(true);
}

void ANTableViewCell4::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    m_bottom->setFrame(15, 10, platform::Screen::width() - 30, 170);
}
