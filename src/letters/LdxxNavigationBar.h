#pragma once

#include "scaffold/FixedWidthNavigationBar.h"

// The letters module's own top bar, of the module login and the reply table: the fixed-width
// bar with a title in system 19 and 40-point buttons that glow where they are touched.
class LdxxNavigationBar : public FixedWidthNavigationBar
{
    Q_OBJECT
public:
    LdxxNavigationBar(const Name &navBgImg, const Name &leftBtnBgImg, const Name &rightBtnBgImg, const Name &extraBtnBgImg,
                      QWidget *parent = nullptr);
};
