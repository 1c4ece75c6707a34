#pragma once

#include "scaffold/FixedWidthNavigationBar.h"

// The top bar of the lookup modules: the fixed-width bar with a black title in system 19 and
// buttons that glow where they are touched. The modules tell their bars apart only by the
// pictures their screens hand in.
class LookupNavigationBar : public FixedWidthNavigationBar
{
    Q_OBJECT
public:
    LookupNavigationBar(const Name &navBgImg, const Name &leftBtnBgImg, const Name &rightBtnBgImg, const Name &extraBtnBgImg,
                        QWidget *parent = nullptr);
};

// The housing-fund and loan screens' bar.
using GJJCXNavigationBar = LookupNavigationBar;
// The social-security screens' bar.
using SBCXNavigationBar = LookupNavigationBar;
// The hotline directory's bar.
using HMTCXNavigationBar = LookupNavigationBar;
