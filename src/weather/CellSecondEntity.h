#pragma once

#include <QString>

#include <optional>

// Row 2 of a weather page: today's details. CellSecondhumidity holds the PM2.5 value.
struct CellSecondEntity
{
    std::optional<QString> CellSecondWind_str;
    std::optional<QString> CellSecondDate_y;
    std::optional<QString> CellSecondhumidity;
    std::optional<QString> CellSecondTemperature;
    std::optional<QString> CellSecondWeatherImage;
};
