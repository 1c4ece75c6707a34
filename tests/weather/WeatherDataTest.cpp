/*
 * Tests the weather data below the screens: the cached city list, its queries, the two requests
 * and the file of saved cities. A list reply goes through insertInfoTable, which compares its flag
 * with the stored one and either replaces the WEATHER rows together with the flag or leaves both
 * alone. The helpers build such replies and read the table and flag back as plain text, so a test
 * can compare the state before and after. The request tests run against the portal and wait for a
 * callback, and the file test checks both the list returned and what is left on disk.
 */
#include "DatabaseTest.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "WeatherStage.h"

#include "platform/core/AppHome.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Values.h"
#include "util/FlagDao.h"
#include "weather/SaveCityFile.h"
#include "weather/WeaterDao.h"
#include "weather/WeatherServer.h"

#include "RouteBehaviour.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {


// Each city is given as name:id:letter, so 泰州:101191201:T becomes cityname 泰州, cityid 101191201
// and firstletter T. All three parts must be there, as at() does not allow an index past the end.
// The state is fixed and the acronym repeats the name.
QByteArray weatherCityList(const QString &flag, const QStringList &cities)
{
    QJsonArray citys;
    for (const QString &city : cities) {
        const QStringList parts = city.split(QLatin1Char(':'));
        citys.append(QJsonObject{{"cityname", parts.at(0)}, {"cityid", parts.at(1)}, {"firstletter", parts.at(2)},
                                 {"state", "1"}, {"acronym", parts.at(0)}});
    }
    return QJsonDocument(QJsonObject{{"flag", flag}, {"citys", citys}}).toJson(QJsonDocument::Compact);
}

// Ordered by rowid, so the names come in the order of insertion and a comparison also checks that
// the reply's order was kept.
QStringList storedWeatherCities()
{
    QStringList names;
    for (const BaseDAO::Row &row : WeaterDao().executeQuery(QStringLiteral("SELECT cityname, cityid FROM WEATHER ORDER BY rowid")))
        names.append(row.value(0).toString() + QLatin1Char(':') + row.value(1).toString());
    return names;
}

QVariant storedWeatherFlag()
{
    FlagEntity flag = FlagEntity::of(FlagKind::WeatherCities, WeatherServer::citiesResourceId, std::nullopt);
    FlagDao flags;
    return flags.checkSame(flag) ? QVariant(QStringLiteral("<none>")) : flags.getFlag(flag);
}

// A QVERIFY that fails in a helper leaves only the helper: the test is marked as failed but goes
// on running.
void stampWeatherCities(const QString &flag)
{
    FlagDao flags;
    QVERIFY(flags.doInsert(FlagEntity::of(FlagKind::WeatherCities, WeatherServer::citiesResourceId, flag)));
}

} // namespace

// The city list (area.do merged into WEATHER under its flag), the city table's look-ups, the
// weather.do request and the saved-city file.
class WeatherDataTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void cityListFollowsTheFlagRule_data()
    {
        QTest::addColumn<QString>("stored"); // "<none>": never stamped
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("cities");
        QTest::addColumn<QString>("flagAfter");

        const QStringList old{"南京:1", "无锡:2"};
        const QByteArray f2 = weatherCityList(QStringLiteral("f2"), {"泰州:101191201:T", "北京:101010100:B"});
        QTest::newRow("first list") << "<none>" << f2 << QStringList{"泰州:101191201", "北京:101010100"} << "f2";
        // An equal flag means the cached list is current, so the reply's cities are not even
        // compared: the old two stay although the reply names others.
        QTest::newRow("same flag, other cities") << "f2" << f2 << old << "f2";
        QTest::newRow("new flag") << "f1" << f2 << QStringList{"泰州:101191201", "北京:101010100"} << "f2";
        // A blank stored flag is not the same as none. Without a flag the reply is taken; with a
        // blank one the old list and the blank both stay.
        QTest::newRow("blank stored flag") << " " << f2 << old << " ";
        QTest::newRow("errorCode") << "f1" << QByteArray(R"({"errorCode":"1","flag":"f2","citys":[{"cityname":"泰州"}]})") << old << "f1";
        QTest::newRow("no JSON") << "f1" << QByteArray("{\"flag\":\"f2\",\"citys\":[") << old << "f1";
        // An empty list neither clears the table nor stores its flag. Stamping f2 here would make
        // a later full list under f2 look already cached.
        QTest::newRow("no cities") << "f1" << QByteArray(R"({"flag":"f2","citys":[]})") << old << "f1";
    }

    void cityListFollowsTheFlagRule()
    {
        QFETCH(QString, stored);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, cities);
        QFETCH(QString, flagAfter);

        // The two old cities are inserted for every row, the first list included, so a reply that
        // is taken must also be seen to clear them.
        WeaterDao dao;
        QVERIFY(dao.doInsert({QStringLiteral("南京"), QStringLiteral("1"), QStringLiteral("N"), {}, {}}));
        QVERIFY(dao.doInsert({QStringLiteral("无锡"), QStringLiteral("2"), QStringLiteral("W"), {}, {}}));
        if (stored != QStringLiteral("<none>"))
            stampWeatherCities(stored);

        (void)WeatherServer::insertInfoTable(QString::fromUtf8(reply));
        QCOMPARE(storedWeatherCities(), cities);
        QCOMPARE(storedWeatherFlag().toString(), flagAfter);
    }

    // The flag, the clear and the inserts commit together: a failing insert leaves the old list
    // under the old flag, so the next reply with the new flag still replaces it.
    void aFailingInsertKeepsTheOldListAndFlag()
    {
        WeaterDao dao;
        QVERIFY(dao.doInsert({QStringLiteral("南京"), QStringLiteral("1"), QStringLiteral("N"), {}, {}}));
        stampWeatherCities(QStringLiteral("f1"));
        // The trigger aborts on 北京, the second city of the reply. By then the table has been
        // cleared and 泰州 inserted, so the rollback has both to undo.
        QVERIFY(dao.executeUpdate(
            QStringLiteral("CREATE TRIGGER planted BEFORE INSERT ON WEATHER WHEN NEW.cityname = '北京' BEGIN SELECT RAISE(ABORT, 'x'); END")));
        const QString reply = QString::fromUtf8(weatherCityList(QStringLiteral("f2"), {"泰州:101191201:T", "北京:101010100:B"}));

        QCOMPARE(WeatherServer::insertInfoTable(reply), CacheMerge::Outcome::WriteFailed);
        QCOMPARE(storedWeatherCities(), QStringList{"南京:1"});
        QCOMPARE(storedWeatherFlag().toString(), QStringLiteral("f1"));

        // With the trigger gone the very same reply succeeds, because the stored flag is still f1
        // and differs from f2.
        QVERIFY(dao.executeUpdate(QStringLiteral("DROP TRIGGER planted")));
        QCOMPARE(WeatherServer::insertInfoTable(reply), CacheMerge::Outcome::Stored);
        QCOMPARE(storedWeatherCities(), (QStringList{"泰州:101191201", "北京:101010100"}));
        QCOMPARE(storedWeatherFlag().toString(), QStringLiteral("f2"));
    }

    // Names and letters are bound: a name with a quote is stored and found like any other, and a
    // null state is stored as NULL.
    void lookupsBindTheirValues()
    {
        // Four cases in one list: a quote inside a name with a null state, a complete city, one
        // without an acronym, and one whose name and letter are just a quote.
        const QJsonArray citys{
            QJsonObject{{"cityname", "O'Hare"}, {"cityid", "9"}, {"firstletter", "O"}, {"state", QJsonValue::Null}, {"acronym", "oh"}},
            QJsonObject{{"cityname", "安庆"}, {"cityid", "101220601"}, {"firstletter", "A"}, {"state", "1"}, {"acronym", "aq"}},
            QJsonObject{{"cityname", "鞍山"}, {"cityid", "101070301"}, {"firstletter", "A"}, {"state", "1"}},
            QJsonObject{{"cityname", "'"}, {"cityid", "7"}, {"firstletter", "'"}, {"state", "1"}},
        };
        const QByteArray reply = QJsonDocument(QJsonObject{{"flag", "f1"}, {"citys", citys}}).toJson(QJsonDocument::Compact);
        WeaterDao dao;
        QVERIFY(dao.findResourceCityId(QStringLiteral("安庆")).isEmpty());
        QCOMPARE(WeatherServer::insertInfoTable(QString::fromUtf8(reply)), CacheMerge::Outcome::Stored);

        const QList<CityEntity> quoted = dao.findResourceCityId(QStringLiteral("O'Hare"));
        QCOMPARE(quoted.size(), 1);
        QCOMPARE(quoted.first(), (CityEntity{QStringLiteral("O'Hare"), QStringLiteral("9"), QStringLiteral("O"), std::nullopt, QStringLiteral("oh")}));
        QVERIFY(platform::Values::isNullMarker(dao.executeQuery(QStringLiteral("SELECT state FROM WEATHER WHERE cityid = '9'")).first().first()));
        // The first letter is looked up by its character code: 0x27 is the quote, which would end
        // the string early in a statement put together as text.
        QCOMPARE(dao.findResourceByFirstParesId(0x27).size(), 1);

        // 65 is the code of A. Both cities under that letter come back in the order of insertion,
        // and the acronym missing from the second is an empty optional, not an empty string.
        const QList<CityEntity> a = WeatherServer::findInfoList(65);
        QCOMPARE(a.size(), 2);
        QCOMPARE(a.at(0).cityname, QStringLiteral("安庆"));
        QCOMPARE(a.at(1).cityname, QStringLiteral("鞍山"));
        QVERIFY(!a.at(1).acronym);
        QVERIFY(WeatherServer::findInfoList('Q').isEmpty());
        QVERIFY(dao.findResourceCityId(QStringLiteral("不存在")).isEmpty());

        // The update writes only non-blank fields, into the rows of the city's id.
        QVERIFY(dao.doUpdate({QStringLiteral("安庆市"), QStringLiteral("101220601"), QStringLiteral(" "), {}, {}}));
        QCOMPARE(dao.findResourceCityId(QStringLiteral("安庆市")).first().firstletter, QStringLiteral("A"));
        // checkSame is true when no row has the id, so the stored 101220601 gives false and the
        // unknown 555 gives true.
        QVERIFY(!dao.checkSame({{}, QStringLiteral("101220601"), {}, {}, {}}));
        QVERIFY(dao.checkSame({{}, QStringLiteral("555"), {}, {}, {}}));
        QVERIFY(dao.cleanResource());
        QVERIFY(dao.checkSame({{}, QStringLiteral("0"), {}, {}, {}}));
    }

    // The caller passes the code as cityid, but it goes out as citycode. Comparing the full list
    // of names shows that cityid is not sent as well, and that the common fields which the area
    // request carries, such as uuid, are absent.
    void weatherPostsTheCityCodeAlone()
    {
        // The optional tells a callback that has not come from one that brought empty text. owner
        // has to outlive the wait, as the service is a temporary.
        std::optional<QString> reply;
        QObject owner;
        WeatherServer(&owner).requestWeather({{"cityname", QStringLiteral("泰州")}, {"cityid", QStringLiteral("101191201")}, {"resourceid", "77"}},
                                             [&](const QString &text) { reply = text; }, {});
        QTRY_VERIFY(reply);
        const PostedRequest posted = m_harness->portal().posted(weatherPath).last();
        QCOMPARE(posted.fieldNames(), (QStringList{"cityname", "citycode", "resourceid"}));
        QCOMPARE(posted.field(QStringLiteral("citycode")), QStringLiteral("101191201"));
        QCOMPARE(posted.field(QStringLiteral("cityname")), QStringLiteral("泰州"));
        QVERIFY(reply->contains(QStringLiteral("\"resultcode\":\"200\"")));
    }

    // Success here means that the request was answered, not that anything was stored: an errorCode
    // reply and broken JSON both take the success callback with an empty table. A dropped
    // connection and HTTP 500 take the failure callback.
    void areaMergesBeforeItReports_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<int>("cities");

        QTest::newRow("the sample list") << "" << true << 41;
        QTest::newRow("errorCode") << "errorCode" << true << 0;
        QTest::newRow("broken JSON") << "brokenJson" << true << 0;
        QTest::newRow("dropped") << "drop" << false << 0;
        QTest::newRow("HTTP 500") << "http500" << false << 0;
    }

    void areaMergesBeforeItReports()
    {
        QFETCH(QString, behaviour);
        QFETCH(bool, succeeds);
        QFETCH(int, cities);
        m_harness->portal().setBehaviour(areaPath, RouteBehaviour::fromName(behaviour));

        // Either callback fills the optional, so the wait ends on failure too. The -1 cannot be a
        // row count, so it shows if the success callback did not run.
        std::optional<bool> outcome;
        int storedWhenDone = -1;
        QObject owner;
        WeatherServer(&owner).requestWeatherCity({{"flag", QString()}, {"resourceid", "77"}},
                                                 [&] {
                                                     outcome = true;
                                                     // Counted inside the callback, so the rows must
                                                     // already be in the table when success is reported;
                                                     // a count taken after the wait could not tell
                                                     // whether the merge came later.
                                                     storedWhenDone = int(storedWeatherCities().size());
                                                 },
                                                 [&](const Failure &) { outcome = false; });
        QTRY_VERIFY(outcome);
        QCOMPARE(*outcome, succeeds);
        QCOMPARE(int(storedWeatherCities().size()), cities);
        if (succeeds)
            QCOMPARE(storedWhenDone, cities);
        const PostedRequest posted = m_harness->portal().posted(areaPath).last();
        // Presence is what counts: flag is passed empty and must still be sent as a field.
        for (const char *field : {"flag", "resourceid", "uuid", "siteid", "clienttype", "version"})
            QVERIFY2(posted.hasField(QString::fromLatin1(field)), field);
    }

    // The written column tells whether load has to put a default list on disk. A missing, empty,
    // unreadable or wrongly typed file gives the default 泰州 and is replaced; a good list is
    // returned and left as it was.
    void savedCitiesFile_data()
    {
        QTest::addColumn<QByteArray>("file"); // "<none>": no file
        QTest::addColumn<QStringList>("cities");
        QTest::addColumn<bool>("written");

        const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">";
        QTest::newRow("no file") << QByteArray("<none>") << QStringList{"泰州"} << true;
        QTest::newRow("two cities") << head + "<array><string>北京</string><string>泰州</string></array></plist>"
                                    << QStringList{"北京", "泰州"} << false;
        QTest::newRow("no names") << head + "<array/></plist>" << QStringList{"泰州"} << true;
        QTest::newRow("not a list") << head + "<string>北京</string></plist>" << QStringList{"泰州"} << true;
        QTest::newRow("unreadable") << QByteArray("<plist") << QStringList{"泰州"} << true;
    }

    void savedCitiesFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, cities);
        QFETCH(bool, written);
        const QString path = platform::AppHome::cachesPath() + QStringLiteral("/saveCity/saveCity.plist");
        QCOMPARE(SaveCityFile::saveCItyPlist(), path);
        // The file is closed at the end of this block, which flushes it before load reads it.
        // QFile does not create folders, so the saveCity folder must exist by the time it is
        // opened.
        if (file != "<none>") {
            QFile stored(path);
            QVERIFY(stored.open(QIODevice::WriteOnly));
            stored.write(file);
        }

        QCOMPARE(*SaveCityFile::load(), cities);
        // Read after load, so that a default written by it is seen. For a good file the names on
        // disk must still equal the ones returned.
        const std::optional<QVariant> onDisk = platform::PropertyList::read(path);
        if (written)
            QCOMPARE(onDisk->toStringList(), QStringList{"泰州"});
        else
            QCOMPARE(onDisk->toStringList(), cities);
    }
};

PORTAL_TEST(WeatherDataTest)
#include "WeatherDataTest.moc"
