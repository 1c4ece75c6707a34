/*
 * Hands the four image names on to the fixed-width bar, with 19 and an absent value as its
 * remaining settings.
 */
#include "reading/BaseWeiboNavigationBar.h"

BaseWeiboNavigationBar::BaseWeiboNavigationBar(const Name &navBgImg, const Name &leftBtnBgImg, const Name &rightBtnBgImg,
                                               const Name &extraBtnBgImg, QWidget *parent)
    : FixedWidthNavigationBar(navBgImg, leftBtnBgImg, rightBtnBgImg, extraBtnBgImg, 19, std::nullopt, parent)
{
}
