#include "TestHarness.h"
#include "TestRegistry.h"

#include "MapPoint.h"
#include "PanoramaTable.h"
#include "StreetGridRoute.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QUrl>

#include <memory>

// The map services' stand-ins: panoramas near the located items, the painted strips, the
// address lookup, the coordinate shift and the street-grid route with its page.
class MapRoutesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHarness> m_harness;

    RouteReply get(const QString &path, const QString &query = {})
    {
        return m_harness->portal().replyFor(PostedRequest::decode(path, "GET", QUrl::toPercentEncoding(query, "=&,:|"), {}, {}));
    }

    QJsonObject json(const QString &path, const QString &query)
    {
        return QJsonDocument::fromJson(get(path, query).body).object();
    }

private slots:
    void init()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
    }
    void cleanup() { m_harness.reset(); }

    // Every located item has a panorama within 50 metres, but the picture column's (106): those
    // find none within the lookup's 100.
    void everyLocatedItemButOneColumnsHasAPanorama()
    {
        const SampleData &data = m_harness->portal().data();
        QSet<QString> pictureColumn;
        for (const QJsonValue &item : QJsonDocument::fromJson(data.file(QStringLiteral("columns/lists/106.json"))).object().value(QStringLiteral("items")).toArray())
            pictureColumn.insert(item.toObject().value(QStringLiteral("titleid")).toString());
        int located = 0;
        for (const QJsonObject &item : data.listedItems()) {
            const QString location = item.value(QStringLiteral("poilocation")).toString();
            if (location.isEmpty())
                continue;
            ++located;
            const QJsonObject reply = json(QStringLiteral("/tencent-map/ws/streetview/v1/getpano"),
                                           QStringLiteral("location=%1&radius=100&key=K").arg(location));
            QCOMPARE(reply.value(QStringLiteral("status")).toInt(), 0);
            const QJsonObject detail = reply.value(QStringLiteral("detail")).toObject();
            const QString id = item.value(QStringLiteral("titleid")).toString();
            if (pictureColumn.contains(id)) {
                QVERIFY2(detail.isEmpty(), qPrintable(id));
                continue;
            }
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d{23}$")).match(detail.value(QStringLiteral("id")).toString()).hasMatch(), qPrintable(id));
            const std::optional<PanoramaTable::Panorama> panorama = PanoramaTable(data).find(detail.value(QStringLiteral("id")).toString());
            QVERIFY(panorama);
            QVERIFY(MapPoint::metresBetween(*MapPoint::parse(location), panorama->point) <= 50);
            QVERIFY(!detail.value(QStringLiteral("description")).toString().isEmpty());
        }
        QVERIFY(located > 60);
        QVERIFY(!pictureColumn.isEmpty());
    }

    void thePanoramaIdsAreUnique()
    {
        QSet<QString> ids;
        const PanoramaTable table(m_harness->portal().data());
        for (const PanoramaTable::Panorama &panorama : table.panoramas())
            ids.insert(panorama.id);
        QCOMPARE(ids.size(), table.panoramas().size());
    }

    void theRadiusLimitsTheLookup_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("found");
        QTest::newRow("on the panorama") << "location=39.9132,116.40725&radius=100" << true;
        QTest::newRow("120 m off, radius 100") << "location=39.9143,116.40725&radius=100" << false;
        QTest::newRow("120 m off, radius 200") << "location=39.9143,116.40725&radius=200" << true;
        QTest::newRow("no location") << "radius=100" << false;
        QTest::newRow("not a location") << "location=here&radius=100" << false;
    }

    void theRadiusLimitsTheLookup()
    {
        QFETCH(QString, query);
        QFETCH(bool, found);
        const QJsonObject detail = json(QStringLiteral("/tencent-map/ws/streetview/v1/getpano"), query).value(QStringLiteral("detail")).toObject();
        QCOMPARE(!detail.isEmpty(), found);
    }

    void theStripIsPaintedFromTheId()
    {
        const PanoramaTable table(m_harness->portal().data());
        const QString first = table.panoramas().at(0).id;
        const QString second = table.panoramas().at(1).id;
        const RouteReply reply = get(QStringLiteral("/tencent-map-page/pano/%1.png").arg(first));
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.contentType, QByteArray("image/png"));
        const QImage strip = QImage::fromData(reply.body, "PNG");
        QCOMPARE(strip.size(), QSize(2048, 512));
        QCOMPARE(QImage::fromData(get(QStringLiteral("/tencent-map-page/pano/%1.png").arg(first)).body, "PNG"), strip);
        QVERIFY(QImage::fromData(get(QStringLiteral("/tencent-map-page/pano/%1.png").arg(second)).body, "PNG") != strip);
        // Sky at the top, the road's grey ahead at the bottom edge.
        QVERIFY(strip.pixelColor(1024, 4).blue() > strip.pixelColor(1024, 4).red());
        const QColor road = strip.pixelColor(40, 505);
        QVERIFY(qAbs(road.red() - road.blue()) < 20 && road.red() < 120);

        QCOMPARE(get(QStringLiteral("/tencent-map-page/pano/99999999999999999999999.png")).status, 404);
        QCOMPARE(get(QStringLiteral("/tencent-map-page/pano/%1.jpg").arg(first)).status, 404);
        const RouteReply page = get(QStringLiteral("/tencent-map-page/"));
        QVERIFY(page.contentType.startsWith("text/html"));
        QVERIFY(page.body.contains("<title>街景</title>"));
    }

    void theAddressLookupKnowsTheSamplePlaces_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("location");
        QTest::newRow("a registration hall") << QStringLiteral("岩溪省山河资源厅不动产登记服务大厅") << "39.913,116.407";
        QTest::newRow("the ministry's pushed place") << QStringLiteral("青岚市澄溪区望岳路8号") << "39.93,116.44";
        QTest::newRow("unknown") << QStringLiteral("无名路1号") << "";
        QTest::newRow("empty") << QString() << "";
    }

    void theAddressLookupKnowsTheSamplePlaces()
    {
        QFETCH(QString, address);
        QFETCH(QString, location);
        const QJsonObject reply = json(QStringLiteral("/tencent-map/ws/geocoder/v1/"), QStringLiteral("region=&address=%1&key=K").arg(address));
        if (location.isEmpty()) {
            QCOMPARE(reply, (QJsonObject{{"status", 347}, {"message", QStringLiteral("查询无结果")}}));
            return;
        }
        QCOMPARE(reply.value(QStringLiteral("status")).toInt(), 0);
        const QJsonObject found = reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("location")).toObject();
        QCOMPARE(QStringLiteral("%1,%2").arg(found.value(QStringLiteral("lat")).toDouble()).arg(found.value(QStringLiteral("lng")).toDouble()), location);
    }

    void theConversionShiftsBySixDecimals()
    {
        QCOMPARE(get(QStringLiteral("/baidu-map/geoconv/v1/"), QStringLiteral("coords=116.400000,39.900000&from=1&to=5&ak=A")).body,
                 QByteArray(R"({"result":[{"x":116.4065,"y":39.906}],"status":0})"));
        QCOMPARE(get(QStringLiteral("/baidu-map/geoconv/v1/"), QStringLiteral("coords=116.1234567,39.7654321&from=1&to=5&ak=A")).body,
                 QByteArray(R"({"result":[{"x":116.129957,"y":39.771432}],"status":0})"));
        QCOMPARE(json(QStringLiteral("/baidu-map/geoconv/v1/"), QStringLiteral("coords=x&from=1&to=5")).value(QStringLiteral("status")).toInt(), 21);
    }

    void distancesReadAsAPersonSaysThem_data()
    {
        QTest::addColumn<double>("metres");
        QTest::addColumn<QString>("text");
        QTest::newRow("a few metres") << 3.0 << QStringLiteral("10米");
        QTest::newRow("to the ten") << 804.0 << QStringLiteral("800米");
        QTest::newRow("just under") << 994.0 << QStringLiteral("990米");
        QTest::newRow("a kilometre") << 996.0 << QStringLiteral("1.0公里");
        QTest::newRow("to a tenth") << 1234.0 << QStringLiteral("1.2公里");
    }

    void distancesReadAsAPersonSaysThem()
    {
        QFETCH(double, metres);
        QFETCH(QString, text);
        QCOMPARE(StreetGridRoute::distanceText(metres), text);
    }

    void theRouteFollowsTheGrid()
    {
        // From just south of an east-west road, east along it, then north to a hall.
        const std::optional<StreetGridRoute> route = StreetGridRoute::between({39.9006, 116.4012}, {39.913, 116.407});
        QVERIFY(route);
        QCOMPARE(route->points.size(), 5);
        QCOMPARE(route->points.at(1).lat, 39.9);
        QCOMPARE(route->points.at(2).lng, 116.405);
        QCOMPARE(route->steps, (QStringList{QStringLiteral("向南行驶70米"), QStringLiteral("左转，向东行驶320米"),
                                            QStringLiteral("左转，向北行驶1.4公里"), QStringLiteral("右转，向东行驶170米"),
                                            QStringLiteral("到达终点")}));
        double metres = 0;
        for (qsizetype i = 1; i < route->points.size(); ++i)
            metres += MapPoint::metresBetween(route->points.at(i - 1), route->points.at(i));
        QCOMPARE(route->metres, metres);
        QCOMPARE(route->minutes, int(std::ceil(metres / 500)));
        QCOMPARE(route->summary(), QStringLiteral("全程约%1公里，约%2分钟").arg(metres / 1000, 0, 'f', 1).arg(route->minutes));
    }

    void noRouteFromNowhereOrTooFar_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lng");
        QTest::addColumn<bool>("found");
        QTest::newRow("no fix yet") << 0.0 << 0.0 << false;
        QTest::newRow("250 km") << 39.9 + 2.25 << 116.4 << true;
        QTest::newRow("350 km") << 39.9 + 3.15 << 116.4 << false;
    }

    void noRouteFromNowhereOrTooFar()
    {
        QFETCH(double, lat);
        QFETCH(double, lng);
        QFETCH(bool, found);
        QCOMPARE(bool(StreetGridRoute::between({lat, lng}, {39.9, 116.4})), found);
    }

    void theDirectionPageCarriesTheRoute()
    {
        const RouteReply page = get(QStringLiteral("/baidu-map/direction"),
                                    QStringLiteral("origin=latlng:39.906,116.4065|name:北京市&destination=latlng:39.9130,116.4070|name:</script><b>大厅"
                                                   "&mode=driving&output=html"));
        QVERIFY(page.contentType.startsWith("text/html"));
        QVERIFY(page.body.contains("<title>驾车路线</title>"));
        QVERIFY(page.body.contains("未找到合适的驾车路线"));
        // A name cannot end the script that holds the route.
        QCOMPARE(page.body.count("</script>"), 1);
        const qsizetype from = page.body.indexOf("var route = ") + 12;
        const QJsonObject route = QJsonDocument::fromJson(page.body.mid(from, page.body.indexOf(";\n", from) - from)).object();
        QVERIFY(route.value(QStringLiteral("found")).toBool());
        QCOMPARE(route.value(QStringLiteral("destination")).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("</script><b>大厅"));
        QCOMPARE(route.value(QStringLiteral("steps")).toArray().last().toString(), QStringLiteral("到达终点"));
    }
};

PORTAL_TEST(MapRoutesTest)
#include "MapRoutesTest.moc"
