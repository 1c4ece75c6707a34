#include "columns/BaseTableNavigationBar.h"

BaseTableNavigationBar::BaseTableNavigationBar(const Name &navBgImg, const Name &leftBtnBgImg, const Name &rightBtnBgImg,
                                               const Name &extraBtnBgImg, QWidget *parent)
    : FixedWidthNavigationBar(navBgImg, leftBtnBgImg, rightBtnBgImg, extraBtnBgImg, 20, QColor(Qt::white), parent)
{
}
