/*
 * Builds the whole bar in its constructor: the strip and its two lines, then four buttons, then
 * the icons, captions and separators over them. Sizes are worked out once from the screen width.
 * The bar connects no taps itself; its users reach the buttons through button().
 */
#include "personal/ShortcutBar.h"

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

ShortcutBar::ShortcutBar(double top, QWidget *parent)
    // A quarter of the width in points, not in whole points: the lower line lies at its foot.
    : platform::View(QRectF(0, top, platform::Screen::width(), platform::Screen::width() / 4.0), parent)
{
    const double w = platform::Screen::width();
    const QColor hairline(224, 224, 224);
    auto *bottom = new platform::View(QRectF(0, 0.5, w, w * 0.25 - 1), this);
    bottom->setBackgroundColor(QColor(251, 251, 251));
    auto *upLine = new platform::View(QRectF(0, 0, w, 0.5), this);
    upLine->setBackgroundColor(hairline);
    auto *downLine = new platform::View(QRectF(0, bottom->frame().bottom(), w, 0.5), this);
    downLine->setBackgroundColor(hairline);

    struct Item
    {
        const char *icon;
        QString caption;
    };
    // The order must match the Shortcut enum, whose values index m_buttons.
    const Item items[4] = {
        {"app_searchBtn", QStringLiteral("搜索")},
        {"app_subBtn", QStringLiteral("订阅")},
        {"app_msgBtn", QStringLiteral("消息")},
        {"app_favBtn", QStringLiteral("收藏")},
    };
    const double quarter = w / 4;
    // The buttons get a loop of their own so that the icons and captions, created later, lie above
    // all of them.
    for (int i = 0; i < 4; ++i) {
        auto *button = new platform::Button(QRectF(i * quarter, 0, quarter, quarter), bottom);
        button->setBackgroundImageNamed(QStringLiteral("right_bg"), platform::Button::State::Highlighted);
        m_buttons[i] = button;
    }
    // The outer lines sit one point further out than the column edges: 79, 160 and 241 for a width
    // of 320.
    const double separators[3] = {quarter - 1, w / 2, 3 * quarter + 1};
    for (int i = 0; i < 4; ++i) {
        const double x = i * quarter;
        auto *icon = new platform::ImageView(QRectF(x + (quarter - 20) / 2, 15, 20, 20), bottom);
        icon->setImageNamed(QString::fromLatin1(items[i].icon));
        auto *caption = new platform::Label(QRectF(x + (quarter - 40) / 2, 45, 40, 20), bottom);
        caption->setText(items[i].caption);
        caption->setFont(platform::Font::systemFontOfSize(16));
        caption->setTextAlignment(Qt::AlignHCenter);
        // The label is the button's sibling, not its child, so without this a tap on the caption
        // would not reach the button beneath.
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (i < 3) {
            auto *line = new platform::View(QRectF(separators[i], 0, 0.5, quarter), bottom);
            line->setBackgroundColor(hairline);
            line->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }
}
