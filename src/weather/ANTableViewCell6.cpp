#include "weather/ANTableViewCell6.h"

#include "platform/core/Screen.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "weather/LifeView.h"
#include "weather/WeatherRowLook.h"

ANTableViewCell6::ANTableViewCell6(Style style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
    , m_bottom(WeatherRowLook::darkPanel(contentView()))
    , m_title(WeatherRowLook::label(m_bottom, 18))
{
    m_title->setText(QStringLiteral("今日指数"));
    WeatherRowLook::addTitleLine(m_title);
    for (int index = 0; index < tileCount; ++index)
        m_lifeViews.append(new LifeView(m_bottom));
}

void ANTableViewCell6::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    m_bottom->setFrame(15, 10, platform::Screen::width() - 30, 700);
    const double panelWidth = m_bottom->frame().width();
    m_title->setFrame(15, 5, panelWidth - 30, 40);
    WeatherRowLook::placeTitleLine(m_title);
    double y = m_title->frame().bottom() + 5;
    for (LifeView *tile : m_lifeViews) {
        tile->setFrame(15, y, panelWidth - 30, 100);
        y += 110;
    }
}
