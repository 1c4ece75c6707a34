#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The saved cities: an ordered list of city names, index 0 the home city, shared by the weather
// module, the city grid and the city picker as one list object, and kept as a property-list
// array in Caches/saveCity/saveCity.plist.
using SavedCities = std::shared_ptr<QStringList>;

class SaveCityFile
{
public:
    // The file's path, creating the Caches and "saveCity" folders; none when they cannot be made.
    static std::optional<QString> saveCItyPlist();
    // The names in the file; none when it is missing, unreadable or holds no name.
    static std::optional<QStringList> read();
    // The whole list, atomically; false when it could not be written.
    static bool write(const QStringList &cities);
    // The file's list, or the default list, written at once.
    static SavedCities load();

    static const QString defaultCity;
    // The id asked for when a city is not in WEATHER.
    static const QString defaultCityId;
};
