/*
 * Checks that the shell supplies makers for both map pages and that an item of a list ends up on
 * the page its kind calls for. The first test calls the makers directly and reads the arguments
 * back from the pages. The second takes an item through ItemRouter::route and ItemRouter::open,
 * then waits until the page is on screen and has reached its service. That one needs a ready
 * MapStage first, because the page opens on the stage's root navigation.
 */
#include "MapStage.h"
#include "TestRegistry.h"

#include "columns/ItemRouter.h"
#include "columns/ScreenMakers.h"
#include "shell/ClientScreenMakers.h"
#include "shell/MapScreens.h"
#include "weather/BaiduMapViewController.h"
#include "weather/StreetWebViewViewController.h"

#include <QTest>

#include <memory>

using namespace platform;

// The shell's makers of the map pages, which the client and the catalogue both take, and a routed
// located item opening its page on the root navigation.
class MapWiringTest : public QObject
{
    Q_OBJECT

private slots:
    // An empty ScreenMakers gives null for the street page's arguments, so the pages made
    // afterwards must come from what clientScreenMakers registered.
    void theClientsMakersMakeTheMapPages()
    {
        MapStage stage;
        QVERIFY(stage.ready());
        QVERIFY(!ScreenMakers().make(StreetWebViewViewControllerArgs{}, {}));
        const ScreenMakers makers = clientScreenMakers();

        // No navigation takes these pages, so the unique_ptr deletes them when the test ends. The
        // qobject_cast yields null for another class, which makes the QVERIFY after it a check of
        // the page's type as well.
        std::unique_ptr<ViewController> route(makers.make(BaiduMapViewControllerArgs{QStringLiteral("大厅"), QStringLiteral("39.9,116.4")}, {}));
        auto *drive = qobject_cast<BaiduMapViewController *>(route.get());
        QVERIFY(drive);
        QCOMPARE(drive->targetCityName(), QStringLiteral("大厅"));
        QCOMPARE(drive->strPoiLocation(), QStringLiteral("39.9,116.4"));
        std::unique_ptr<ViewController> street(makers.make(StreetWebViewViewControllerArgs{QStringLiteral("39.9,116.4")}, {}));
        auto *view = qobject_cast<StreetWebViewViewController *>(street.get());
        QVERIFY(view);
        QCOMPARE(view->strPoiLocation(), QStringLiteral("39.9,116.4"));
        // Made without a delegate, the page has an empty back callback, the state in which its
        // back button pops it.
        QVERIFY(!view->delegate().backToViewController);
    }

    // A located item of a list routes by its map kind and opens that page on the root navigation.
    void aRoutedItemOpensItsPage_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<QString>("poiType");
        QTest::addColumn<QString>("opened");

        QTest::newRow("article list, kind 1") << "list" << "1" << "BaiduMapViewController";
        QTest::newRow("article list, kind 2") << "list" << "2" << "BaiduMapViewController";
        QTest::newRow("article list, kind 3") << "list" << "3" << "StreetWebViewViewController";
        QTest::newRow("message centre, kind 2") << "messages" << "2" << "BaiduMapViewController";
        QTest::newRow("push, kind 1") << "push" << "1" << "BaiduMapViewController";
        // The expected page depends on the copy as well as the kind: kind 2 opens the route page
        // from the article list but the street page from the card list, and a push without a kind
        // opens the street page.
        QTest::newRow("push, no kind") << "push" << "" << "StreetWebViewViewController";
        QTest::newRow("card list, kind 2") << "cards" << "2" << "StreetWebViewViewController";
        QTest::newRow("search, kind 1") << "search" << "1" << "StreetWebViewViewController";
    }

    void aRoutedItemOpensItsPage()
    {
        QFETCH(QString, copy);
        QFETCH(QString, poiType);
        QFETCH(QString, opened);
        MapStage stage;
        QVERIFY(stage.ready());
        ScreenMakers makers;
        MapScreens::handTo(makers);
        TitleEntity item;
        item.strInfoId = QStringLiteral("101002");
        item.infoType = QStringLiteral("7");
        item.strPoiType = poiType;
        item.strPoiName = QStringLiteral("岩溪省山河资源厅不动产登记服务大厅");
        item.strPoiLocation = QStringLiteral("39.9130,116.4070");
        // Any name other than the first four selects search, so a new copy needs its own branch
        // before the last one.
        const ItemRouter::Copy routing = copy == QLatin1String("list")       ? ItemRouter::infoList(QString(), std::nullopt)
                                         : copy == QLatin1String("messages") ? ItemRouter::messageCentre()
                                         : copy == QLatin1String("push")     ? ItemRouter::push()
                                         : copy == QLatin1String("cards")    ? ItemRouter::cardList(QString())
                                                                             : ItemRouter::search();
        const std::optional<ItemRoute> route = ItemRouter::route(routing, {item}, 0);
        QVERIFY(route);
        ViewController *page = ItemRouter::open(*route, makers);
        QVERIFY(page);
        // Being on top of the stack is not enough, since the push may still be running; the page
        // must also be on screen.
        QVERIFY(Touch::waitFor([&] { return stage.root->topViewController() == page && page->isOnScreen(); }));
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), opened);
        if (auto *drive = qobject_cast<BaiduMapViewController *>(page)) {
            QCOMPARE(drive->targetCityName(), item.strPoiName.value_or(QString()));
            QCOMPARE(drive->strPoiLocation(), item.strPoiLocation.value_or(QString()));
            // The direction request goes out after the position's conversion, so seeing it shows
            // that the opened page is working and not merely shown.
            QVERIFY(Touch::waitFor([&] { return !stage.harness.portal().posted(QStringLiteral("/baidu-map/direction")).isEmpty(); }));
        } else {
            // The class name was compared above and QCOMPARE leaves the test on a mismatch, so
            // this cast cannot give null here.
            QVERIFY(Touch::waitFor([&] { return !qobject_cast<StreetWebViewViewController *>(page)->streetId().isEmpty(); }));
        }
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its generated .moc has to be included after
// it.
PORTAL_TEST(MapWiringTest)
#include "MapWiringTest.moc"
