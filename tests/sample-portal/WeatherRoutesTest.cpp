/*
 * Checks the sample portal's city list and weather answers. No network is involved: answer()
 * builds a posted request, hands it directly to the portal of the harness and parses the body it
 * returns. weatherOf() adds the fields of a weather request on top of that, and the cities it is
 * asked for come either from the city list or from ids written in the tests. Each test runs on a
 * harness of its own.
 */
#include "TestHarness.h"
#include "TestRegistry.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSet>
#include <QTest>

// The weather column's side of the sample portal: the city list (area.do) and one city's
// weather (weather.do).
class WeatherRoutesTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHarness> m_harness;

    // A body that is not a JSON object parses to an empty one, so a broken reply shows up as
    // missing values in the checks rather than as an error here.
    QJsonObject answer(const QString &interface, const QList<QPair<QString, QString>> &fields)
    {
        const PostedRequest request{QStringLiteral("/app/interfaces/") + interface, "POST", fields, {}, {}};
        return QJsonDocument::fromJson(m_harness->portal().replyFor(request).body).object();
    }

    // The name is sent empty, so the city code alone has to pick the city.
    QJsonObject weatherOf(const QString &cityId)
    {
        return answer(QStringLiteral("weather.do"), {{QStringLiteral("cityname"), QString()},
                                                     {QStringLiteral("citycode"), cityId},
                                                     {QStringLiteral("resourceid"), QStringLiteral("77")}});
    }

private slots:
    void init()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
    }
    void cleanup() { m_harness.reset(); }

    // About forty cities under a flag that follows the list, with the odd ones the picker leaves
    // out.
    void theCityList()
    {
        const QJsonObject reply = answer(QStringLiteral("area.do"), {{QStringLiteral("flag"), QString()}});
        const QJsonArray citys = reply.value(QStringLiteral("citys")).toArray();
        QCOMPARE(citys.size(), 41);
        // The first request carried an empty flag field and this one carries none; both have to
        // bring back the same flag.
        QCOMPARE(answer(QStringLiteral("area.do"), {}).value(QStringLiteral("flag")), reply.value(QStringLiteral("flag")));
        QVERIFY(!reply.value(QStringLiteral("flag")).toString().isEmpty());
        // Looks cities up by name. Should a name come twice, the later entry would replace the
        // earlier one.
        QHash<QString, QJsonObject> byName;
        for (const QJsonValue &city : citys)
            byName.insert(city.toObject().value(QStringLiteral("cityname")).toString(), city.toObject());
        QCOMPARE(byName.value(QStringLiteral("泰州")).value(QStringLiteral("cityid")).toString(), QStringLiteral("101191201"));
        QCOMPARE(byName.value(QStringLiteral("北京")).value(QStringLiteral("firstletter")).toString(), QStringLiteral("B"));
        // A missing key is undefined in Qt, not null, so the city must be in the list with an
        // explicit null state.
        QVERIFY(byName.value(QStringLiteral("宿迁")).value(QStringLiteral("state")).isNull());
        // The lower-case letter is expected as it stands: the comparison is case-sensitive.
        QCOMPARE(byName.value(QStringLiteral("扬州")).value(QStringLiteral("firstletter")).toString(), QStringLiteral("y"));
        QCOMPARE(byName.value(QStringLiteral("重庆")).value(QStringLiteral("firstletter")).toString(), QString());
        // Not in letter order, so that the client's order shows.
        QVERIFY(citys.first().toObject().value(QStringLiteral("firstletter")).toString() != QStringLiteral("A"));
    }

    // Today's weather of a known city: the date in the portal's pattern, four days, the air
    // quality and six living indices; the same city and day give the same weather.
    void aKnownCity()
    {
        const QJsonObject reply = weatherOf(QStringLiteral("101191201"));
        QCOMPARE(reply.value(QStringLiteral("resultcode")).toString(), QStringLiteral("200"));
        const QJsonObject result = reply.value(QStringLiteral("result")).toObject();
        const QJsonObject sk = result.value(QStringLiteral("sk")).toObject();
        QCOMPARE(sk.value(QStringLiteral("date")).toString(),
                 QLocale(QLocale::C).toString(QDate::currentDate(), QStringLiteral("yyyy年MM月dd日")));
        // toString() gives an empty string for a JSON number, so these values, the temperature
        // included, have to be sent as text.
        for (const char *key : {"time", "weather", "temp", "wind", "pm25", "daypicurl"})
            QVERIFY2(!sk.value(QString::fromLatin1(key)).toString().isEmpty(), key);
        QCOMPARE(result.value(QStringLiteral("future")).toArray().size(), 4);
        QCOMPARE(result.value(QStringLiteral("index")).toArray().size(), 6);
        const QJsonObject air = result.value(QStringLiteral("airindex")).toObject();
        // Only the presence of the keys is checked here; CO alone must also be a JSON number.
        for (const char *key : {"index", "PM2.5", "PM10", "NO2", "SO2", "CO", "O3"})
            QVERIFY2(air.contains(QString::fromLatin1(key)), key);
        QVERIFY(air.value(QStringLiteral("CO")).isDouble());
        // Whole objects are compared, so a value that changed from one call to the next, the time
        // included, would fail.
        QCOMPARE(weatherOf(QStringLiteral("101191201")), reply);
    }

    // Across the cities the index reaches all four ratings, and one picture name is one the
    // client does not have.
    void citiesSpreadOverTheRatings()
    {
        const QJsonArray citys = answer(QStringLiteral("area.do"), {}).value(QStringLiteral("citys")).toArray();
        QSet<int> ratings;
        QSet<QString> pictures;
        for (const QJsonValue &city : citys) {
            const QJsonObject result = weatherOf(city.toObject().value(QStringLiteral("cityid")).toString()).value(QStringLiteral("result")).toObject();
            // Integer division turns the index into a band: 0 to 99 gives 0, 100 to 199 gives 1,
            // and 350 gives 3.
            ratings.insert(result.value(QStringLiteral("airindex")).toObject().value(QStringLiteral("index")).toString().toInt() / 100);
            pictures.insert(result.value(QStringLiteral("sk")).toObject().value(QStringLiteral("daypicurl")).toString());
        }
        QCOMPARE(ratings, (QSet<int>{0, 1, 2, 3}));
        // Pictures are collected in a set, so this asks for at least four different names, however
        // often each is used.
        QVERIFY(pictures.size() > 3);
    }

    void anUnknownCity()
    {
        const QJsonObject reply = weatherOf(QStringLiteral("999"));
        QVERIFY(reply.value(QStringLiteral("resultcode")).toString() != QStringLiteral("200"));
        // The key has to be there with a null value; leaving it out would read as undefined and
        // fail.
        QVERIFY(reply.value(QStringLiteral("result")).isNull());
    }
};

PORTAL_TEST(WeatherRoutesTest)
#include "WeatherRoutesTest.moc"
