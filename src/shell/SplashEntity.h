#pragma once

#include <QString>

// One picture of the splash reply: its caption, its address and where it links to.
struct SplashEntity
{
    QString text;
    QString pic;
    QString link;
};
