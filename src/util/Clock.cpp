#include "util/Clock.h"

#include <QDateTime>

namespace {
std::function<double()> &source()
{
    static std::function<double()> current;
    return current;
}
} // namespace

double Clock::secondsSince1970()
{
    if (source())
        return source()();
    return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
}

void Clock::setSource(std::function<double()> newSource)
{
    source() = std::move(newSource);
}

void Clock::resetSource()
{
    source() = nullptr;
}
