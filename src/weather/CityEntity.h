#pragma once

#include <QString>

#include <optional>

// One city of the portal's weather city list (table WEATHER). An absent field is stored as NULL.
struct CityEntity
{
    std::optional<QString> cityname;
    std::optional<QString> cityid;
    std::optional<QString> firstletter;
    std::optional<QString> state;
    std::optional<QString> acronym;

    bool operator==(const CityEntity &) const = default;
};
