#pragma once

#include <QString>

#include <optional>

// Row 1 of a weather page: the current conditions.
struct CellFirstEntity
{
    std::optional<QString> CellFirstCity;
    std::optional<QString> CellFirstDate_y;
    std::optional<QString> CellFirstTime;
    std::optional<QString> CellFirstWeather;
    std::optional<QString> CellFirstTemp;
};
