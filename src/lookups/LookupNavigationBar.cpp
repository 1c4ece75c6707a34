/*
 * Passes the lookup bars' pictures to the base bar with the title size fixed at 19, then sets the
 * touch glow.
 */
#include "lookups/LookupNavigationBar.h"

#include "platform/ui/Button.h"

LookupNavigationBar::LookupNavigationBar(const Name &navBgImg, const Name &leftBtnBgImg, const Name &rightBtnBgImg,
                                         const Name &extraBtnBgImg, QWidget *parent)
    : FixedWidthNavigationBar(navBgImg, leftBtnBgImg, rightBtnBgImg, extraBtnBgImg, 19, std::nullopt, parent)
{
    for (platform::Button *button : {leftButton(), rightButton(), extraButton()}) {
        // A bar may lack a button, so each pointer is tested.
        if (button)
            button->setShowsTouchWhenHighlighted(true);
    }
}
