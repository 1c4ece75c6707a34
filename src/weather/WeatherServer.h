#pragma once

#include "util/CacheMerge.h"
#include "util/Failure.h"
#include "weather/CityEntity.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

// The weather column's requests: one city's weather (weather.do) and the city list (area.do),
// which is merged into WEATHER under its update flag. It keeps no state; make one per use.
class WeatherServer
{
public:
    using Success = std::function<void(const QString &replyText)>;
    using Done = std::function<void()>;
    using Failed = std::function<void(const Failure &failure)>;

    // The requests go with the owner: once it is gone, neither step runs.
    explicit WeatherServer(QObject *owner)
        : m_owner(owner)
    {
    }

    // Posts "cityname", "citycode" (params["cityid"]) and "resourceid", without the common
    // parameters; the reply text goes to success unjudged.
    void requestWeather(const QVariantMap &params, Success success, Failed failed);
    // Posts "flag" and "resourceid" with the common parameters, merges the reply, then calls
    // success, also when the reply stored nothing; a write that failed goes to failed.
    void requestWeatherCity(const QVariantMap &params, Done success, Failed failed);
    // The city-list merge: the flag rule, the clear and the inserts in one transaction. A reply
    // without cities stores nothing.
    [[nodiscard]] static CacheMerge::Outcome insertInfoTable(const QString &replyText);
    // The cities of that first letter (a character code such as 65 for "A"), in table order.
    static QList<CityEntity> findInfoList(int letter);

    static constexpr double timeOutSeconds = 15.0;
    // The FLAGS row of the city list.
    static const QString citiesResourceId;

private:
    QObject *m_owner;
};
