#pragma once

#include <QString>

#include <optional>

// Row 4 of a weather page: the air quality. CellFourthCO is already written with two decimals.
struct CellFourthEntity
{
    std::optional<QString> CellFourthInde;
    std::optional<QString> CellFourthPM25;
    std::optional<QString> CellFourthPM10;
    std::optional<QString> CellFourthNO2;
    std::optional<QString> CellFourthSO2;
    std::optional<QString> CellFourthCO;
    std::optional<QString> CellFourthO3;
};
