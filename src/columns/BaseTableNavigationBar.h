#pragma once

#include "scaffold/FixedWidthNavigationBar.h"

// The fixed-width top bar with a white title in system 20.
class BaseTableNavigationBar : public FixedWidthNavigationBar
{
    Q_OBJECT
public:
    BaseTableNavigationBar(const Name &navBgImg, const Name &leftBtnBgImg, const Name &rightBtnBgImg, const Name &extraBtnBgImg,
                           QWidget *parent = nullptr);
};
