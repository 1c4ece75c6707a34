/*
 * Drives the weather module through a stage with a sample portal and checks what reaches the
 * screen, the portal and the saved-city file. Tests that need particular cities write the file
 * before they open the module; the others start from the default city. From the module's page a
 * tap leads to city management, and a second tap there scrolls from the grid to the picker. Picks
 * and deletions both change the module's own list at once, but a pick is written to disk straight
 * away and a deletion only on leaving the grid.
 */
#include "ShownMessages.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"
#include "WeatherStage.h"

#include "platform/core/AppHome.h"
#include "platform/core/PropertyList.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/IndexedLetterTableView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerTransform.h"
#include "platform/ui/PageViewController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "weather/ArticleViewController.h"
#include "weather/ChangeCityViewController.h"
#include "weather/CityCollectionCell.h"
#include "weather/SaveCityViewController.h"
#include "weather/WeaterViewCityController.h"
#include "weather/WeaterViewController.h"
#include "weather/WeatherServer.h"
#include "widgets/TopView.h"

#include "RouteBehaviour.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {


QString weatherSavedCityPath()
{
    return AppHome::cachesPath() + QStringLiteral("/saveCity/saveCity.plist");
}

QStringList weatherSavedCitiesOnDisk()
{
    const std::optional<QVariant> stored = PropertyList::read(weatherSavedCityPath());
    return stored ? stored->toStringList() : QStringList{QStringLiteral("<none>")};
}

// Has to run before the module is opened, since the tests expect the first page to come from this
// file.
void saveWeatherCities(const QStringList &cities)
{
    // The folder is made first because the list is written into it; mkpath also succeeds when the
    // folder is already there.
    QVERIFY(QDir().mkpath(AppHome::cachesPath() + QStringLiteral("/saveCity")));
    QVERIFY(PropertyList::write(weatherSavedCityPath(), QVariantList(cities.cbegin(), cities.cend())));
}

// Reads the names from the cells rather than from the model, so it shows what the grid really
// displays.
QStringList weatherGridNames(SaveCityViewController *grid)
{
    QStringList names;
    CollectionView *view = grid->picCollectionView();
    for (int item = 0; item < view->numberOfItemsInSection(0); ++item) {
        auto *cell = static_cast<CityCollectionCell *>(view->cellForItemAtIndexPath(IndexPath::forItem(item, 0)));
        // An item without a cell adds an empty name, which keeps the result as long as the grid
        // and makes a comparison with real names fail.
        names.append(cell ? cell->cityName()->text() : QString());
    }
    return names;
}

} // namespace

// The weather module: its pages of saved cities, its city management of grid and picker, and
// the saved-city file they share.
class WeatherModuleTest : public QObject
{
    Q_OBJECT

private:
    // Made anew for each test and dropped after it, so that pushed controllers and portal
    // behaviour don't carry over.
    std::unique_ptr<WeatherStage> m_stage;

    // The resource id and the delegate are set before the push, so they are in place when the
    // module comes on screen. Without an argument the delegate is empty.
    WeaterViewController *openModule(WeaterViewControllerDelegate delegate = {})
    {
        auto *module = new WeaterViewController;
        module->setResourceId(QStringLiteral("77"));
        module->setDelegate(std::move(delegate));
        return m_stage->push(module);
    }

    // Takes the page controller's first current page; null when there is none or it is of another
    // type. Tests call it again after a change, as the page shown may be a new object.
    static ArticleViewController *shownPage(WeaterViewController *module)
    {
        const QList<ViewController *> pages = module->pageController()->viewControllers();
        return pages.isEmpty() ? nullptr : qobject_cast<ArticleViewController *>(pages.first());
    }

    // Returns null when management doesn't become the top controller in time.
    WeaterViewCityController *openManagement(WeaterViewController *module)
    {
        ArticleViewController *page = shownPage(module);
        Touch::tap(page->topView()->extraButton());
        WeaterViewCityController *management = nullptr;
        // The assignment inside the condition is intended: each poll stores the cast and ends the
        // wait once it isn't null.
        Touch::waitFor([&] { return (management = qobject_cast<WeaterViewCityController *>(m_stage->root->topViewController())); });
        return management;
    }

    // Scrolls to the picker and waits for its cities. It suits only tests in which the list
    // request succeeds.
    ChangeCityViewController *showPicker(WeaterViewCityController *management)
    {
        Touch::tap(management->mainPane()->topView()->extraButton());
        // One pane is 320 wide on the default stage, so this offset means that the picker fills
        // the screen.
        Touch::waitFor([&] { return management->scrollView()->contentOffset() == QPointF(320, 0); });
        ChangeCityViewController *picker = management->setPane();
        Touch::waitFor([&] { return !picker->citydataSource().isEmpty(); });
        return picker;
    }

private slots:
    void init()
    {
        m_stage = std::make_unique<WeatherStage>();
        QVERIFY(m_stage->ready());
    }

    void cleanup() { m_stage.reset(); }

    // With no saved file the module falls back to one city, shows it and stores it, all before the
    // opening push returns.
    void withoutAFileTaizhouIsSavedAndShown()
    {
        WeaterViewController *module = openModule();
        ArticleViewController *page = shownPage(module);
        QVERIFY(page);
        QCOMPARE(page->pageContent(), QStringLiteral("泰州"));
        QCOMPARE(page->topView()->titleLabel()->text(), QStringLiteral("泰州"));
        QCOMPARE(weatherSavedCitiesOnDisk(), QStringList{"泰州"});
        // The request reaches the portal later than the page appears, so the test waits for it
        // before it reads the last one.
        QTRY_VERIFY(!m_stage->harness.portal().posted(weatherPath).isEmpty());
        QCOMPARE(m_stage->harness.portal().posted(weatherPath).last().field(QStringLiteral("citycode")), QStringLiteral("101191201"));
        QCOMPARE(m_stage->harness.portal().posted(weatherPath).last().field(QStringLiteral("resourceid")), QStringLiteral("77"));
    }

    // Until the city list is stored every city is asked for with the default id; then with its
    // own, the first page included.
    void cityIdsComeFromTheCityList()
    {
        // Another city than the default comes first, so its page shows which id is used: the
        // default one at first, its own after the list is stored.
        saveWeatherCities({QStringLiteral("北京"), QStringLiteral("泰州")});
        WeaterViewController *module = openModule();
        QCOMPARE(shownPage(module)->cityId(), QStringLiteral("101191201"));

        // An optional serves as the flag: it is empty until the success callback runs, and the
        // wait below ends as soon as it holds a value.
        std::optional<bool> merged;
        QObject owner;
        WeatherServer(&owner).requestWeatherCity({{"flag", QString()}, {"resourceid", "77"}}, [&] { merged = true; }, {});
        QTRY_VERIFY(merged);
        // The first module is taken away and a second one opened, so that the page under test is
        // built after the city list was stored.
        m_stage->root->popViewController(false);
        module = openModule();
        QCOMPARE(shownPage(module)->cityId(), QStringLiteral("101010100"));
        // The first module's request is also on record, so the comparison is repeated until the
        // newest one carries the new id.
        QTRY_COMPARE(m_stage->harness.portal().posted(weatherPath).last().field(QStringLiteral("citycode")), QStringLiteral("101010100"));
    }

    // A page is built afresh for every turn; there is none before the first or after the last.
    void pagesTurnWithinTheList()
    {
        saveWeatherCities({QStringLiteral("泰州"), QStringLiteral("北京"), QStringLiteral("上海")});
        WeaterViewController *module = openModule();
        PageViewController *pages = module->pageController();
        ArticleViewController *first = shownPage(module);
        // The data source is called directly, without a swipe. For three cities the neighbours of
        // index 0 are none and 1, and those of index 2 are 1 and none.
        const PageViewControllerDataSource source = pages->dataSource();
        QVERIFY(!source.viewControllerBeforeViewController(pages, first));
        auto *second = qobject_cast<ArticleViewController *>(source.viewControllerAfterViewController(pages, first));
        QVERIFY(second);
        QCOMPARE(second->myIndex(), 1);
        QCOMPARE(second->pageContent(), QStringLiteral("北京"));
        auto *third = qobject_cast<ArticleViewController *>(source.viewControllerAfterViewController(pages, second));
        QCOMPARE(third->pageContent(), QStringLiteral("上海"));
        QVERIFY(!source.viewControllerAfterViewController(pages, third));
        auto *again = qobject_cast<ArticleViewController *>(source.viewControllerBeforeViewController(pages, second));
        // Going back from index 1 gives a new page for index 0, not the one on screen.
        QVERIFY(again && again != first);
        QCOMPARE(again->myIndex(), 0);
        // These pages were never handed to the page controller, so the test deletes them itself.
        // The first page is on screen and is left alone.
        delete second;
        delete third;
        delete again;
    }

    // From the home menu the back button asks the opener; otherwise the module pops itself.
    void backFollowsTheOpener()
    {
        int toggled = 0;
        // The delegate is filled with a single callback, which counts the back taps.
        WeaterViewController *module = openModule({[&] { ++toggled; }});
        Touch::tap(shownPage(module)->topView()->leftButton());
        QCOMPARE(toggled, 1);
        // With a callback set, the module stays on the stack and leaves the next step to its
        // opener.
        QCOMPARE(m_stage->root->topViewController(), module);

        module->setDelegate({});
        Touch::tap(shownPage(module)->topView()->leftButton());
        // Only the root controller is left once the module has popped itself.
        QTRY_COMPARE(m_stage->root->viewControllers().size(), 1);
    }

    // Scrolling is set without animation here, so each scale can be read right after the offset.
    void panesScaleAsTheyScroll()
    {
        WeaterViewCityController *management = openManagement(openModule());
        QVERIFY(management);
        QCOMPARE(WeaterViewCityController::getMain(), management);
        ScrollView *scroll = management->scrollView();
        // Two panes of 320 lie side by side.
        QCOMPARE(scroll->contentSize(), QSizeF(640, 568));
        QCOMPARE(LayerTransform::transformOf(management->mainPane()->view()).m11(), 1.0);
        // A pane at rest has no effect: touches and nested fades work as on any view.
        QVERIFY(!management->mainPane()->view()->graphicsEffect());

        scroll->setContentOffset(QPointF(160, 0));
        // Each pane shrinks with its distance from rest, as the cosine of an angle that reaches 36
        // degrees at a full width. Halfway, at offset 160, both are 18 degrees off and share a
        // scale of about 0.951; at 320 the grid pane is down to about 0.809 and the picker is back
        // at 1.
        QVERIFY(qAbs(LayerTransform::transformOf(management->mainPane()->view()).m11() - std::cos(M_PI / 10)) < 1e-9);
        QVERIFY(qAbs(LayerTransform::transformOf(management->setPane()->view()).m11() - std::cos(M_PI / 10)) < 1e-9);
        scroll->setContentOffset(QPointF(320, 0));
        QCOMPARE(LayerTransform::transformOf(management->setPane()->view()).m11(), 1.0);
        QVERIFY(qAbs(LayerTransform::transformOf(management->mainPane()->view()).m11() - std::cos(M_PI / 5)) < 1e-9);

        // Only the picker pane goes back to the grid.
        management->backView(management->mainPane());
        QCOMPARE(scroll->contentOffset(), QPointF(320, 0));
        management->backView(management->setPane());
        QTRY_COMPARE(scroll->contentOffset(), QPointF(0, 0));
    }

    // The picker lists the upper-case letters A to Z in order, whatever the reply's order;
    // cities under other letters are not listed.
    void pickerSectionsRunFromAToZ()
    {
        ChangeCityViewController *picker = showPicker(openManagement(openModule()));
        QVERIFY(!picker->citydataSource().isEmpty());
        QStringList letters;
        QStringList names;
        for (const ChangeCityViewController::CitySection &section : picker->citydataSource()) {
            letters.append(section.indexTitle);
            for (const CityEntity &city : section.data) {
                QCOMPARE(city.firstletter, section.indexTitle);
                names.append(city.cityname.value_or(QString()));
            }
        }
        QStringList sorted = letters;
        sorted.sort();
        QCOMPARE(letters, sorted);
        QCOMPARE(letters.first(), QStringLiteral("A"));
        QCOMPARE(letters.last(), QStringLiteral("Z"));
        // A letter can be missing between A and Z, so a section's position can't be worked out
        // from its letter.
        QVERIFY(!letters.contains(QStringLiteral("I")));
        // The index strip has to match the sections one to one, since its position is used to find
        // a section.
        QCOMPARE(picker->contactTableView()->indexTitles(), letters);
        QVERIFY(!names.contains(QStringLiteral("扬州")));
        QVERIFY(!names.contains(QStringLiteral("重庆")));
        QCOMPARE(names.size(), 39);
        // Within a letter, the order of the portal's list.
        QStringList portalOrder;
        // The expected order is read from the sample data itself. The comparison is exact, so a
        // city filed under a lower-case b is left out here too.
        for (const QVariant &city : m_stage->harness.portal().data().json(QStringLiteral("weather/area.json")).toMap().value("citys").toList()) {
            if (city.toMap().value("firstletter").toString() == QStringLiteral("B"))
                portalOrder.append(city.toMap().value("cityname").toString());
        }
        QStringList bSection;
        // Section 1 is the one for B, as A comes first.
        for (const CityEntity &city : picker->citydataSource().at(1).data)
            bSection.append(city.cityname.value_or(QString()));
        QCOMPARE(bSection, portalOrder);
        const PostedRequest posted = m_stage->harness.portal().posted(areaPath).last();
        QCOMPARE(posted.field(QStringLiteral("flag")), QString());
        QCOMPARE(posted.field(QStringLiteral("resourceid")), QStringLiteral("77"));
    }

    // A pick is appended and written at once, the grid shows it and the picker goes back; a
    // city already saved changes nothing.
    void aPickIsSavedAtOnce()
    {
        WeaterViewController *module = openModule();
        WeaterViewCityController *management = openManagement(module);
        ChangeCityViewController *picker = showPicker(management);
        TableView *table = picker->contactTableView()->tableView();
        // The section is looked up by its letter, as the letters have gaps.
        const int beijingSection = int(picker->contactTableView()->indexTitles().indexOf(QStringLiteral("B")));
        int row = 0;
        // The scan relies on the city being in this section; running past the end would stop in
        // the bounds assertion of a debug build.
        while (picker->citydataSource().at(beijingSection).data.at(row).cityname != QStringLiteral("北京"))
            ++row;
        // The selection is called directly, so the row needn't be scrolled into view first.
        picker->didSelectRowAtIndexPath(table, IndexPath::forRow(row, beijingSection));
        QCOMPARE(picker->webName(), QStringLiteral("北京"));
        // No waiting here: the file and the module's list must both be up to date when the
        // selection returns. The scroll back and the grid follow later.
        QCOMPARE(weatherSavedCitiesOnDisk(), (QStringList{"泰州", "北京"}));
        QCOMPARE(*module->pageContent(), (QStringList{"泰州", "北京"}));
        QTRY_COMPARE(management->scrollView()->contentOffset(), QPointF(0, 0));
        QTRY_COMPARE(weatherGridNames(management->mainPane()), (QStringList{"泰州", "北京"}));

        // The same row is picked again, and neither the file nor the list may gain a second entry.
        picker->didSelectRowAtIndexPath(table, IndexPath::forRow(row, beijingSection));
        QCOMPARE(weatherSavedCitiesOnDisk(), (QStringList{"泰州", "北京"}));
        QCOMPARE(*module->pageContent(), (QStringList{"泰州", "北京"}));
    }

    // The home city cannot be deleted; a deletion reaches the file only when the user leaves the
    // grid, which brings the first city's page back.
    void deletionsAreWrittenOnLeaving()
    {
        saveWeatherCities({QStringLiteral("泰州"), QStringLiteral("北京"), QStringLiteral("上海")});
        WeaterViewController *module = openModule();
        WeaterViewCityController *management = openManagement(module);
        SaveCityViewController *grid = management->mainPane();
        QTRY_COMPARE(weatherGridNames(grid), (QStringList{"泰州", "北京", "上海"}));
        CollectionView *view = grid->picCollectionView();

        // Item 0 is the home city, for which no sheet comes up.
        Touch::tap(view->cellForItemAtIndexPath(IndexPath::forItem(0, 0)));
        QVERIFY(!grid->actionSheet()->isVisibleOnScreen());
        Touch::tap(view->cellForItemAtIndexPath(IndexPath::forItem(1, 0)));
        QTRY_VERIFY(grid->actionSheet()->isVisibleOnScreen());
        QCOMPARE(grid->actionSheet()->title(), QStringLiteral("是否删除所选城市"));
        // Cancelling must leave all three cities in place. The dismissal isn't animated, so the
        // list can be checked at once.
        grid->actionSheet()->dismissWithClickedButtonIndex(grid->actionSheet()->cancelButtonIndex(), false);
        QCOMPARE(*module->pageContent(), (QStringList{"泰州", "北京", "上海"}));

        Touch::tap(view->cellForItemAtIndexPath(IndexPath::forItem(1, 0)));
        QTRY_VERIFY(grid->actionSheet()->isVisibleOnScreen());
        grid->actionSheet()->dismissWithClickedButtonIndex(grid->actionSheet()->destructiveButtonIndex(), false);
        // The deletion takes item 1 out of the module's list at once, while the file still has
        // three cities until the grid's back button is tapped.
        QCOMPARE(*module->pageContent(), (QStringList{"泰州", "上海"}));
        QTRY_COMPARE(weatherGridNames(grid), (QStringList{"泰州", "上海"}));
        QCOMPARE(weatherSavedCitiesOnDisk(), (QStringList{"泰州", "北京", "上海"}));

        Touch::tap(grid->topView()->leftButton());
        QCOMPARE(weatherSavedCitiesOnDisk(), (QStringList{"泰州", "上海"}));
        QTRY_COMPARE(m_stage->root->topViewController(), module);
        // The page is fetched again on each try, because the return to the first city may replace
        // the page object.
        QTRY_COMPARE(shownPage(module)->myIndex(), 0);
        QCOMPARE(shownPage(module)->pageContent(), QStringLiteral("泰州"));
    }

    // One row loses the connection, the other gets an error reply; both must end in the same
    // message.
    void aFailedCityListSaysSo_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::newRow("dropped") << "drop";
        QTest::newRow("errorCode on first use") << "errorCode";
    }

    void aFailedCityListSaysSo()
    {
        QFETCH(QString, behaviour);
        // Set before the picker opens, so that its first list request already fails.
        m_stage->harness.portal().setBehaviour(areaPath, RouteBehaviour::fromName(behaviour));
        WeaterViewCityController *management = openManagement(openModule());
        // The tap is done by hand because showPicker waits for cities that won't come in this
        // test.
        Touch::tap(management->mainPane()->topView()->extraButton());
        ChangeCityViewController *picker = management->setPane();
        // The message is looked for while it is showing, so the test has to catch it before it
        // goes away.
        QVERIFY(ShownMessages::waitFor(picker->view(), ChangeCityViewController::failureMessage(), ShownMessages::Phase::Showing, 5000));
        QVERIFY(picker->citydataSource().isEmpty());
        QVERIFY(picker->contactTableView()->indexTitles().isEmpty());
    }
};

PORTAL_TEST(WeatherModuleTest)
#include "WeatherModuleTest.moc"
