/*
 * Reads and writes the city records of the WEATHER table. One array pairs column names with
 * members of the record, and inserting, updating and reading rows all go through it, so they agree
 * on the mapping. The values used in conditions are bound as arguments rather than written into
 * the SQL.
 */
#include "weather/WeaterDao.h"

#include "platform/core/Values.h"
#include "util/RecordColumns.h"

namespace {

// The SELECT statements below list their columns themselves, so a column added here must be added
// there too.
const RecordColumn<CityEntity> weatherCityColumns[] = {
    {"cityname", &CityEntity::cityname}, {"cityid", &CityEntity::cityid},   {"firstletter", &CityEntity::firstletter},
    {"state", &CityEntity::state},       {"acronym", &CityEntity::acronym},
};

// Keeps the order of the rows; no rows give an empty list.
QList<CityEntity> weatherCitiesOf(const BaseDAO::Rows &rows)
{
    QList<CityEntity> cities;
    for (const BaseDAO::Row &row : rows)
        cities.append(RecordColumns::read(row, weatherCityColumns));
    return cities;
}

} // namespace

bool WeaterDao::doInsert(const CityEntity &city)
{
    SqlTemplate sqlTemplate(QStringLiteral("WEATHER"), SqlTemplate::InsertMode);
    RecordColumns::addAll(sqlTemplate, weatherCityColumns, city);
    return doExecute(sqlTemplate);
}

bool WeaterDao::doUpdate(const CityEntity &city)
{
    SqlTemplate sqlTemplate(QStringLiteral("WEATHER"), SqlTemplate::UpdateMode);
    RecordColumns::addNonBlank(sqlTemplate, weatherCityColumns, city);
    // The record is found by its cityid, so an update cannot be used to give a city a new id.
    sqlTemplate.addWhere(QStringLiteral("cityid=?"), {platform::Values::orNil(city.cityid)});
    return doExecute(sqlTemplate);
}

bool WeaterDao::cleanResource()
{
    // Without a condition this removes every row, while the table itself stays.
    return executeUpdate(QStringLiteral("DELETE FROM WEATHER"), QVariantList());
}

bool WeaterDao::checkSame(const CityEntity &city)
{
    // The condition 1=1 is always true and lets the next one be appended with AND. When the id is
    // not a non-zero number, nothing is appended and the query covers the whole table.
    QString sql = QStringLiteral("SELECT cityid FROM WEATHER WHERE 1=1 ");
    QVariantList args;
    if (platform::Values::isNonZeroNumber(city.cityid)) {
        sql += QStringLiteral("AND cityid = ? ");
        args.append(*city.cityid);
    }
    return isNew(city.cityid, sql, args);
}

QList<CityEntity> WeaterDao::findResourceByFirstParesId(int letter)
{
    // The letter arrives as a character code and is bound as a one-character string: 65 becomes
    // "A".
    return weatherCitiesOf(executeQuery(QStringLiteral("SELECT cityname,cityid,firstletter,state,acronym FROM WEATHER WHERE firstletter= ?"),
                                        QVariantList{QString(QChar(char16_t(letter)))}));
}

QList<CityEntity> WeaterDao::findResourceCityId(const QString &cityname)
{
    // The name must match exactly. The result is a list, so several rows of one name are all
    // returned, and an unknown name gives an empty one.
    return weatherCitiesOf(executeQuery(QStringLiteral("SELECT cityname,cityid,firstletter,state,acronym FROM WEATHER WHERE cityname= ?"),
                                        QVariantList{cityname}));
}
