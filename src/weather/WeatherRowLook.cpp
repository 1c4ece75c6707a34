#include "weather/WeatherRowLook.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "util/StringUtil.h"

namespace {
constexpr int weatherTitleLineTag = 1909;
} // namespace

platform::View *WeatherRowLook::darkPanel(QWidget *parent)
{
    auto *panel = new platform::View(parent);
    panel->setBackgroundColor(darkPanelColor());
    return panel;
}

platform::Label *WeatherRowLook::label(QWidget *parent, double fontSize, const QColor &color, Qt::Alignment alignment)
{
    auto *label = new platform::Label(parent);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(platform::Font::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    return label;
}

void WeatherRowLook::addTitleLine(platform::Label *title)
{
    auto *line = new platform::View(title);
    line->setTag(weatherTitleLineTag);
    line->setBackgroundColor(QColor(136, 136, 136));
}

void WeatherRowLook::placeTitleLine(platform::Label *title)
{
    if (QWidget *line = title->viewWithTag(weatherTitleLineTag))
        static_cast<platform::View *>(line)->setFrame(0, title->frame().height() - 1, title->frame().width(), 1);
}

QString WeatherRowLook::unlessBlank(const std::optional<QString> &value, const QString &format)
{
    return StringUtil::isEmpty(value, true) ? QString() : format.arg(*value);
}
