#pragma once

#include "scaffold/FixedWidthNavigationBar.h"

// The micro-blog screens' variant of the top bar: its title and buttons keep their places
// whatever the screen's width. A button whose image name is absent is not made.
class BaseWeiboNavigationBar : public FixedWidthNavigationBar
{
    Q_OBJECT
public:
    BaseWeiboNavigationBar(const Name &navBgImg, const Name &leftBtnBgImg, const Name &rightBtnBgImg, const Name &extraBtnBgImg,
                           QWidget *parent = nullptr);
};
