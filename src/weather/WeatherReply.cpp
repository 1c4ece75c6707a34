#include "weather/WeatherReply.h"

#include "platform/core/Values.h"
#include "util/JsonUtil.h"
#include "util/PortalReply.h"

#include <QDate>
#include <QLocale>
#include <QVariantMap>

using platform::Values;

bool WeatherReply::read(const QString &replyText, const QString &cityName, WeatherRecords &records)
{
    const std::optional<QVariant> parsed = JsonUtil::jsonStringToObject(replyText);
    if (!parsed)
        return false;
    // Every value is text (a number read as its text, as the air's "CO" often comes); a reply with
    // another kind of value is no valid reply either, and the page keeps what it showed.
    const ReplyObject reply(*parsed);
    if (reply.text("resultcode") != QStringLiteral("200"))
        return false;
    const ReplyObject result = reply.object("result").value_or(ReplyObject(QVariantMap()));
    const ReplyObject sk = result.object("sk").value_or(ReplyObject(QVariantMap()));
    const std::optional<QString> date = stringFromIntervalSinceNow(sk.text("date"));

    // What the reply leaves out the page keeps.
    WeatherRecords read = records;
    read.cellFirstEntity = CellFirstEntity{cityName, date, sk.text("time"), sk.text("weather"), sk.text("temp")};
    read.cellSecondEntity = CellSecondEntity{sk.text("wind"), date, sk.text("pm25"), sk.text("temp"), sk.text("daypicurl")};

    const QList<ReplyObject> future = result.items("future").value_or(QList<ReplyObject>());
    for (const ReplyObject &day : future) {
        day.holds({{"temperature", ReplyObject::Kind::Text},
                   {"daypicurl", ReplyObject::Kind::Text},
                   {"week", ReplyObject::Kind::Text},
                   {"weather", ReplyObject::Kind::Text}});
        if (!day.isWhole())
            result.spoil("future");
    }
    if (future.size() >= 2 && future.size() <= 4) {
        CellThirdEntity forecast;
        for (qsizetype n = 1; n < future.size(); ++n) {
            const ReplyObject &day = future.at(n);
            const CellThirdEntity::Day &fields = CellThirdEntity::days[n - 1];
            forecast.*fields.tem = day.text("temperature");
            forecast.*fields.weatherID = day.text("daypicurl");
            forecast.*fields.week = day.text("week");
            forecast.*fields.weather = day.text("weather");
        }
        read.cellThirdEntity = forecast;
    }

    const ReplyObject air = result.object("airindex").value_or(ReplyObject(QVariantMap()));
    const float co = float(Values::doubleValue(air.text("CO").value_or(QString())));
    read.cellFourthEntity = CellFourthEntity{air.text("index"), air.text("PM2.5"), air.text("PM10"), air.text("NO2"), air.text("SO2"),
                                             QString::asprintf("%.2f", double(co)), air.text("O3")};
    QVariantList indices;
    for (const ReplyObject &index : result.items("index").value_or(QList<ReplyObject>())) {
        index.holds({{"title", ReplyObject::Kind::Text}, {"zs", ReplyObject::Kind::Text}, {"des", ReplyObject::Kind::LongText}});
        if (!index.isWhole())
            result.spoil("index");
        indices.append(index.fields());
    }
    read.indexEnEntity = IndexEnEntity{indices};
    if (!reply.isWhole()) {
        PortalReply::spoiled(reply);
        return false;
    }
    records = read;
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
