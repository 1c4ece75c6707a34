#include "weather/WeatherReply.h"

#include "platform/core/Values.h"
#include "util/JsonUtil.h"

#include <QDate>
#include <QLocale>
#include <QVariantMap>

using platform::Values;

namespace {

std::optional<QString> weatherText(const QVariantMap &object, const char *key)
{
    return Values::text(object.value(QString::fromLatin1(key)));
}

} // namespace

bool WeatherReply::read(const QString &replyText, const QString &cityName, WeatherRecords &records)
{
    const std::optional<QVariant> parsed = JsonUtil::jsonStringToObject(replyText);
    if (!parsed)
        return false;
    const QVariantMap reply = parsed->toMap();
    if (Values::text(reply.value(QStringLiteral("resultcode"))) != QStringLiteral("200"))
        return false;
    const QVariantMap result = reply.value(QStringLiteral("result")).toMap();
    const QVariantMap sk = result.value(QStringLiteral("sk")).toMap();
    const std::optional<QString> date = stringFromIntervalSinceNow(weatherText(sk, "date"));

    records.cellFirstEntity =
        CellFirstEntity{cityName, date, weatherText(sk, "time"), weatherText(sk, "weather"), weatherText(sk, "temp")};
    records.cellSecondEntity =
        CellSecondEntity{weatherText(sk, "wind"), date, weatherText(sk, "pm25"), weatherText(sk, "temp"), weatherText(sk, "daypicurl")};

    const QVariantList future = result.value(QStringLiteral("future")).toList();
    if (future.size() >= 2 && future.size() <= 4) {
        CellThirdEntity forecast;
        for (qsizetype n = 1; n < future.size(); ++n) {
            const QVariantMap day = future.at(n).toMap();
            const CellThirdEntity::Day &fields = CellThirdEntity::days[n - 1];
            forecast.*fields.tem = weatherText(day, "temperature");
            forecast.*fields.weatherID = weatherText(day, "daypicurl");
            forecast.*fields.week = weatherText(day, "week");
            forecast.*fields.weather = weatherText(day, "weather");
        }
        records.cellThirdEntity = forecast;
    }

    const QVariantMap air = result.value(QStringLiteral("airindex")).toMap();
    const float co = float(Values::doubleValue(weatherText(air, "CO").value_or(QString())));
    records.cellFourthEntity = CellFourthEntity{weatherText(air, "index"), weatherText(air, "PM2.5"), weatherText(air, "PM10"),
                                                weatherText(air, "NO2"),   weatherText(air, "SO2"),
                                                QString::asprintf("%.2f", double(co)), weatherText(air, "O3")};
    records.indexEnEntity = IndexEnEntity{result.value(QStringLiteral("index")).toList()};
    return true;
}

std::optional<QString> WeatherReply::stringFromIntervalSinceNow(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QDate date = QLocale(QLocale::English, QLocale::UnitedStates).toDate(*text, QStringLiteral("yyyy年MM月dd日"));
    if (!date.isValid())
        return std::nullopt;
    return QLocale().toString(date, QStringLiteral("yyyy/MM/dd"));
}
