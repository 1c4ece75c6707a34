#pragma once

#include "util/BaseDAO.h"
#include "weather/CityEntity.h"

#include <QList>
#include <QString>

// WEATHER: the last city list the portal sent, one row per city. Every value is bound, so a
// name or letter holding a quote is looked up like any other.
class WeaterDao : public BaseDAO
{
public:
    [[nodiscard]] bool doInsert(const CityEntity &city);
    // Writes the non-blank fields into the rows of the city's id.
    [[nodiscard]] bool doUpdate(const CityEntity &city);
    [[nodiscard]] bool cleanResource();
    // True when no row holds the city's id; an id whose number is 0 matches any row, and a city
    // without an id is never new.
    bool checkSame(const CityEntity &city);
    // The cities whose first letter is the character of that code, in table order.
    QList<CityEntity> findResourceByFirstParesId(int letter);
    // The cities of that name; callers take the first.
    QList<CityEntity> findResourceCityId(const QString &cityname);
};
