#include "columns/BaseTopicNavigationBar.h"

BaseTopicNavigationBar::BaseTopicNavigationBar(const Name &navBgImg, const Name &leftBtnBgImg, const Name &rightBtnBgImg,
                                               const Name &extraBtnBgImg, QWidget *parent)
    : FixedWidthNavigationBar(navBgImg, leftBtnBgImg, rightBtnBgImg, extraBtnBgImg, 19, std::nullopt, parent)
{
}
