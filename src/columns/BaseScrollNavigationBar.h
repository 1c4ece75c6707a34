#pragma once

#include "scaffold/FixedWidthNavigationBar.h"

// The fixed-width top bar with a black title in system 19.
class BaseScrollNavigationBar : public FixedWidthNavigationBar
{
    Q_OBJECT
public:
    BaseScrollNavigationBar(const Name &navBgImg, const Name &leftBtnBgImg, const Name &rightBtnBgImg, const Name &extraBtnBgImg,
                            QWidget *parent = nullptr);
};
