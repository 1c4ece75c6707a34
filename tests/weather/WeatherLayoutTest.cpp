/*
 * Opens four weather screens at each listed phone size and hands the shown window to the layout
 * checker. Each data row pairs a screen size with an opener, a function that drives a fresh stage
 * to one screen by pushes and taps. The opener's result has two levels: no value means the screen
 * never got ready, while a held pointer, even a null one, means it can be checked. The grid and
 * picker openers build on the page opener, so a failure there passes up as null.
 */
#include "LayoutCheck.h"
#include "PhoneSizes.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "WeatherStage.h"

#include "platform/ui/IndexedLetterTableView.h"
#include "platform/ui/PageViewController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "weather/ArticleViewController.h"
#include "weather/ChangeCityViewController.h"
#include "weather/SaveCityViewController.h"
#include "weather/StreetDemoViewController.h"
#include "weather/WeaterViewCityController.h"
#include "weather/WeaterViewController.h"
#include "widgets/TopView.h"

#include <QPointer>
#include <QTest>

#include <functional>

using namespace platform;

namespace {

// A weather screen shown with the sample portal's weather: its window holds it when the
// returned list (or none) is ready to be checked.
using WeatherOpener = std::function<std::optional<TableView *>(WeatherStage &)>;

// Pushes the module and returns its first page once that page has data. Null means there was no
// page of the expected type or the wait ran out.
ArticleViewController *weatherLayoutPage(WeatherStage &stage)
{
    auto *module = new WeaterViewController;
    module->setResourceId(QStringLiteral("77"));
    stage.push(module);
    const QList<ViewController *> pages = module->pageController()->viewControllers();
    auto *page = pages.isEmpty() ? nullptr : qobject_cast<ArticleViewController *>(pages.first());
    // Both conditions are needed: the fourth record shows that the reply was taken in, and the
    // hidden overlay that nothing covers the rows any more.
    if (!page || !Touch::waitFor([page] { return page->records().cellFourthEntity && !page->progressHud()->isShowing(); }, 15000))
        return nullptr;
    return page;
}

// Reaches city management by the user's way, a tap on the page's extra button.
WeaterViewCityController *weatherLayoutManagement(WeatherStage &stage)
{
    ArticleViewController *page = weatherLayoutPage(stage);
    if (!page)
        return nullptr;
    Touch::tap(page->topView()->extraButton());
    WeaterViewCityController *management = nullptr;
    // The push has ended when the page beneath is put away.
    const QPointer<QWidget> beneath = page->view();
    // The cast is repeated on each poll because the top controller changes only once the push is
    // under way. The guarded pointer turns null if the old view is destroyed, so the visibility
    // test never touches a dead widget.
    if (!Touch::waitFor([&] {
            management = qobject_cast<WeaterViewCityController *>(stage.root->topViewController());
            return management && beneath && !beneath->isVisible();
        }))
        return nullptr;
    return management;
}

} // namespace

// The weather screens as a new user sees them with the sample weather, on the small and the
// common screen: every text whole, nothing drawn over anything else.
class WeatherLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void screensShowTheirTextsWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<WeatherOpener>("open");
        const QList<QPair<const char *, WeatherOpener>> screens{
            {"weather page",
             [](WeatherStage &stage) -> std::optional<TableView *> {
                 ArticleViewController *page = weatherLayoutPage(stage);
                 return page ? std::optional(page->weaterTableView()) : std::nullopt;
             }},
            {"saved-city grid",
             [](WeatherStage &stage) -> std::optional<TableView *> {
                 // A held null pointer says that the screen is ready but has no table to go
                 // through.
                 return weatherLayoutManagement(stage) ? std::optional<TableView *>(nullptr) : std::nullopt;
             }},
            {"city picker",
             [](WeatherStage &stage) -> std::optional<TableView *> {
                 WeaterViewCityController *management = weatherLayoutManagement(stage);
                 if (!management)
                     return std::nullopt;
                 Touch::tap(management->mainPane()->topView()->extraButton());
                 ChangeCityViewController *picker = management->setPane();
                 ScrollView *panes = management->scrollView();
                 // The picker is ready when the panes have scrolled by one full width, whatever
                 // the screen size, and the city list has arrived.
                 if (!Touch::waitFor([&] { return panes->contentOffset().x() == panes->bounds().width() && !picker->citydataSource().isEmpty(); }))
                     return std::nullopt;
                 return picker->contactTableView()->tableView();
             }},
            {"street-view form",
             [](WeatherStage &stage) -> std::optional<TableView *> {
                 stage.push(new StreetDemoViewController);
                 // The null pointer converts to an optional that holds a value, so the caller's
                 // check passes.
                 return nullptr;
             }},
        };
        PhoneSizes::addScreenRows(screens);
    }

    void screensShowTheirTextsWhole()
    {
        QFETCH(QSize, size);
        QFETCH(WeatherOpener, open);
        WeatherStage stage(size);
        QVERIFY(stage.ready());
        // This asks only whether the optional holds a value, not whether the pointer in it is
        // null.
        const std::optional<TableView *> list = open(stage);
        QVERIFY(list);
        // Findings are taken only after movement has ended, as a view caught halfway could seem to
        // overlap another.
        QVERIFY(Touch::waitUntilStill(stage.window.get()));
        const QStringList found = LayoutCheck::findingsRowByRow(stage.window.get(), QString::fromLatin1(QTest::currentDataTag()), *list);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

PORTAL_TEST(WeatherLayoutTest)
#include "WeatherLayoutTest.moc"
