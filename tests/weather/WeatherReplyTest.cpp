/*
 * Builds weather replies as JSON text and checks what WeatherReply::read makes of them in a
 * WeatherRecords. The helpers vary the result code, the number of forecast days, the CO value and
 * the number of living indices, so a row can change one of these and leave the rest valid. The
 * records are passed in by reference, which lets a test fill them beforehand, or read twice, and
 * see what survives. The last test calls the date conversion directly, without a reply around it.
 */
#include "TestRegistry.h"

#include "weather/WeatherReply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Each day's texts carry its zero-based position, so a check can tell which day landed in which
// slot. Day 3 gives "3℃~11℃", "天气3", "星期3" and "d03.png".
QJsonArray weatherForecastDays(int count)
{
    QJsonArray days;
    for (int day = 0; day < count; ++day) {
        days.append(QJsonObject{{"temperature", QStringLiteral("%1℃~%2℃").arg(day).arg(day + 8)},
                                {"weather", QStringLiteral("天气%1").arg(day)},
                                {"week", QStringLiteral("星期%1").arg(day)},
                                {"daypicurl", QStringLiteral("d0%1.png").arg(day)}});
    }
    return days;
}

QJsonArray weatherLivingIndices(int count)
{
    QJsonArray indices;
    for (int index = 0; index < count; ++index)
        indices.append(QJsonObject{{"title", QStringLiteral("指数%1").arg(index)}, {"zs", "适宜"}, {"des", "建议"}});
    return indices;
}

QString weatherReplyTextOf(const QString &resultcode, int days, const QJsonValue &co, int indices)
{
    QJsonObject air{{"index", "85"}, {"PM2.5", "60"}, {"PM10", "70"}, {"NO2", "20"}, {"SO2", "9"}, {"O3", "40"}};
    // Undefined leaves the CO key out altogether, while Null is written as a JSON null, so the
    // rows "absent" and "null" give the reader two different replies.
    if (!co.isUndefined())
        air.insert("CO", co);
    const QJsonObject result{{"sk", QJsonObject{{"date", "2014年03月06日"}, {"time", "07:30"}, {"weather", "多云"}, {"temp", "23"},
                                                {"wind", "东南风2级"}, {"pm25", "60"}, {"daypicurl", "d01.png"}}},
                             {"future", weatherForecastDays(days)},
                             {"airindex", air},
                             {"index", weatherLivingIndices(indices)}};
    // toJson returns UTF-8 bytes, so they must be decoded as UTF-8 for the Chinese texts to
    // survive.
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"resultcode", resultcode}, {"result", result}}).toJson(QJsonDocument::Compact));
}

} // namespace

// A weather.do reply turned into a page's records.
class WeatherReplyTest : public QObject
{
    Q_OBJECT

private slots:
    void aValidReplyFillsTheRecords()
    {
        WeatherRecords records;
        // The built reply names no city, so the one checked below can only come from the second
        // argument.
        QVERIFY(WeatherReply::read(weatherReplyTextOf("200", 4, 0.8, 6), QStringLiteral("泰州"), records));
        QCOMPARE(records.cellFirstEntity->CellFirstCity, QStringLiteral("泰州"));
        QCOMPARE(records.cellFirstEntity->CellFirstDate_y, QStringLiteral("2014/03/06"));
        QCOMPARE(records.cellFirstEntity->CellFirstTime, QStringLiteral("07:30"));
        QCOMPARE(records.cellFirstEntity->CellFirstWeather, QStringLiteral("多云"));
        QCOMPARE(records.cellFirstEntity->CellFirstTemp, QStringLiteral("23"));
        QCOMPARE(records.cellSecondEntity->CellSecondWind_str, QStringLiteral("东南风2级"));
        QCOMPARE(records.cellSecondEntity->CellSecondhumidity, QStringLiteral("60"));
        QCOMPARE(records.cellSecondEntity->CellSecondTemperature, QStringLiteral("23"));
        QCOMPARE(records.cellSecondEntity->CellSecondWeatherImage, QStringLiteral("d01.png"));
        QCOMPARE(records.cellFourthEntity->CellFourthInde, QStringLiteral("85"));
        QCOMPARE(records.cellFourthEntity->CellFourthO3, QStringLiteral("40"));
        QCOMPARE(records.indexEnEntity->indexArray.size(), 6);
    }

    // Only 2 to 4 days make a new forecast, filled from the second day on; any other count keeps
    // the forecast there was.
    void forecastTakesTwoToFourDays_data()
    {
        // Qt Test runs the slot with the _data suffix first, then the test of the same name once
        // for each row.
        QTest::addColumn<int>("days");
        QTest::addColumn<QStringList>("weeks");

        // Day 0 is skipped, so two days fill one slot with "星期1" and leave the other two unset,
        // which the test reads as "".
        QTest::newRow("2 days") << 2 << QStringList{"星期1", "", ""};
        QTest::newRow("3 days") << 3 << QStringList{"星期1", "星期2", ""};
        QTest::newRow("4 days") << 4 << QStringList{"星期1", "星期2", "星期3"};
        QTest::newRow("7 days keep the old forecast") << 7 << QStringList{"旧", "", ""};
        QTest::newRow("1 day keeps the old forecast") << 1 << QStringList{"旧", "", ""};
    }

    void forecastTakesTwoToFourDays()
    {
        QFETCH(int, days);
        QFETCH(QStringList, weeks);
        WeatherRecords records;
        // An earlier forecast is planted first, so that a refused day count shows as "旧" and an
        // accepted one as "星期1".
        records.cellThirdEntity = CellThirdEntity();
        records.cellThirdEntity->CellThirdWeek_1 = QStringLiteral("旧");

        // The read must succeed in the rows with 1 and 7 days too: a day count that is not used
        // does not make the whole reply fail.
        QVERIFY(WeatherReply::read(weatherReplyTextOf("200", days, 0.8, 6), QStringLiteral("泰州"), records));
        const CellThirdEntity &forecast = *records.cellThirdEntity;
        // The extra parentheses are needed because the preprocessor does not group by braces and
        // would split the list at its commas into several macro arguments.
        QCOMPARE((QStringList{forecast.CellThirdWeek_1.value_or(""), forecast.CellThirdWeek_2.value_or(""),
                              forecast.CellThirdWeek_3.value_or("")}),
                 weeks);
        // Only four days reach the third slot. It holds day 3, whose temperatures run from 3 to 3
        // + 8 = 11.
        if (days == 4) {
            QCOMPARE(forecast.CellThirdTem_3, QStringLiteral("3℃~11℃"));
            QCOMPARE(forecast.CellThirdWeatherID_3, QStringLiteral("d03.png"));
            QCOMPARE(forecast.CellThirdWeather_3, QStringLiteral("天气3"));
        }
    }

    void carbonMonoxideHasTwoDecimals_data()
    {
        QTest::addColumn<QJsonValue>("co");
        QTest::addColumn<QString>("shown");

        // A JSON number and a text must give the same result; "1.256" shows that the third decimal
        // is rounded and not cut off.
        QTest::newRow("number 0.8") << QJsonValue(0.8) << "0.80";
        QTest::newRow("text 0.8") << QJsonValue("0.8") << "0.80";
        QTest::newRow("text 1.256") << QJsonValue("1.256") << "1.26";
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << "0.00";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "0.00";
    }

    void carbonMonoxideHasTwoDecimals()
    {
        QFETCH(QJsonValue, co);
        QFETCH(QString, shown);
        WeatherRecords records;
        QVERIFY(WeatherReply::read(weatherReplyTextOf("200", 4, co, 6), QStringLiteral("泰州"), records));
        QCOMPARE(records.cellFourthEntity->CellFourthCO, shown);
    }

    // Any result code but "200", or no JSON, keeps every record.
    void anotherResultKeepsTheRecords_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::newRow("201") << weatherReplyTextOf("201", 4, 0.8, 6);
        // The text does contain the code 200 but lacks its closing brace, so it fails as JSON and
        // not because of its code.
        QTest::newRow("no JSON") << QStringLiteral("{\"resultcode\":\"200\"");
        QTest::newRow("no result code") << QStringLiteral("{}");
    }

    void anotherResultKeepsTheRecords()
    {
        QFETCH(QString, reply);
        WeatherRecords records;
        // A good reply with 3 indices comes first. The second read passes another city, and the
        // "201" row carries 6 indices, so anything taken over from the refused reply would show in
        // the checks below.
        QVERIFY(WeatherReply::read(weatherReplyTextOf("200", 4, 0.8, 3), QStringLiteral("泰州"), records));
        QVERIFY(!WeatherReply::read(reply, QStringLiteral("北京"), records));
        QCOMPARE(records.cellFirstEntity->CellFirstCity, QStringLiteral("泰州"));
        QCOMPARE(records.indexEnEntity->indexArray.size(), 3);
        QCOMPARE(records.cellThirdEntity->CellThirdWeek_3, QStringLiteral("星期3"));
    }

    void datesConvertOrVanish_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("converted"); // "<none>": no date
        QTest::newRow("a day") << "2014年03月06日" << "2014/03/06";
        QTest::newRow("last day of the year") << "2026年12月31日" << "2026/12/31";
        QTest::newRow("other pattern") << "2014-03-06" << "<none>";
        // The text fits the pattern, but February has no 30th day, so matching the characters
        // alone is not enough.
        QTest::newRow("no such day") << "2014年02月30日" << "<none>";
    }

    void datesConvertOrVanish()
    {
        QFETCH(QString, text);
        QFETCH(QString, converted);
        const std::optional<QString> date = WeatherReply::stringFromIntervalSinceNow(text);
        QCOMPARE(date.value_or(QStringLiteral("<none>")), converted);
    }
};

PORTAL_TEST(WeatherReplyTest)
#include "WeatherReplyTest.moc"
