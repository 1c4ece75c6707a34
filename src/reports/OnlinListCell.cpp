/*
 * Centres the 300-wide card: a 320-wide screen gives x = 10.
 */
#include "reports/OnlinListCell.h"

#include "platform/core/Screen.h"

double OnlinListCell::cardX() const
{
    return (platform::Screen::width() - 300) / 2;
}
