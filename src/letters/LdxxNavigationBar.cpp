#include "letters/LdxxNavigationBar.h"

#include "platform/ui/Button.h"

LdxxNavigationBar::LdxxNavigationBar(const Name &navBgImg, const Name &leftBtnBgImg, const Name &rightBtnBgImg,
                                     const Name &extraBtnBgImg, QWidget *parent)
    : FixedWidthNavigationBar(navBgImg, leftBtnBgImg, rightBtnBgImg, extraBtnBgImg, 19, std::nullopt, parent)
{
    const std::pair<platform::Button *, double> buttons[] = {{leftButton(), 0}, {rightButton(), 240}, {extraButton(), 280}};
    for (const auto &[button, x] : buttons) {
        if (!button)
            continue;
        button->setFrame(x, 23, 40, 40);
        button->setShowsTouchWhenHighlighted(true);
    }
}
