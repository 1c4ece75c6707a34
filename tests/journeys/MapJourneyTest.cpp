#include "PageScript.h"
#include "JourneyAlbum.h"
#include "TestHarness.h"
#include "TestRegistry.h"
#include "TopScreen.h"
#include "Touch.h"
#include "LaunchedApp.h"

#include "columns/BaseInfoTableViewController.h"
#include "columns/BaseScrollDemoViewController.h"
#include "weather/BaiduMapViewController.h"
#include "weather/StreetWebViewViewController.h"
#include "widgets/TabView.h"
#include "widgets/TopView.h"
#include "widgets/ViewPagerController.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"
#include "util/PentharUtil.h"

#include <QTest>

#include <functional>

using namespace platform;

// A person opens located items of the news channel's lists: a registration hall's driving route
// from where the device is, back, then the street view of another place, looked around by dragging.
class MapJourneyTest : public QObject
{
    Q_OBJECT

private slots:
    void driveThenLookAround()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        JourneyAlbum album(QStringLiteral("maps"));
        LaunchedApp client;
        QVERIFY(client.launch());
        DeviceWindow *window = client.app->window();
        SideMenuController *navigation = client.sideMenu();
        // The device's location has come in and been named.
        QVERIFY(Touch::waitFor([] { return PentharUtil::getLocationCity().has_value(); }, 10000));

        auto *channel = qobject_cast<BaseScrollDemoViewController *>(client.openFromTheHomeMenu(QStringLiteral("山河要闻")));
        QVERIFY(channel);

        // The first tab's list and its registration hall of map kind "2".
        BaseInfoTableViewController *news = listAt(channel, 0);
        QVERIFY(news);
        const int hallRow = rowOfKind(news, QStringLiteral("2"));
        QVERIFY(hallRow >= 0);
        const TitleEntity hall = news->tableDataList().at(hallRow);
        QVERIFY(album.shoot(window, QStringLiteral("news-list")));

        tapRow(news, hallRow);
        auto *route = waitForTop<BaiduMapViewController>(navigation);
        QVERIFY(route);
        QCOMPARE(route->strPoiLocation(), hall.strPoiLocation.value_or(QString()));
        QVERIFY(Touch::waitFor([&] { return !route->hud()->isShowing(); }, Patience::coldEngineMilliseconds));
        QVERIFY(PageScript::answers(route->baiduWebView(), QStringLiteral("String(route.found)"), QStringLiteral("true")));
        QVERIFY(PageScript::evaluate(route->baiduWebView(), QStringLiteral("document.body.innerText")).contains(QStringLiteral("到达终点")));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("driving-route")));

        Touch::tap(route->navigationBar()->leftButton());
        QVERIFY(Touch::waitFor([&] { return navigation->topViewController() == channel && channel->view()->geometry().x() == 0; }));

        // The notices tab, and a place of map kind "3".
        BaseInfoTableViewController *notices = listAt(channel, 2);
        QVERIFY(notices);
        const int placeRow = rowOfKind(notices, QStringLiteral("3"));
        QVERIFY(placeRow >= 0);
        QVERIFY(album.shoot(window, QStringLiteral("notices-list")));
        tapRow(notices, placeRow);
        auto *street = waitForTop<StreetWebViewViewController>(navigation);
        QVERIFY(street);
        QVERIFY(Touch::waitFor([&] { return !street->streetId().isEmpty(); }, 10000));
        // The engine drops touches on a page until it has painted its content, and the strip is
        // painted only after it came: a person drags the panorama once it shows.
        QVERIFY(PageScript::answers(street->webView(),
                                    QStringLiteral("String(pano.loaded && performance.getEntriesByName('first-contentful-paint').length === 1)"),
                                    QStringLiteral("true")));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("street-view")));

        // A finger drags the view to the left: it turns to the right.
        const QString before = PageScript::evaluate(street->webView(), QStringLiteral("String(Math.round(pano.heading))"));
        QWidget *page = street->webView()->pageWidget();
        Touch::swipe(page, QPoint(260, 250), QPoint(80, 250), 12, 16);
        QVERIFY(PageScript::answers(street->webView(), QStringLiteral("String(Math.round(pano.heading))"),
                            [&](const QString &heading) { return heading != before; }));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("street-view-turned")));

        Touch::tap(street->navigationBar()->leftButton());
        QVERIFY(Touch::waitFor([&] { return navigation->topViewController() == channel; }));
    }

private:
    // The list of the channel's tab once it has rows, the tab tapped first when another shows.
    static BaseInfoTableViewController *listAt(BaseScrollDemoViewController *channel, unsigned index)
    {
        ViewPagerController *pager = channel->controller();
        Touch::waitFor([&] { return pager->tabCount() > index; }, 10000);
        if (pager->activeTabIndex() != index) {
            TabView *tab = pager->tabs().value(index);
            pager->tabsView()->scrollRectToVisible(tab->frame(), false);
            Touch::tap(tab);
        }
        BaseInfoTableViewController *list = nullptr;
        Touch::waitFor([&] {
            list = qobject_cast<BaseInfoTableViewController *>(pager->contents().value(index));
            return list && !pager->isAnimatingToTab() && !list->tableDataList().isEmpty();
        }, 10000);
        return list;
    }

    static int rowOfKind(BaseInfoTableViewController *list, const QString &poiType)
    {
        const QList<TitleEntity> rows = list->tableDataList();
        for (int row = 0; row < rows.size(); ++row) {
            if (rows.at(row).infoType == QStringLiteral("7") && rows.at(row).strPoiType == poiType)
                return row;
        }
        return -1;
    }

    static void tapRow(BaseInfoTableViewController *list, int row)
    {
        TableView *table = list->tableView();
        const IndexPath path = IndexPath::forRow(row, 0);
        table->scrollToRowAtIndexPath(path, TableView::ScrollPosition::Middle, false);
        const QRectF frame = table->rectForRowAtIndexPath(path).translated(-table->contentOffset());
        Touch::tap(table, frame.center().toPoint());
    }
};

PORTAL_TEST(MapJourneyTest)
#include "MapJourneyTest.moc"
