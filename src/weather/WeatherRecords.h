#pragma once

#include "weather/CellFirstEntity.h"
#include "weather/CellFourthEntity.h"
#include "weather/CellSecondEntity.h"
#include "weather/CellThirdEntity.h"
#include "weather/IndexEnEntity.h"

#include <optional>

// What a weather page shows of its city: none of the records exists before the first valid
// reply.
struct WeatherRecords
{
    std::optional<CellFirstEntity> cellFirstEntity;
    std::optional<CellSecondEntity> cellSecondEntity;
    std::optional<CellThirdEntity> cellThirdEntity;
    std::optional<CellFourthEntity> cellFourthEntity;
    std::optional<IndexEnEntity> indexEnEntity;
};
