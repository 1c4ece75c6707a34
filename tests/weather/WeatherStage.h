#pragma once

#include "SideMenuStage.h"

#include "util/JdbcDataSource.h"

// The weather column's two interfaces on the sample portal.
inline const QString weatherPath = QStringLiteral("/app/interfaces/weather.do");
inline const QString areaPath = QStringLiteral("/app/interfaces/area.do");

// A device window with a side-menu frame in a fresh test world, on whose stack the weather
// screens are pushed as the routers push them.
struct WeatherStage : SideMenuStage
{
    explicit WeatherStage(const QSize &screen = usualSize)
        : SideMenuStage(screen)
    {
        JdbcDataSource::resetForTests();
    }
    ~WeatherStage()
    {
        window.reset();
        JdbcDataSource::resetForTests();
    }

    // Pushed without waiting for it to show: the tests look at it as it arrives.
    template<typename Screen>
    Screen *push(Screen *screen)
    {
        root->pushViewController(screen, false);
        return screen;
    }
};
