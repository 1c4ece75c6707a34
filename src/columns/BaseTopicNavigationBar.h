#pragma once

#include "scaffold/FixedWidthNavigationBar.h"

// The fixed-width top bar with a black title in system 19.
class BaseTopicNavigationBar : public FixedWidthNavigationBar
{
    Q_OBJECT
public:
    BaseTopicNavigationBar(const Name &navBgImg, const Name &leftBtnBgImg, const Name &rightBtnBgImg, const Name &extraBtnBgImg,
                           QWidget *parent = nullptr);
};
