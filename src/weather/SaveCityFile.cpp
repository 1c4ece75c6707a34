/*
 * Keeps the list of saved city names in a property list under the caches folder. Reading and
 * writing both get their path from one step that first makes sure the folders exist. Loading takes
 * the stored list or, failing that, a one-city default, so its caller gets a list with at least
 * one name.
 */
#include "weather/SaveCityFile.h"

#include "platform/core/AppHome.h"
#include "platform/core/PropertyList.h"

#include <QDir>
#include <QVariantList>

const QString SaveCityFile::defaultCity = QStringLiteral("泰州");
const QString SaveCityFile::defaultCityId = QStringLiteral("101191201");

namespace {

bool createSaveCityDirectory(const QString &path)
{
    QDir dir;
    return dir.exists(path) || dir.mkdir(path);
}

} // namespace

std::optional<QString> SaveCityFile::saveCItyPlist()
{
    const QString caches = platform::AppHome::cachesPath();
    const QString folder = caches + QStringLiteral("/saveCity");
    // The parent goes first: QDir::mkdir creates a single level and fails when the folder above is
    // missing.
    if (!createSaveCityDirectory(caches) || !createSaveCityDirectory(folder))
        return std::nullopt;
    return folder + QStringLiteral("/saveCity.plist");
}

std::optional<QStringList> SaveCityFile::read()
{
    const std::optional<QString> path = saveCItyPlist();
    if (!path)
        return std::nullopt;
    const std::optional<QVariant> stored = platform::PropertyList::read(*path);
    if (!stored || stored->metaType().id() != QMetaType::QVariantList)
        return std::nullopt;
    QStringList cities;
    // Entries that are not text are dropped and the others keep their order: "A", 5, "B" gives
    // "A", "B".
    for (const QVariant &name : stored->toList()) {
        if (name.metaType().id() == QMetaType::QString)
            cities.append(name.toString());
    }
    // An empty list counts as none, so load() falls back to the default city and index 0 exists.
    if (cities.isEmpty())
        return std::nullopt;
    return cities;
}

bool SaveCityFile::write(const QStringList &cities)
{
    const std::optional<QString> path = saveCItyPlist();
    return path && platform::PropertyList::write(*path, QVariantList(cities.cbegin(), cities.cend()));
}

SavedCities SaveCityFile::load()
{
    if (std::optional<QStringList> stored = read())
        return std::make_shared<QStringList>(*stored);
    const QStringList cities{defaultCity};
    write(cities);
    return std::make_shared<QStringList>(cities);
}
