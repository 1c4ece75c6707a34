#include "weather/WeatherServer.h"

#include "platform/core/Values.h"
#include "util/PortalFormPost.h"
#include "util/ServerAddresses.h"
#include "weather/WeaterDao.h"

#include <QVariantList>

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
    const QVariantList citys = reply.object.value(QStringLiteral("citys")).toList();
    if (citys.isEmpty())
        return CacheMerge::Outcome::Unchanged;
    WeaterDao dao;
    const FlagEntity stamp =
        FlagEntity::of(FlagKind::WeatherCities, citiesResourceId, platform::Values::text(reply.object.value(QStringLiteral("flag"))));
    return CacheMerge::merge(stamp, [&dao] { return dao.cleanResource(); }, [&](bool cleared) {
        if (!cleared)
            return true;
        for (const QVariant &value : citys) {
            const QVariantMap city = value.toMap();
            auto field = [&city](const char *key) { return platform::Values::text(city.value(QString::fromLatin1(key))); };
            if (!dao.doInsert({field("cityname"), field("cityid"), field("firstletter"), field("state"), field("acronym")}))
                return false;
        }
        return true;
    });
}

QList<CityEntity> WeatherServer::findInfoList(int letter)
{
    return WeaterDao().findResourceByFirstParesId(letter);
}
