#pragma once

#include <functional>

// The device's current time, in seconds since 1970 with fraction. Tests put a clock of their
// own in its place and take it away again.
class Clock
{
public:
    static double secondsSince1970();
    static void setSource(std::function<double()> source);
    static void resetSource();
};
