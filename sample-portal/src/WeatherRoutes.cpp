#include "WeatherRoutes.h"

#include "SamplePortal.h"

#include <QCryptographicHash>
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace {

struct SampleWeatherKind
{
    const char *text;
    // An installed picture of the client; the last kind names one it does not have.
    const char *picture;
};

const SampleWeatherKind sampleWeatherKinds[] = {
    {"晴", "d00.png"}, {"多云", "d01.png"}, {"阴", "d02.png"}, {"小雨", "d07.png"}, {"阵雨", "d03.png"}, {"霾", "d53.png"},
};

struct SampleLivingIndex
{
    const char *title;
    const char *ratings[3];
    const char *advice;
};

const SampleLivingIndex sampleLivingIndices[] = {
    {"穿衣指数", {"较舒适", "舒适", "较冷"}, "建议着薄外套或牛仔衫裤等服装，年老体弱者宜着夹克衫、薄毛衣等。"},
    {"洗车指数", {"适宜", "较适宜", "不宜"}, "未来两天无雨，风力较小，擦洗一新的汽车至少能保持两天。"},
    {"感冒指数", {"少发", "较易发", "易发"}, "昼夜温差较大，请适当增减衣物，体质较弱者应注意防护。"},
    {"运动指数", {"适宜", "较适宜", "较不宜"}, "天气较好，户外运动请注意补充水分，避免午后长时间暴晒。"},
    {"紫外线指数", {"弱", "中等", "强"}, "外出时建议涂擦防晒护肤品，戴遮阳帽和太阳镜。"},
    {"晾晒指数", {"适宜", "基本适宜", "不太适宜"}, "天气不错，适宜晾晒。赶紧把久未见阳光的衣物搬出来晒晒吧。"},
};

const char *const sampleWeatherWeekDays[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};

QJsonArray weatherCities(const SampleData &data)
{
    return QJsonValue::fromVariant(data.json(QStringLiteral("weather/area.json"))).toObject().value(QStringLiteral("citys")).toArray();
}

RouteReply weatherAreaReply(const SampleData &data)
{
    const QJsonArray citys = weatherCities(data);
    const QJsonObject reply{{QStringLiteral("flag"), SampleData::digest(QJsonDocument(citys).toJson(QJsonDocument::Compact))},
                            {QStringLiteral("citys"), citys}};
    return RouteReply::json(reply);
}

// The same city on the same day always has the same weather.
quint32 weatherSeed(const QString &cityId, const QDate &day)
{
    const QByteArray key = (cityId + day.toString(Qt::ISODate)).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Md5);
    return quint32(quint8(hash[0])) << 24 | quint32(quint8(hash[1])) << 16 | quint32(quint8(hash[2])) << 8 | quint32(quint8(hash[3]));
}

QJsonObject weatherForecastDay(const QString &cityId, const QDate &day)
{
    const quint32 seed = weatherSeed(cityId, day);
    const SampleWeatherKind &kind = sampleWeatherKinds[seed % std::size(sampleWeatherKinds)];
    const int low = int(seed % 17) + 2;
    return {{QStringLiteral("temperature"), QStringLiteral("%1℃~%2℃").arg(low).arg(low + int(seed % 9) + 4)},
            {QStringLiteral("weather"), QString::fromUtf8(kind.text)},
            {QStringLiteral("week"), QString::fromUtf8(sampleWeatherWeekDays[day.dayOfWeek() - 1])},
            {QStringLiteral("daypicurl"), QString::fromLatin1(kind.picture)}};
}

RouteReply weatherReply(const SampleData &data, const QString &cityId)
{
    QString cityName;
    for (const QJsonValue &city : weatherCities(data)) {
        if (city.toObject().value(QStringLiteral("cityid")).toString() == cityId)
            cityName = city.toObject().value(QStringLiteral("cityname")).toString();
    }
    if (cityName.isEmpty()) {
        return RouteReply::json(QJsonObject{{QStringLiteral("resultcode"), QStringLiteral("202")},
                                            {QStringLiteral("reason"), QStringLiteral("查询不到该城市的信息")},
                                            {QStringLiteral("result"), QJsonValue::Null}});
    }
    const QDate today = QDate::currentDate();
    const quint32 seed = weatherSeed(cityId, today);
    const SampleWeatherKind &kind = sampleWeatherKinds[seed % std::size(sampleWeatherKinds)];
    const int temp = int(seed % 17) + 8;
    // The index walks the four ratings from city to city.
    const int index = int(seed % 4) * 100 + 20 + int((seed >> 8) % 70);
    const QJsonObject sk{{QStringLiteral("date"), QLocale(QLocale::C).toString(today, QStringLiteral("yyyy年MM月dd日"))},
                         {QStringLiteral("time"), QStringLiteral("07:30")},
                         {QStringLiteral("weather"), QString::fromUtf8(kind.text)},
                         {QStringLiteral("temp"), QString::number(temp)},
                         {QStringLiteral("wind"), QStringLiteral("东南风%1级").arg(int(seed % 4) + 1)},
                         {QStringLiteral("pm25"), QString::number(index * 7 / 10)},
                         {QStringLiteral("daypicurl"), QString::fromLatin1(kind.picture)}};
    QJsonArray future;
    for (int day = 0; day < 4; ++day)
        future.append(weatherForecastDay(cityId, today.addDays(day)));
    const QJsonObject airindex{{QStringLiteral("index"), QString::number(index)},
                               {QStringLiteral("PM2.5"), QString::number(index * 7 / 10)},
                               {QStringLiteral("PM10"), QString::number(index * 9 / 10)},
                               {QStringLiteral("NO2"), QString::number(int(seed % 40) + 10)},
                               {QStringLiteral("SO2"), QString::number(int(seed % 20) + 5)},
                               {QStringLiteral("CO"), double(int(seed % 12) + 4) / 10},
                               {QStringLiteral("O3"), QString::number(int(seed % 90) + 30)}};
    QJsonArray indices;
    for (const SampleLivingIndex &living : sampleLivingIndices) {
        indices.append(QJsonObject{{QStringLiteral("title"), QString::fromUtf8(living.title)},
                                   {QStringLiteral("zs"), QString::fromUtf8(living.ratings[(seed >> 4) % 3])},
                                   {QStringLiteral("des"), QString::fromUtf8(living.advice)}});
    }
    const QJsonObject result{{QStringLiteral("sk"), sk},
                             {QStringLiteral("future"), future},
                             {QStringLiteral("airindex"), airindex},
                             {QStringLiteral("index"), indices}};
    return RouteReply::json(QJsonObject{{QStringLiteral("resultcode"), QStringLiteral("200")},
                                        {QStringLiteral("reason"), QStringLiteral("查询成功")},
                                        {QStringLiteral("result"), result}});
}

} // namespace

void WeatherRoutes::install(SamplePortal &portal)
{
    const SampleData &data = portal.data();
    portal.addRoute(QStringLiteral("/app/interfaces/area.do"), [&data](const PostedRequest &) { return weatherAreaReply(data); });
    portal.addRoute(QStringLiteral("/app/interfaces/weather.do"),
                    [&data](const PostedRequest &request) { return weatherReply(data, request.field(QStringLiteral("citycode"))); });
}
