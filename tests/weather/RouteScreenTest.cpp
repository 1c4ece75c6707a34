/*
 * Drives the driving-route page against the test portal and checks both the requests it sends and
 * what it shows. Opening the page posts the device's position to the conversion path; the answer,
 * or the device's own position when the answer is unusable, becomes the origin of the direction
 * address that the web view loads. Tests therefore change the portal's route, its behaviour or the
 * device's place before they open the page. The portal's record of requests is the main evidence,
 * and the overlay's text and visibility show how a load ended.
 */
#include "MapStage.h"
#include "TestRegistry.h"

#include "weather/BaiduMapViewController.h"
#include "weather/BaiduService.h"
#include "widgets/TopView.h"

#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/View.h"

#include <QTest>

#include <memory>

using namespace MapSample;
using namespace platform;

// The driving-route page: the conversion it waits for, the direction address it builds from the
// converted origin and the item, the drawn route, and what a failed conversion or load says.
class RouteScreenTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<MapStage> m_stage;

    // Gives null when the push fails, so callers verify the result before using it. The fields are
    // set before the push because the page's requests start once its view loads.
    BaiduMapViewController *openRoute(const QString &name = hallName, const QString &location = hallLocation)
    {
        auto *page = new BaiduMapViewController;
        page->setTargetCityName(name);
        page->setStrPoiLocation(location);
        return m_stage->push(page) ? page : nullptr;
    }

    // innerText holds the text as rendered, so what the tests find here is what the loaded page
    // displays.
    static QString bodyText(BaiduMapViewController *page)
    {
        return PageScript::evaluate(page->baiduWebView(), QStringLiteral("document.body.innerText"));
    }

private slots:
    // Runs before each test and each data row, so every one starts with an empty request record
    // and counts such as size() == 1 hold.
    void init()
    {
        m_stage = std::make_unique<MapStage>();
        QVERIFY(m_stage->ready());
    }
    // The old stage must go before init makes the next one. Assigning over it would construct the
    // new stage first and destroy the old one afterwards, and the old one's destructor would then
    // clear the location source just set.
    void cleanup() { m_stage.reset(); }

    void theRouteGoesFromTheConvertedPosition()
    {
        BaiduMapViewController *page = openRoute();
        QVERIFY(page);
        QCOMPARE(page->navigationBar()->titleLabel()->text(), QStringLiteral("地图定位"));
        QCOMPARE(page->navigationBar()->backgroundColor(), QColor(49, 104, 183));
        QCOMPARE(page->view()->backgroundColor(), QColor(241, 241, 241));
        QCOMPARE(page->baiduWebView()->frame(), QRectF(0, 64, 320, 504));
        // The overlay waits for the conversion and the load.
        QVERIFY(Touch::waitFor([&] { return !m_stage->harness.portal().posted(convertPath).isEmpty(); }));
        // The conversion takes longitude first: the device at latitude 39.9, longitude 116.4 is
        // sent as 116.400000,39.900000, with six decimals. Comparing the raw query also fixes the
        // order of the fields.
        QCOMPARE(m_stage->lastQuery(convertPath), QByteArray("coords=116.400000,39.900000&from=1&to=5&ak=Wq3nRt7YbK2pVx9LmA4hDs6E"));
        QVERIFY(page->hud());
        QCOMPARE(page->hud()->mode(), ProgressHud::Mode::Indeterminate);
        QVERIFY(!page->hud()->dimBackground());

        QVERIFY(Touch::waitFor([&] { return !m_stage->harness.portal().posted(directionPath).isEmpty(); }));
        // The expected query is kept in a data file; trimmed() drops a line end that the request
        // would not have. The comparison is of raw bytes, so the percent-escapes count too.
        const QByteArray golden = TestHarness::dataFile(QStringLiteral("weather/direction-query.txt")).trimmed();
        QCOMPARE(m_stage->lastQuery(directionPath), golden);
        QCOMPARE(page->urlString(), m_stage->harness.portalUrl() + QStringLiteral("/baidu-map/direction?") + QString::fromLatin1(golden));

        // The overlay stays until the web page has loaded, and the first load may have to start
        // the web engine, hence the longer patience.
        QVERIFY(Touch::waitFor([&] { return !page->hud()->isShowing(); }, Patience::coldEngineMilliseconds));
        QCOMPARE(PageScript::evaluate(page->baiduWebView(), QStringLiteral("document.title")), QStringLiteral("驾车路线"));
        QVERIFY(PageScript::answers(page->baiduWebView(), QStringLiteral("String(route.found)"), QStringLiteral("true")));
        // The origin's name is the device's city and the destination's is the item's name, both
        // read back from what the page's script understood of the address.
        QCOMPARE(PageScript::evaluate(page->baiduWebView(), QStringLiteral("route.origin.name + '>' + route.destination.name")),
                 QStringLiteral("北京市>") + hallName);
        const QString text = bodyText(page);
        QVERIFY2(text.contains(QStringLiteral("全程约")) && text.contains(QStringLiteral("到达终点")), qPrintable(text));
    }

    // Both names hold characters that separate fields. Unless they are escaped, the city
    // 北京市&mode=walking would add a second mode, and the item's &output=json a second output. The
    // fixed fields must keep their values and the names must come back whole.
    void namesCannotAddFields()
    {
        MapStage::placeDevice({39.9, 116.4}, QStringLiteral("北京市&mode=walking"));
        BaiduMapViewController *page = openRoute(QStringLiteral("大厅|name:x&output=json"));
        QVERIFY(page);
        QVERIFY(Touch::waitFor([&] { return !m_stage->harness.portal().posted(directionPath).isEmpty(); }));
        const PostedRequest posted = m_stage->harness.portal().posted(directionPath).last();
        QCOMPARE(posted.field(QStringLiteral("mode")), QStringLiteral("driving"));
        QCOMPARE(posted.field(QStringLiteral("output")), QStringLiteral("html"));
        QCOMPARE(posted.field(QStringLiteral("origin_region")), QStringLiteral("北京市&mode=walking"));
        // The bar and the name: inside the item's name stay part of the one destination value. The
        // location is passed on as the item has it, with the last zero of 39.9130.
        QCOMPARE(posted.field(QStringLiteral("destination")), QStringLiteral("latlng:39.9130,116.4070|name:大厅|name:x&output=json"));
    }

    // Coordinates of 0,0 and no city are sent like any others: the conversion is asked for 0,0,
    // and its result, latitude 0.006 and longitude 0.0065, becomes the origin.
    void beforeTheFirstFixThePageStillAsks()
    {
        MapStage::placeDevice({0, 0}, std::nullopt);
        BaiduMapViewController *page = openRoute();
        QVERIFY(page);
        QVERIFY(Touch::waitFor([&] { return !m_stage->harness.portal().posted(convertPath).isEmpty(); }));
        QCOMPARE(m_stage->lastQuery(convertPath), QByteArray("coords=0.000000,0.000000&from=1&to=5&ak=Wq3nRt7YbK2pVx9LmA4hDs6E"));
        QVERIFY(Touch::waitFor([&] { return !m_stage->harness.portal().posted(directionPath).isEmpty(); }));
        const PostedRequest posted = m_stage->harness.portal().posted(directionPath).last();
        // The converted origin, and an unknown city as an empty name and region.
        QCOMPARE(posted.field(QStringLiteral("origin")), QStringLiteral("latlng:0.006,0.0065|name:"));
        QCOMPARE(posted.field(QStringLiteral("origin_region")), QString());
        // While route is still null the expression gives something other than "true", so the
        // script cannot be taken for having finished without a route before it has looked for one.
        QVERIFY(PageScript::answers(page->baiduWebView(), QStringLiteral("String(route && !route.found)"), QStringLiteral("true")));
        QVERIFY(bodyText(page).contains(QStringLiteral("未找到合适的驾车路线")));
    }

    // Each reply arrives with status 200 but lacks a usable pair. With x and no y the origin is
    // the device's pair, not a mix of the two; the bare array has both numbers but not under
    // result.
    void withoutAConvertedPositionTheDevicesStandsIn_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("an empty result") << QByteArray(R"({"status":0,"result":[]})");
        QTest::newRow("a refusal") << QByteArray(R"({"status":24,"message":"param error"})");
        QTest::newRow("not JSON") << QByteArray("<html>busy</html>");
        QTest::newRow("no y") << QByteArray(R"({"status":0,"result":[{"x":116.4065}]})");
        QTest::newRow("an empty body") << QByteArray();
        QTest::newRow("an errorCode reply") << QByteArray(R"({"errorCode":"1"})");
        QTest::newRow("an array") << QByteArray(R"([{"x":116.4065,"y":39.906}])");
    }

    // The origin then reads 39.9,116.4, latitude first, where a converted one would differ. The
    // route is still loaded, unlike after a failed request.
    void withoutAConvertedPositionTheDevicesStandsIn()
    {
        QFETCH(QByteArray, reply);
        // The handler keeps its own copy of the reply because the portal holds it until cleanup,
        // after this function's locals are gone.
        m_stage->harness.portal().addRoute(convertPath, [reply](const PostedRequest &) { return RouteReply{200, reply, "application/json"}; });
        BaiduMapViewController *page = openRoute();
        QVERIFY(page);
        QVERIFY(Touch::waitFor([&] { return !m_stage->harness.portal().posted(directionPath).isEmpty(); }));
        QCOMPARE(m_stage->harness.portal().posted(directionPath).last().field(QStringLiteral("origin")),
                 QStringLiteral("latlng:39.9,116.4|name:北京市"));
    }

    // The loads column says whether the direction page is asked for at all. A conversion that
    // fails as a request ends there, without the fallback to the device's position that an
    // unusable body gets.
    void aFailureSaysSoAndTheOverlayGoes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<bool>("loads");

        QTest::newRow("conversion dropped") << convertPath << "drop" << false;
        QTest::newRow("conversion server error") << convertPath << "http500" << false;
        QTest::newRow("direction page dropped") << directionPath << "drop" << true;
    }

    void aFailureSaysSoAndTheOverlayGoes()
    {
        QFETCH(QString, path);
        QFETCH(QString, behaviour);
        QFETCH(bool, loads);
        m_stage->harness.portal().setBehaviour(path, RouteBehaviour::fromName(behaviour, 0));
        BaiduMapViewController *page = openRoute();
        QVERIFY(page);
        // The same overlay turns from a spinner into a text message, so the wait is for its text;
        // its mode and visibility are checked while the message is up.
        QVERIFY(Touch::waitFor([&] { return page->hud()->labelText() == QStringLiteral("网络不给力"); }, Patience::coldEngineMilliseconds));
        QCOMPARE(page->hud()->mode(), ProgressHud::Mode::Text);
        QVERIFY(page->hud()->isShowing());
        // The message leaves by itself, with no touch from the test.
        QVERIFY(Touch::waitFor([&] { return !page->hud()->isShowing(); }, 5000));
        // A dropped request still counts as posted, so the record is non-empty in the row where
        // the direction page itself is dropped.
        QCOMPARE(m_stage->harness.portal().posted(directionPath).isEmpty(), !loads);
    }

    // The page goes while its conversion runs: the answer, when it comes, loads nothing and
    // touches nothing of the page.
    void aClosedPageTakesNoConversion_data()
    {
        QTest::addColumn<bool>("reached");
        QTest::newRow("closed before the service had the post") << false;
        QTest::newRow("closed while the answer is on its way") << true;
    }

    // The page is not pushed, so the test owns it and can delete it at a chosen moment: either
    // right after the request started or once the portal has it.
    void aClosedPageTakesNoConversion()
    {
        QFETCH(bool, reached);
        m_stage->harness.portal().setBehaviour(convertPath, RouteBehaviour::fromName(QStringLiteral("late"), 300));
        auto *page = new BaiduMapViewController;
        page->setTargetCityName(hallName);
        page->setStrPoiLocation(hallLocation);
        // Asking for the view loads it, and that starts the conversion without any navigation.
        QVERIFY(page->view());
        if (reached)
            QVERIFY(Touch::waitFor([&] { return m_stage->harness.portal().posted(convertPath).size() == 1; }));
        delete page;

        // A later conversion of the same lateness answers after the closed page's would have.
        bool probed = false;
        // The service is a temporary that ends with its statement, so the request depends on
        // owner, which must live through the wait. probed is declared first and so outlives owner.
        QObject owner;
        BaiduService(&owner).baiduPoiConvert(39.9, 116.4, [&probed](const BaiduReply &) { probed = true; }, {});
        QVERIFY(Touch::waitFor([&probed] { return probed; }));
        // The emptiness means something only after the probe's answer; checked earlier, it would
        // also hold for a page whose answer was still to come.
        QVERIFY(m_stage->harness.portal().posted(directionPath).isEmpty());
    }

    // One controller left on the stack is the root the page was pushed on.
    void backPops()
    {
        BaiduMapViewController *page = openRoute();
        QVERIFY(page);
        Touch::tap(page->navigationBar()->leftButton());
        QVERIFY(Touch::waitFor([&] { return m_stage->root->viewControllers().size() == 1; }));
    }

    // The first load has to be over before requestContent is called, so that the record's step
    // from one direction request to two is the result of that call.
    void requestContentLoadsTheRouteAgain()
    {
        BaiduMapViewController *page = openRoute();
        QVERIFY(page);
        QVERIFY(Touch::waitFor([&] { return m_stage->harness.portal().posted(directionPath).size() == 1; }));
        QVERIFY(Touch::waitFor([&] { return !page->hud()->isShowing(); }, Patience::coldEngineMilliseconds));
        page->requestContent();
        QVERIFY(Touch::waitFor([&] { return m_stage->harness.portal().posted(directionPath).size() == 2; }));
        QCOMPARE(m_stage->harness.portal().posted(directionPath).last().query, m_stage->lastQuery(directionPath));
    }
};

PORTAL_TEST(RouteScreenTest)
#include "RouteScreenTest.moc"
