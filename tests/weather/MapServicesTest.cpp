#include "MapStage.h"
#include "TestRegistry.h"

#include "weather/BaiduService.h"
#include "weather/StreetService.h"

#include "platform/core/Settings.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace MapSample;

namespace {

// What a lookup's block received, and how often.
struct Received
{
    int calls = 0;
    std::optional<QVariant> reply;
};

} // namespace

// The map services' clients: the exact addresses they ask, what their blocks receive, and
// what a failure does.
class MapServicesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<MapStage> m_stage;

    std::shared_ptr<Received> lookStreet(const QString &location)
    {
        auto received = std::make_shared<Received>();
        StreetService().requsetStreet({{QStringLiteral("strPoiLocation"), location}}, [received](const std::optional<QVariant> &reply) {
            ++received->calls;
            received->reply = reply;
        });
        return received;
    }

    void answer(const QString &path, const QByteArray &body)
    {
        m_stage->harness.portal().addRoute(path, [body](const PostedRequest &) { return RouteReply{200, body, "application/json;charset=UTF-8"}; });
    }

private slots:
    void init()
    {
        m_stage = std::make_unique<MapStage>();
        QVERIFY(m_stage->ready());
    }
    void cleanup() { m_stage.reset(); }

    void theLocationMustBeTwoDecimalNumbers_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("asked");

        QTest::newRow("a sample item's") << "39.9130,116.4070" << true;
        QTest::newRow("short decimals") << "39.913,116.407" << true;
        QTest::newRow("whole numbers") << "40,116" << true;
        QTest::newRow("southern, western") << "-33.8688,-70.6693" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("one number") << "39.9130" << false;
        QTest::newRow("three numbers") << "39.9,116.4,10" << false;
        QTest::newRow("an added field") << "39.9,116.4&radius=5000" << false;
        QTest::newRow("a replaced key") << "39.9,116.4&key=other" << false;
        QTest::newRow("a fragment") << "39.9,116.4#x" << false;
        QTest::newRow("blank around") << " 39.9,116.4" << false;
        QTest::newRow("a blank after the comma") << "39.9, 116.4" << false;
        QTest::newRow("exponent") << "3.99e1,116.4" << false;
        QTest::newRow("words") << QStringLiteral("北京,天安门") << false;
    }

    void theLocationMustBeTwoDecimalNumbers()
    {
        QFETCH(QString, location);
        QFETCH(bool, asked);
        QCOMPARE(StreetService::isLocation(location), asked);
        const auto received = lookStreet(location);
        if (asked) {
            QVERIFY(Touch::waitFor([&] { return received->calls == 1; }));
            QCOMPARE(m_stage->lastQuery(panoramaPath), QStringLiteral("location=%1&radius=100&key=%2").arg(location, tencentKey).toUtf8());
        } else {
            QTest::qWait(100);
            QCOMPARE(received->calls, 0);
            QVERIFY(m_stage->harness.portal().posted(panoramaPath).isEmpty());
        }
    }

    void thePanoramaLookupIsAPlainGetWithTheKey()
    {
        const auto received = lookStreet(QStringLiteral("39.9130,116.4070"));
        QVERIFY(Touch::waitFor([&] { return received->calls == 1; }));
        const QList<PostedRequest> posted = m_stage->harness.portal().posted(panoramaPath);
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.first().method, QByteArray("GET"));
        QCOMPARE(posted.first().query, TestHarness::dataFile(QStringLiteral("weather/panorama-query.txt")).trimmed());
        // No common request parameters.
        QCOMPARE(posted.first().fieldNames(), (QStringList{"location", "radius", "key"}));
        const QVariantMap detail = received->reply->toMap().value(QStringLiteral("detail")).toMap();
        QCOMPARE(detail.value(QStringLiteral("id")).toString().size(), 23);
        QCOMPARE(detail.value(QStringLiteral("description")).toString(), QStringLiteral("岩溪省山河资源厅不动产登记服务大厅"));
    }

    void theKeysAndAddressesAreSettings()
    {
        platform::Settings &settings = platform::Settings::instance();
        settings.setCommandLineValue(QStringLiteral("tencent-map-key"), QStringLiteral("KEY-OF-TEST"));
        settings.setCommandLineValue(QStringLiteral("tencent-map-url"), m_stage->harness.portalUrl() + QStringLiteral("/other-map"));
        settings.setCommandLineValue(QStringLiteral("baidu-map-ak"), QStringLiteral("akOfTest"));
        QString otherQuery;
        m_stage->harness.portal().addRoute(QStringLiteral("/other-map/ws/streetview/v1/getpano"), [&](const PostedRequest &request) {
            otherQuery = QString::fromUtf8(request.query);
            return RouteReply::json(QVariantMap{});
        });
        const auto received = lookStreet(QStringLiteral("39.9,116.4"));
        QVERIFY(Touch::waitFor([&] { return received->calls == 1; }));
        QCOMPARE(otherQuery, QStringLiteral("location=39.9,116.4&radius=100&key=KEY-OF-TEST"));
        QVERIFY(BaiduService::convertAddress(39.9, 116.4).endsWith(QStringLiteral("&ak=akOfTest")));
    }

    void newlinesGoBeforeTheReplyIsParsed()
    {
        answer(panoramaPath, "{\"status\":0,\n\"detail\":{\"id\":\"10128\n506410040764113443\",\r\n\"description\":\"大厅\"}}\n");
        const auto received = lookStreet(QStringLiteral("39.9,116.4"));
        QVERIFY(Touch::waitFor([&] { return received->calls == 1; }));
        QVERIFY(received->reply);
        QCOMPARE(received->reply->toMap().value(QStringLiteral("detail")).toMap().value(QStringLiteral("id")).toString(),
                 QStringLiteral("10128506410040764113443"));
    }

    void aFailedPanoramaLookupGivesNothing_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::newRow("dropped") << "drop";
        QTest::newRow("server error page") << "http500";
        QTest::newRow("not JSON") << "brokenJson";
    }

    void aFailedPanoramaLookupGivesNothing()
    {
        QFETCH(QString, behaviour);
        m_stage->harness.portal().setBehaviour(panoramaPath, RouteBehaviour::fromName(behaviour, 0));
        const auto received = lookStreet(QStringLiteral("39.9130,116.4070"));
        QVERIFY(Touch::waitFor([&] { return received->calls == 1; }, 10000));
        QVERIFY(!received->reply);
    }

    void theAddressLookupEscapesEachValue()
    {
        auto received = std::make_shared<Received>();
        StreetService().requsetLocation({{QStringLiteral("address"), QStringLiteral("岩溪省山河资源厅不动产登记服务大厅")},
                                         {QStringLiteral("region"), QStringLiteral("岩溪省 东区&key=x")}},
                                        [received](const std::optional<QVariant> &reply) {
                                            ++received->calls;
                                            received->reply = reply;
                                        });
        QVERIFY(Touch::waitFor([&] { return received->calls == 1; }));
        const PostedRequest posted = m_stage->harness.portal().posted(geocoderPath).last();
        QCOMPARE(posted.method, QByteArray("GET"));
        QCOMPARE(posted.query, TestHarness::dataFile(QStringLiteral("weather/geocoder-query.txt")).trimmed());
        QCOMPARE(posted.field(QStringLiteral("region")), QStringLiteral("岩溪省 东区&key=x"));
        QCOMPARE(posted.field(QStringLiteral("key")), tencentKey);
        const QVariantMap location = received->reply->toMap().value(QStringLiteral("result")).toMap().value(QStringLiteral("location")).toMap();
        QCOMPARE(location.value(QStringLiteral("lat")).toDouble(), 39.913);
        QCOMPARE(location.value(QStringLiteral("lng")).toDouble(), 116.407);
    }

    void aFailedAddressLookupCallsNothing()
    {
        m_stage->harness.portal().setBehaviour(geocoderPath, RouteBehaviour::fromName(QStringLiteral("drop"), 0));
        auto calls = std::make_shared<int>(0);
        StreetService().requsetLocation({{QStringLiteral("address"), QStringLiteral("某地")}}, [calls](const std::optional<QVariant> &) { ++*calls; });
        QVERIFY(Touch::waitFor([&] { return !m_stage->harness.portal().posted(geocoderPath).isEmpty(); }));
        QTest::qWait(300);
        QCOMPARE(*calls, 0);
    }

    void theConversionWaitsAndPostsAnEmptyForm_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("coords");
        QTest::addColumn<QString>("reply");

        QTest::newRow("central") << 39.9 << 116.4 << "116.400000,39.900000" << R"({"result":[{"x":116.4065,"y":39.906}],"status":0})";
        QTest::newRow("no fix yet") << 0.0 << 0.0 << "0.000000,0.000000" << R"({"result":[{"x":0.0065,"y":0.006}],"status":0})";
        QTest::newRow("seven decimals") << 39.9130001 << 116.4070004 << "116.407000,39.913000" << R"({"result":[{"x":116.4135,"y":39.919}],"status":0})";
    }

    void theConversionWaitsAndPostsAnEmptyForm()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, coords);
        QFETCH(QString, reply);
        QTest::ignoreMessage(QtWarningMsg, "HttpRequest: blocking fetch on the main thread");
        QStringList texts;
        int failures = 0;
        BaiduService().baiduPoiConvert(latitude, longitude, [&](const QString &text) { texts.append(text); }, [&] { ++failures; });
        // The blocks have run by the time the call returns.
        QCOMPARE(texts, QStringList{reply});
        QCOMPARE(failures, 0);
        const QList<PostedRequest> posted = m_stage->harness.portal().posted(convertPath);
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.first().method, QByteArray("POST"));
        QVERIFY(posted.first().body.isEmpty());
        QCOMPARE(posted.first().query, QStringLiteral("coords=%1&from=1&to=5&ak=%2").arg(coords, baiduAk).toUtf8());
        QCOMPARE(posted.first().fieldNames(), (QStringList{"coords", "from", "to", "ak"}));
    }

    void aFailedConversionCallsFailedAndLogsNoKey()
    {
        m_stage->harness.portal().setBehaviour(convertPath, RouteBehaviour::fromName(QStringLiteral("drop"), 0));
        QTest::ignoreMessage(QtWarningMsg, "HttpRequest: blocking fetch on the main thread");
        // Logged once, without the key.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^error=((?!%1).)*$").arg(baiduAk)));
        int successes = 0;
        int failures = 0;
        BaiduService().baiduPoiConvert(39.9, 116.4, [&](const QString &) { ++successes; }, [&] { ++failures; });
        QCOMPARE(successes, 0);
        QCOMPARE(failures, 1);
    }
};

PORTAL_TEST(MapServicesTest)
#include "MapServicesTest.moc"
