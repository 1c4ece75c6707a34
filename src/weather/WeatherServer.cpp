#include "weather/WeatherServer.h"

#include "util/PortalFormPost.h"
#include "util/PortalReply.h"
#include "util/ServerAddresses.h"
#include "weather/WeaterDao.h"

#include <QVariantList>

#include <algorithm>

const QString WeatherServer::citiesResourceId = QStringLiteral("123456789");

void WeatherServer::requestWeather(const QVariantMap &params, Success success, Failed failed)
{
    const QVariantMap fields{{QStringLiteral("cityname"), params.value(QStringLiteral("cityname"))},
                             {QStringLiteral("citycode"), params.value(QStringLiteral("cityid"))},
                             {QStringLiteral("resourceid"), params.value(QStringLiteral("resourceid"))}};
    PortalFormPost::postFields(ServerAddresses::portalInterface(QStringLiteral("weather.do")), m_owner,
                               PortalFormPost::Effect::Reads,
                               {QStringLiteral("cityname"), QStringLiteral("citycode"), QStringLiteral("resourceid")}, fields,
                               timeOutSeconds, std::move(success), std::move(failed), PortalFormPost::CommonParameters::Without);
}

void WeatherServer::requestWeatherCity(const QVariantMap &params, Done success, Failed failed)
{
    PortalFormPost::postFields(
        ServerAddresses::portalInterface(QStringLiteral("area.do")), m_owner, PortalFormPost::Effect::Reads,
        {QStringLiteral("flag"), QStringLiteral("resourceid")}, params, timeOutSeconds,
        [success, failed](const QString &text) { CacheMerge::handOn(insertInfoTable(text), success, failed); }, failed);
}

CacheMerge::Outcome WeatherServer::insertInfoTable(const QString &replyText)
{
    const CacheMerge::Reply reply = CacheMerge::parse(replyText);
    if (reply.unusable)
        return *reply.unusable;
    // The cities are cached under the list's stamp: one spoiled city refuses the list.
    const ReplyObject list(reply.object);
    const std::optional<QString> flag = list.text("flag");
    const std::optional<QList<CityEntity>> cities =
        PortalReply::everyItem<CityEntity>(list.items("citys").value_or(QList<ReplyObject>()), [](const ReplyObject &city) {
            auto field = [&city](const char *key) { return city.text(key); };
            return CityEntity{field("cityname"), field("cityid"), field("firstletter"), field("state"), field("acronym")};
        });
    if (!cities)
        return CacheMerge::Outcome::UnparseableReply;
    if (!list.isWhole())
        return CacheMerge::refused(list);
    if (cities->isEmpty())
        return CacheMerge::Outcome::Unchanged;
    WeaterDao dao;
    return CacheMerge::merge(FlagEntity::of(FlagKind::WeatherCities, citiesResourceId, flag), [&dao] { return dao.cleanResource(); },
                             [&](bool cleared) {
                                 return !cleared || std::all_of(cities->cbegin(), cities->cend(),
                                                                [&dao](const CityEntity &city) { return dao.doInsert(city); });
                             });
}

QList<CityEntity> WeatherServer::findInfoList(int letter)
{
    return WeaterDao().findResourceByFirstParesId(letter);
}
