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

// What a lookup's steps received, and how often.
struct Received
{
    int calls = 0;
    StreetReply panoramaId;
    StreetPosition position;
    QList<Failure> failures;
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
        StreetService(nullptr).requsetStreet(
            {{QStringLiteral("strPoiLocation"), location}},
            [received](const StreetReply &panoramaId) {
                ++received->calls;
                received->panoramaId = panoramaId;
            },
            [received](const Failure &failure) {
                ++received->calls;
                received->failures.append(failure);
            });
        return received;
    }

    std::shared_ptr<Received> lookAddress(const QVariantMap &params)
    {
        auto received = std::make_shared<Received>();
        StreetService(nullptr).requsetLocation(
            params,
            [received](const StreetPosition &position) {
                ++received->calls;
                received->position = position;
            },
            [received](const Failure &failure) {
                ++received->calls;
                received->failures.append(failure);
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
        QVERIFY(received->failures.isEmpty());
        QCOMPARE(received->panoramaId.value, hallPanorama);
    }

    void theKeysAndAddressesAreSettings()
    {
        platform::Settings &settings = platform::Settings::instance();
        settings.setCommandLineValue(QStringLiteral("tencent-map-key"), QStringLiteral("KEY-OF-TEST"));
        settings.setCommandLineValue(QStringLiteral("tencent-map-url"), m_stage->harness.portalUrl() + QStringLiteral("/other-map"));
        settings.setCommandLineValue(QStringLiteral("baidu-map-ak"), QStringLiteral("akOfTest"));
        // The route stays with the portal after the case: what it keeps is a share of its own.
        const auto otherQuery = std::make_shared<QString>();
        m_stage->harness.portal().addRoute(QStringLiteral("/other-map/ws/streetview/v1/getpano"), [otherQuery](const PostedRequest &request) {
            *otherQuery = QString::fromUtf8(request.query);
            return RouteReply::json(QVariantMap{});
        });
        const auto received = lookStreet(QStringLiteral("39.9,116.4"));
        QVERIFY(Touch::waitFor([&] { return received->calls == 1; }));
        QCOMPARE(*otherQuery, QStringLiteral("location=39.9,116.4&radius=100&key=KEY-OF-TEST"));
        QVERIFY(BaiduService::convertAddress(39.9, 116.4).endsWith(QStringLiteral("&ak=akOfTest")));
    }

    void newlinesGoBeforeTheReplyIsParsed()
    {
        answer(panoramaPath, "{\"status\":0,\n\"detail\":{\"id\":\"10128\n506410040764113443\",\r\n\"description\":\"大厅\"}}\n");
        const auto received = lookStreet(QStringLiteral("39.9,116.4"));
        QVERIFY(Touch::waitFor([&] { return received->calls == 1; }));
        QCOMPARE(received->panoramaId.value, QStringLiteral("10128506410040764113443"));
    }

    // Either lookup ends in its failure step, with the reason, whatever went wrong.
    void aFailedLookupReachesTheFailureStep_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<int>("reason"); // a Failure::Reason

        for (const QString &path : {panoramaPath, geocoderPath}) {
            const char *lookup = path == panoramaPath ? "panorama" : "address";
            QTest::addRow("%s, dropped", lookup) << path << "drop" << int(Failure::Reason::Transport);
            QTest::addRow("%s, server error page", lookup) << path << "http500" << int(Failure::Reason::ServerError);
            QTest::addRow("%s, errorCode", lookup) << path << "errorCode" << int(Failure::Reason::ErrorCode);
            QTest::addRow("%s, not JSON", lookup) << path << "brokenJson" << int(Failure::Reason::Unparseable);
            QTest::addRow("%s, empty body", lookup) << path << "empty" << int(Failure::Reason::Unparseable);
        }
    }

    void aFailedLookupReachesTheFailureStep()
    {
        QFETCH(QString, path);
        QFETCH(QString, behaviour);
        QFETCH(int, reason);
        m_stage->harness.portal().setBehaviour(path, RouteBehaviour::fromName(behaviour, 0));
        const auto received = path == panoramaPath ? lookStreet(QStringLiteral("39.9130,116.4070"))
                                                   : lookAddress({{QStringLiteral("address"), QStringLiteral("某地")}});
        QVERIFY(Touch::waitFor([&] { return received->calls == 1; }, 10000));
        QCOMPARE(received->failures.size(), 1);
        QCOMPARE(int(received->failures.first().reason), reason);
    }

    // What the lookups' readers make of the quirks of a map service's reply.
    void theStreetRepliesReadTheirQuirks_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("panoramaId");
        QTest::addColumn<QString>("lat");
        QTest::addColumn<QString>("problem");

        QTest::newRow("both present") << R"({"detail":{"id":"101"},"result":{"location":{"lat":39.913,"lng":116.407}}})" << "101" << "39.913" << "";
        QTest::newRow("numbers sent as text") << R"({"detail":{"id":101},"result":{"location":{"lat":"39.913","lng":"116.407"}}})" << "101"
                                              << "39.913" << "";
        QTest::newRow("null values") << R"({"detail":{"id":null},"result":{"location":{"lat":null}}})" << "" << "" << "";
        QTest::newRow("nothing to read") << R"({"status":347})" << "" << "" << "";
        QTest::newRow("a value where an object belongs") << R"({"detail":"none","result":[1]})" << "" << ""
                                                         << R"("result" is not an object, so it has no "location")";
        QTest::newRow("a list for the reply, over two lines") << "[{\"result\":\n1}]" << "" << ""
                                                               << R"(the reply is not an object, so it has no "result")";
    }

    void theStreetRepliesReadTheirQuirks()
    {
        QFETCH(QString, reply);
        QFETCH(QString, panoramaId);
        QFETCH(QString, lat);
        QFETCH(QString, problem);
        const std::variant<QVariant, Failure> parsed = StreetReply::parse(reply);
        QVERIFY(std::holds_alternative<QVariant>(parsed));
        const QVariant json = std::get<QVariant>(parsed);
        QCOMPARE(StreetReply::panoramaId(json).value, panoramaId);
        const StreetPosition position = StreetPosition::read(json);
        QCOMPARE(position.lat.value, lat);
        QCOMPARE(position.lat.problem, problem);
    }

    void theAddressLookupEscapesEachValue()
    {
        const auto received = lookAddress({{QStringLiteral("address"), QStringLiteral("岩溪省山河资源厅不动产登记服务大厅")},
                                           {QStringLiteral("region"), QStringLiteral("岩溪省 东区&key=x")}});
        QVERIFY(Touch::waitFor([&] { return received->calls == 1; }));
        const PostedRequest posted = m_stage->harness.portal().posted(geocoderPath).last();
        QCOMPARE(posted.method, QByteArray("GET"));
        QCOMPARE(posted.query, TestHarness::dataFile(QStringLiteral("weather/geocoder-query.txt")).trimmed());
        QCOMPARE(posted.field(QStringLiteral("region")), QStringLiteral("岩溪省 东区&key=x"));
        QCOMPARE(posted.field(QStringLiteral("key")), tencentKey);
        QCOMPARE(received->position.lat.value, QStringLiteral("39.913"));
        QCOMPARE(received->position.lng.value, QStringLiteral("116.407"));
    }

    void theConversionPostsAnEmptyForm_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("coords");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");

        QTest::newRow("central") << 39.9 << 116.4 << "116.400000,39.900000" << "116.4065" << "39.906";
        QTest::newRow("no fix yet") << 0.0 << 0.0 << "0.000000,0.000000" << "0.0065" << "0.006";
        QTest::newRow("seven decimals") << 39.9130001 << 116.4070004 << "116.407000,39.913000" << "116.4135" << "39.919";
    }

    void theConversionPostsAnEmptyForm()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, coords);
        QFETCH(QString, x);
        QFETCH(QString, y);
        std::optional<BaiduReply> converted;
        int failures = 0;
        QObject owner;
        BaiduService(&owner).baiduPoiConvert(
            latitude, longitude, [&](const BaiduReply &reply) { converted = reply; }, [&](const Failure &) { ++failures; });
        QVERIFY(Touch::waitFor([&] { return converted || failures > 0; }));
        QCOMPARE(failures, 0);
        QCOMPARE(converted->x, std::optional<QString>(x));
        QCOMPARE(converted->y, std::optional<QString>(y));
        const QList<PostedRequest> posted = m_stage->harness.portal().posted(convertPath);
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.first().method, QByteArray("POST"));
        QVERIFY(posted.first().body.isEmpty());
        QCOMPARE(posted.first().query, QStringLiteral("coords=%1&from=1&to=5&ak=%2").arg(coords, baiduAk).toUtf8());
        QCOMPARE(posted.first().fieldNames(), (QStringList{"coords", "from", "to", "ak"}));
    }

    // Whatever brings no converted position ends in the failure step with its reason; a failed
    // request is logged without the key.
    void aFailedConversionCallsFailed_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<int>("reason"); // a Failure::Reason
        QTest::addColumn<bool>("logged");

        QTest::newRow("dropped") << "drop" << int(Failure::Reason::Transport) << true;
        QTest::newRow("server error page") << "http500" << int(Failure::Reason::ServerError) << true;
        QTest::newRow("empty body") << "empty" << int(Failure::Reason::Unparseable) << true;
        QTest::newRow("errorCode") << "errorCode" << int(Failure::Reason::ErrorCode) << false;
        QTest::newRow("not JSON") << "brokenJson" << int(Failure::Reason::Unparseable) << false;
    }

    void aFailedConversionCallsFailed()
    {
        QFETCH(QString, behaviour);
        QFETCH(int, reason);
        QFETCH(bool, logged);
        m_stage->harness.portal().setBehaviour(convertPath, RouteBehaviour::fromName(behaviour, 0));
        if (logged)
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^error=((?!%1).)*$").arg(baiduAk)));
        int successes = 0;
        QList<Failure> failures;
        QObject owner;
        BaiduService(&owner).baiduPoiConvert(
            39.9, 116.4, [&](const BaiduReply &) { ++successes; }, [&](const Failure &failure) { failures.append(failure); });
        QVERIFY(Touch::waitFor([&] { return successes + failures.size() > 0; }, 10000));
        QCOMPARE(successes, 0);
        QCOMPARE(failures.size(), 1);
        QCOMPARE(int(failures.first().reason), reason);
    }

    // The conversion's reader over the quirks of its replies.
    void theConversionReplyReadsItsQuirks_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("failure"); // a Failure::Reason, or -1 for a reply
        QTest::addColumn<QString>("x");   // "<none>" when absent
        QTest::addColumn<bool>("known");

        QTest::newRow("numbers") << R"({"status":0,"result":[{"x":116.4065,"y":39.906}]})" << -1 << "116.4065" << true;
        QTest::newRow("numbers sent as text") << R"({"result":[{"x":"116.4065","y":"39.906"}]})" << -1 << "116.4065" << true;
        QTest::newRow("only the first result") << R"({"result":[{"x":1,"y":2},{"x":3,"y":4}]})" << -1 << "1" << true;
        QTest::newRow("null y") << R"({"result":[{"x":116.4,"y":null}]})" << -1 << "116.4" << false;
        QTest::newRow("blank x") << R"({"result":[{"x":"","y":"39.9"}]})" << -1 << "" << false;
        QTest::newRow("an empty result") << R"({"status":0,"result":[]})" << -1 << "<none>" << false;
        QTest::newRow("a refusal of the map service") << R"({"status":24,"message":"param error"})" << -1 << "<none>" << false;
        QTest::newRow("errorCode") << R"({"errorCode":"1"})" << int(Failure::Reason::ErrorCode) << "" << false;
        QTest::newRow("empty body") << "" << int(Failure::Reason::Unparseable) << "" << false;
        QTest::newRow("an array") << R"([{"x":1,"y":2}])" << int(Failure::Reason::Unparseable) << "" << false;
    }

    void theConversionReplyReadsItsQuirks()
    {
        QFETCH(QString, reply);
        QFETCH(int, failure);
        QFETCH(QString, x);
        QFETCH(bool, known);
        const std::variant<BaiduReply, Failure> read = BaiduReply::read(reply);
        if (failure >= 0) {
            QVERIFY(std::holds_alternative<Failure>(read));
            QCOMPARE(int(std::get<Failure>(read).reason), failure);
            return;
        }
        QVERIFY(std::holds_alternative<BaiduReply>(read));
        const BaiduReply converted = std::get<BaiduReply>(read);
        QCOMPARE(converted.x, x == QLatin1String("<none>") ? std::nullopt : std::optional<QString>(x));
        QCOMPARE(converted.isKnown(), known);
    }
};

PORTAL_TEST(MapServicesTest)
#include "MapServicesTest.moc"
