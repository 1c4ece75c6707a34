/*
 * Holds the forecast as twelve flat optional texts, with a table of member pointers over them so
 * that code can loop over the days instead of naming each field.
 */
#pragma once

#include <QString>

#include <optional>

// Row 3 of a weather page: the forecast of the three days after today, day n from the
// reply's "future"[n].
struct CellThirdEntity
{
    std::optional<QString> CellThirdTem_1;
    std::optional<QString> CellThirdWeatherID_1;
    std::optional<QString> CellThirdWeek_1;
    std::optional<QString> CellThirdWeather_1;
    std::optional<QString> CellThirdTem_2;
    std::optional<QString> CellThirdWeatherID_2;
    std::optional<QString> CellThirdWeek_2;
    std::optional<QString> CellThirdWeather_2;
    std::optional<QString> CellThirdTem_3;
    std::optional<QString> CellThirdWeatherID_3;
    std::optional<QString> CellThirdWeek_3;
    std::optional<QString> CellThirdWeather_3;

    // The four fields of day n (1 to 3).
    struct Day
    {
        // Pointers to members, not values: they need an entity to be read or written, as in
        // entity.*(day.tem).
        std::optional<QString> CellThirdEntity::*tem;
        std::optional<QString> CellThirdEntity::*weatherID;
        std::optional<QString> CellThirdEntity::*week;
        std::optional<QString> CellThirdEntity::*weather;
    };
    // Index 0 is day 1, so days[n - 1] belongs to day n: entity.*(days[1].week) is
    // CellThirdWeek_2. All four pointers have the same type, so the compiler accepts a swapped
    // pair; the order must follow Day's fields.
    static constexpr Day days[] = {
        {&CellThirdEntity::CellThirdTem_1, &CellThirdEntity::CellThirdWeatherID_1, &CellThirdEntity::CellThirdWeek_1,
         &CellThirdEntity::CellThirdWeather_1},
        {&CellThirdEntity::CellThirdTem_2, &CellThirdEntity::CellThirdWeatherID_2, &CellThirdEntity::CellThirdWeek_2,
         &CellThirdEntity::CellThirdWeather_2},
        {&CellThirdEntity::CellThirdTem_3, &CellThirdEntity::CellThirdWeatherID_3, &CellThirdEntity::CellThirdWeek_3,
         &CellThirdEntity::CellThirdWeather_3},
    };
};
