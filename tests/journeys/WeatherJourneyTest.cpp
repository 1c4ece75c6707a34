/*
 * Follows the weather column from the home menu through one city's page, the city management and
 * its picker, and back to a swipe between two cities. The module keeps an ordered list of city
 * names, and its page controller shows one page for each city visited here; the helpers ask that
 * controller for the current page and wait for its weather. Adding a city changes the list, which
 * the test compares as a whole, once after the choice and once after a second launch. The harness
 * lives through both launches, so the second one starts from what the first one stored.
 */
#include "JourneyAlbum.h"
#include "TestHarness.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"
#include "LaunchedApp.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/IndexedLetterTableView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageViewController.h"
#include "platform/ui/ProgressPopUpView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "weather/ANTableViewCell5.h"
#include "weather/ANTableViewCell6.h"
#include "weather/ArticleViewController.h"
#include "weather/ChangeCityViewController.h"
#include "weather/LifeView.h"
#include "weather/SaveCityViewController.h"
#include "weather/WeaterViewCityController.h"
#include "weather/WeaterViewController.h"
#include "widgets/TopView.h"

#include <QTest>

using namespace platform;

namespace {

// Takes the first of the page controller's view controllers as the page on show. Gives null when
// there is none or when it is of another type, and weatherPageShown accepts that null.
ArticleViewController *shownWeatherPage(WeaterViewController *module)
{
    const QList<ViewController *> pages = module->pageController()->viewControllers();
    return pages.isEmpty() ? nullptr : qobject_cast<ArticleViewController *>(pages.first());
}

// Waits until the page has its weather and the overlay is gone.
bool weatherPageShown(ArticleViewController *page)
{
    // A null page fails at once instead of using up the ten seconds. For a real page three things
    // must hold together: the first record has arrived, the hud is gone, and the table has built a
    // cell for row 1.
    return page && Touch::waitFor([page] {
        return page->records().cellFirstEntity && !page->progressHud()->isShowing()
               && page->weaterTableView()->cellForRowAtIndexPath(IndexPath::forRow(1, 0));
    }, 10000);
}

// Swipes the page view one page to the left and waits for the next page to rest.
ArticleViewController *swipeToNextPage(WeaterViewController *module)
{
    // Remembered before the gesture, since a change of page is recognised by comparing pointers. A
    // window that does not come to rest ends the attempt, because the swipe would mix with the
    // movement still going on.
    ArticleViewController *before = shownWeatherPage(module);
    if (!Touch::waitUntilStill(module->view()->window()))
        return nullptr;
    // A drag of 240 points to the left, from x 280 to x 40, at a constant height.
    Touch::swipe(module->pageController()->view(), QPoint(280, 200), QPoint(40, 200), 12, 16);
    ArticleViewController *after = nullptr;
    Touch::waitFor([&] {
        after = shownWeatherPage(module);
        // A different page is not enough, as it may be reported while the scroll is still running;
        // the offset must also have reached its resting value.
        return after && after != before && module->pageController()->scrollView()->contentOffset().x() == 320;
    }, 30000);
    // Gives null when the old page is still the one shown, for instance after a swipe on the last
    // city.
    return after == before ? nullptr : after;
}

} // namespace

// The weather column: a person opens it from the home menu, reads 泰州's page down to the air
// quality and the living indices, adds 北京 in the city picker, goes back and swipes to 北京;
// after a relaunch both cities are still there.
class WeatherJourneyTest : public QObject
{
    Q_OBJECT

private slots:
    void addACityAndSwipeToIt()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        JourneyAlbum album(QStringLiteral("weather"));
        LaunchedApp client;
        QVERIFY(client.launch());
        DeviceWindow *window = client.app->window();
        SideMenuController *navigation = client.sideMenu();

        auto *module = qobject_cast<WeaterViewController *>(client.openFromTheHomeMenu(QStringLiteral("天气预报")));
        QVERIFY(module);
        ArticleViewController *page = shownWeatherPage(module);
        QVERIFY(weatherPageShown(page));
        QCOMPARE(page->pageContent(), QStringLiteral("泰州"));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("taizhou")));

        // A tap on the empty band brings the details up.
        TableView *table = page->weaterTableView();
        Touch::tap(table->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
        // Compared exactly, so the wait ends only when the scroll started by the tap has reached
        // this offset.
        QVERIFY(Touch::waitFor([&] { return table->contentOffset().y() == 400; }));
        QVERIFY(album.shoot(window, QStringLiteral("details")));

        table->setContentOffset(QPointF(0, 760));
        ANTableViewCell5 *air = nullptr;
        QVERIFY(Touch::waitFor([&] {
            air = qobject_cast<ANTableViewCell5 *>(table->cellForRowAtIndexPath(IndexPath::forRow(4, 0)));
            // The bar must match the number beside it on a scale of 500: a text of 75 asks for
            // 0.15. Requiring more than 0 matters, because an empty label converts to 0 and would
            // match an unfilled bar. The exact comparison keeps polling while the bar is still on
            // its way to its value.
            return air && air->progressView1()->progress() > 0
                   && air->progressView1()->progress() == float(air->quality1()->text().toInt()) / 500.0f;
        }, 10000));
        QVERIFY(album.shoot(window, QStringLiteral("air-quality")));

        table->setContentOffset(QPointF(0, table->maximumContentOffset().y()));
        // The cell is fetched anew on each poll, and its index title is read only after the cast
        // has succeeded.
        QVERIFY(Touch::waitFor([&] {
            auto *living = qobject_cast<ANTableViewCell6 *>(table->cellForRowAtIndexPath(IndexPath::forRow(5, 0)));
            return living && living->lifeView(6)->titleLable()->text() == QStringLiteral("晾晒指数");
        }));
        QVERIFY(album.shoot(window, QStringLiteral("living-indices")));
        table->setContentOffset(QPointF(0, 0));

        // The city management: the grid of saved cities, then the picker.
        Touch::tap(page->topView()->extraButton());
        WeaterViewCityController *management = nullptr;
        // Assigned inside the wait and used afterwards. An x of 0 means that the screen has
        // finished sliding in.
        QVERIFY(Touch::waitFor([&] {
            management = qobject_cast<WeaterViewCityController *>(navigation->topViewController());
            return management && management->view()->geometry().x() == 0;
        }));
        QVERIFY(Touch::waitFor([&] { return ViewQuery::byText(management->mainPane()->view(), QStringLiteral("泰州")); }));
        QVERIFY(album.shoot(window, QStringLiteral("city-management")));

        Touch::tap(management->mainPane()->topView()->extraButton());
        // The picker is a pane of the management screen and not a screen of its own, so the
        // navigation's top does not change. The panes share one scroll view: offset 320 shows the
        // picker, offset 0 the saved cities.
        ChangeCityViewController *picker = management->setPane();
        QVERIFY(Touch::waitFor([&] {
            return !picker->citydataSource().isEmpty() && management->scrollView()->contentOffset().x() == 320;
        }, 10000));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("picker")));

        // 北京 is under B: the index strip brings its section up.
        IndexedLetterTableView *letters = picker->contactTableView();
        const int section = int(letters->indexTitles().indexOf(QStringLiteral("B")));
        QVERIFY(section >= 0);
        // Works out where B lies on the strip, whose letters are stacked and centred vertically.
        // With a height of 400, letters 16 high and 20 titles, top is (400 - 320) / 2 = 40; a
        // section of 1 then gives 40 + 16 * 1.5 = 64, the middle of the second letter.
        const double top = (letters->height() - IndexedLetterTableView::letterHeight * double(letters->indexTitles().size())) / 2;
        const QPoint onB(10, int(top + IndexedLetterTableView::letterHeight * (section + 0.5)));
        // Press and release are sent separately so that the picture between them shows the strip
        // while the letter is held.
        QTest::mousePress(letters->indexStrip(), Qt::LeftButton, {}, onB);
        QVERIFY(album.shoot(window, QStringLiteral("index-letter")));
        QTest::mouseRelease(letters->indexStrip(), Qt::LeftButton, {}, onB);
        QWidget *beijing = nullptr;
        // The assignment inside the condition is intended: the wait ends on the first non-null
        // widget and leaves it in beijing for the tap.
        QVERIFY(Touch::waitFor([&] { return (beijing = ViewQuery::byText(letters->tableView(), QStringLiteral("北京"))); }));
        Touch::tap(beijing);
        // Choosing a city closes the picker by itself. The test waits for the scroll back to the
        // first pane and for the new entry in its grid.
        QVERIFY(Touch::waitFor([&] {
            return management->scrollView()->contentOffset().x() == 0
                   && ViewQuery::byText(management->mainPane()->picCollectionView(), QStringLiteral("北京"));
        }));
        // Compared as a whole list, so a duplicate, a missing city or a different order fails. The
        // new city has to stand after the existing one, which is why a swipe to the left reaches
        // it later.
        QCOMPARE(*module->pageContent(), (QStringList{"泰州", "北京"}));
        QVERIFY(album.shoot(window, QStringLiteral("beijing-added")));

        // Back to the first city, then a swipe to the new one.
        Touch::tap(management->mainPane()->topView()->leftButton());
        QVERIFY(Touch::waitFor([&] { return navigation->topViewController() == module && module->view()->geometry().x() == 0; }));
        // The page is asked for again instead of reusing the earlier pointer, as the module may
        // have rebuilt its pages when the list changed.
        QVERIFY(weatherPageShown(shownWeatherPage(module)));
        QCOMPARE(shownWeatherPage(module)->pageContent(), QStringLiteral("泰州"));
        ArticleViewController *second = swipeToNextPage(module);
        QVERIFY(second);
        QCOMPARE(second->pageContent(), QStringLiteral("北京"));
        QVERIFY(weatherPageShown(second));
        QCOMPARE(second->cityId(), QStringLiteral("101010100"));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("beijing")));

        // A relaunch keeps both cities.
        QVERIFY(client.launch());
        window = client.app->window();
        module = qobject_cast<WeaterViewController *>(client.openFromTheHomeMenu(QStringLiteral("天气预报")));
        QVERIFY(module);
        QCOMPARE(*module->pageContent(), (QStringList{"泰州", "北京"}));
        QVERIFY(weatherPageShown(shownWeatherPage(module)));
        // Swiping again shows that the restored list also yields a working second page and not
        // just a stored name.
        second = swipeToNextPage(module);
        QVERIFY(second);
        QCOMPARE(second->pageContent(), QStringLiteral("北京"));
        QVERIFY(weatherPageShown(second));
        QVERIFY(album.shootWhenStill(window, QStringLiteral("relaunched-beijing")));
    }
};

PORTAL_TEST(WeatherJourneyTest)
#include "WeatherJourneyTest.moc"
