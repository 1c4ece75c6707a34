/*
 * Pushes a single weather page onto a stage whose portal answers from a reply shape that each test
 * can change. The route reads the shape whenever a request comes in, so a test sets it before
 * opening the page, or changes it and pulls to refresh to get a second, different reply. Checks
 * then read the records, the cells found by row number, and the bar and background that follow the
 * scrolling. The reply counter and the progress overlay together tell when a reply has been sent
 * and dealt with.
 */
#include "TestRegistry.h"
#include "Touch.h"
#include "WeatherStage.h"

#include "platform/ui/BlurredBackgroundView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ProgressPopUpView.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "weather/ANTableViewCell2.h"
#include "weather/ANTableViewCell3.h"
#include "weather/ANTableViewCell4.h"
#include "weather/ANTableViewCell5.h"
#include "weather/ANTableViewCell6.h"
#include "weather/ArticleViewController.h"
#include "weather/CustomView.h"
#include "weather/LifeView.h"
#include "widgets/TopView.h"

#include "RouteBehaviour.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace platform;

namespace {


// The parts of the reply that tests vary. The defaults make a full, successful reply, so a test
// names only what it changes.
struct WeatherPageReplyShape
{
    QString resultcode = QStringLiteral("200");
    QString weather = QStringLiteral("多云");
    QString temp = QStringLiteral("23");
    QString index = QStringLiteral("85");
    QString picture = QStringLiteral("d01.png");
    int livingIndices = 6;
    QString indexTitle = QStringLiteral("指数");
};

// Builds the portal's answer in the layout that the page reads. Values outside the shape are
// fixed, and the row checks rely on them.
QJsonObject weatherPageReplyOf(const WeatherPageReplyShape &shape)
{
    QJsonArray future;
    // Four days are sent, numbered from 0, and the forecast row's first tile shows day 1. The
    // number in the week text reveals which entry a tile took.
    for (int day = 0; day < 4; ++day)
        future.append(QJsonObject{{"temperature", "5℃~12℃"}, {"weather", "晴"}, {"week", QStringLiteral("星期%1").arg(day)}, {"daypicurl", "d00.png"}});
    QJsonArray indices;
    // Titles are numbered from 1 like the tiles, so entry 3 must turn up in tile 3.
    for (int index = 1; index <= shape.livingIndices; ++index)
        indices.append(QJsonObject{{"title", shape.indexTitle + QString::number(index)}, {"zs", "适宜"}, {"des", "建议"}});
    // CO is sent as a number while the other air values are text, which exercises both forms.
    const QJsonObject result{{"sk", QJsonObject{{"date", "2014年03月06日"}, {"time", "07:30"}, {"weather", shape.weather}, {"temp", shape.temp},
                                                {"wind", "东南风2级"}, {"pm25", "60"}, {"daypicurl", shape.picture}}},
                             {"future", future},
                             {"airindex", QJsonObject{{"index", shape.index}, {"PM2.5", "60"}, {"PM10", "70"}, {"NO2", "20"}, {"SO2", "9"},
                                                      {"CO", 0.8}, {"O3", "40"}}},
                             {"index", indices}};
    return {{"resultcode", shape.resultcode}, {"result", result}};
}

// Gives the cell of a row in section 0, or null when the row has no cell at the moment or one of
// another type. A row further down must be scrolled into view first.
template<typename Cell>
Cell *weatherRowCell(ArticleViewController *page, int row)
{
    return qobject_cast<Cell *>(page->weaterTableView()->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
}

} // namespace

// The weather page of one city: its request, its six rows, its scrolling and its pull.
class WeatherPageTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WeatherStage> m_stage;
    // Shared with the route: a change here takes effect with the next request and leaves earlier
    // replies alone.
    WeatherPageReplyShape m_shape;
    // Counts the requests answered since init.
    int m_replies = 0;

    // City, id and resource are set before the push, because showing the page starts its request.
    ArticleViewController *open(const QString &city = QStringLiteral("泰州"), const QString &cityId = QStringLiteral("101191201"))
    {
        auto *page = new ArticleViewController;
        page->setPageContent(city);
        page->setCityId(cityId);
        page->setResourceId(QStringLiteral("77"));
        return m_stage->push(page);
    }

    // The count is a total, not an increase: a test that opens the page and pulls once waits for
    // 2.
    bool waitForReplies(int count) const
    {
        return Touch::waitFor([&] { return m_replies >= count; });
    }

private slots:
    void init()
    {
        m_stage = std::make_unique<WeatherStage>();
        QVERIFY(m_stage->ready());
        m_shape = WeatherPageReplyShape();
        m_replies = 0;
        // The route has to be in place before a page is pushed. It captures this object and not a
        // copy of the shape, so later changes to the shape are seen.
        m_stage->harness.portal().addRoute(weatherPath, [this](const PostedRequest &) {
            // Counted before the reply goes out, so a test that has seen the count must still wait
            // for the overlay to go before it reads the rows.
            ++m_replies;
            return RouteReply::json(weatherPageReplyOf(m_shape));
        });
    }

    void cleanup() { m_stage.reset(); }

    // Follows one reply from the request into rows 1 to 4. Row 5, the living indices, has a test
    // of its own.
    void aPageAsksForItsCityAndFillsItsRows()
    {
        ArticleViewController *page = open();
        QCOMPARE(page->topView()->titleLabel()->text(), QStringLiteral("泰州"));
        QTRY_VERIFY(page->records().cellFirstEntity);
        const PostedRequest posted = m_stage->harness.portal().posted(weatherPath).last();
        QCOMPARE(posted.field(QStringLiteral("citycode")), QStringLiteral("101191201"));
        QCOMPARE(posted.field(QStringLiteral("cityname")), QStringLiteral("泰州"));
        QCOMPARE(posted.field(QStringLiteral("resourceid")), QStringLiteral("77"));
        QTRY_VERIFY(!page->progressHud()->isShowing());

        auto *conditions = weatherRowCell<ANTableViewCell2>(page, 1);
        QTRY_VERIFY(conditions);
        QCOMPARE(conditions->titleLable()->text(), QStringLiteral("泰州多云"));
        QCOMPARE(conditions->degreesLable()->text(), QStringLiteral("23°"));
        // The title and the time are put together from several fields: 2014年03月06日 becomes
        // 2014/03/06, and the time and a suffix follow.
        QCOMPARE(conditions->time()->text(), QStringLiteral("2014/03/06 07:30发布"));
        QCOMPARE(conditions->degreesLable()->font().family(), Font::systemFamily());
        QCOMPARE(conditions->degreesLable()->font().weight(), QFont::Thin);
        QCOMPARE(Font::pointSize(conditions->degreesLable()->font()), 100.0);

        auto *details = weatherRowCell<ANTableViewCell3>(page, 2);
        QVERIFY(details);
        QCOMPARE(details->titleLable()->text(), QStringLiteral("详细信息"));
        QCOMPARE(details->label6()->text(), QStringLiteral("23°"));
        QCOMPARE(details->label7()->text(), QStringLiteral("东南风2级"));
        QCOMPARE(details->label8()->text(), QStringLiteral("2014/03/06"));
        QCOMPARE(details->label9()->text(), QStringLiteral("60"));
        // Pictures are compared by their pixels, as the image view keeps no name to check.
        QCOMPARE(details->imageView1()->image().toImage(), Image::named(QStringLiteral("d01.png")).toImage());
        QCOMPARE(details->bottom()->frame(), QRectF(15, 10, 290, 180));

        // Rows 3 and 4 lie below the first screenful, so the table is scrolled before their cells
        // are asked for.
        page->weaterTableView()->setContentOffset(QPointF(0, 500));
        auto *forecast = weatherRowCell<ANTableViewCell4>(page, 3);
        QTRY_VERIFY(forecast);
        QCOMPARE(forecast->view1()->dateLabel()->text(), QStringLiteral("星期1"));
        QCOMPARE(forecast->view3()->dateLabel()->text(), QStringLiteral("星期3"));
        QVERIFY(!forecast->view1()->weatherImage()->image().isNull());
        QVERIFY(!forecast->view2()->lineImage()->isHidden());
        // The line separates neighbouring tiles, so the last one has none.
        QVERIFY(forecast->view3()->lineImage()->isHidden());

        auto *air = weatherRowCell<ANTableViewCell5>(page, 4);
        QTRY_VERIFY(air);
        QCOMPARE(air->titleLable()->text(), QStringLiteral("空气质量指数"));
        QCOMPARE(air->quality1()->text(), QStringLiteral("85"));
        // The number 0.8 is shown with two decimals, while a value sent as text, like the 40
        // below, stays as it is.
        QCOMPARE(air->numDetails(5)->text(), QStringLiteral("0.80"));
        QCOMPARE(air->numDetails(6)->text(), QStringLiteral("40"));
    }

    // Row 1's title is the name and the weather joined; a blank weather empties it.
    void conditionsTitle_data()
    {
        QTest::addColumn<QString>("weather");
        QTest::addColumn<QString>("temp");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("degrees");
        QTest::newRow("joined") << "小雨" << "28" << "北京小雨" << "28°";
        // Two spaces count as blank. The title is then empty as a whole, without the city name,
        // but the degrees are still shown.
        QTest::newRow("blank weather") << "  " << "28" << "" << "28°";
        // An empty temperature gives an empty label, not a lone degree sign, and leaves the title
        // alone.
        QTest::newRow("blank temperature") << "晴" << "" << "北京晴" << "";
    }

    void conditionsTitle()
    {
        QFETCH(QString, weather);
        QFETCH(QString, temp);
        QFETCH(QString, title);
        QFETCH(QString, degrees);
        m_shape.weather = weather;
        m_shape.temp = temp;
        ArticleViewController *page = open(QStringLiteral("北京"), QStringLiteral("101010100"));
        QTRY_VERIFY(page->records().cellFirstEntity);
        auto *conditions = weatherRowCell<ANTableViewCell2>(page, 1);
        QTRY_VERIFY(conditions);
        QCOMPARE(conditions->titleLable()->text(), title);
        QCOMPARE(conditions->degreesLable()->text(), degrees);
        // Row 2 repeats the temperature and must treat a blank one in the same way.
        QCOMPARE(weatherRowCell<ANTableViewCell3>(page, 2)->label6()->text(), degrees);
    }

    // A picture name no installed picture has, or none, shows the fallback picture in row 2.
    void detailPictureFallsBack()
    {
        // The name is well formed but has no picture behind it, so the lookup has to fail before
        // the fallback shows.
        m_shape.picture = QStringLiteral("d53.png");
        ArticleViewController *page = open();
        QTRY_VERIFY(page->records().cellSecondEntity);
        auto *details = weatherRowCell<ANTableViewCell3>(page, 2);
        QTRY_VERIFY(details);
        QTRY_COMPARE(details->imageView1()->image().toImage(), Image::named(QStringLiteral("img31.png")).toImage());
    }

    // Row 0 leaves more of the picture on taller screens, and a tap on it brings the details up.
    void firstRowFollowsTheScreen_data()
    {
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<double>("rowHeight");
        QTest::addColumn<double>("tapOffset");
        // The tap offset isn't simply the row height: at 480 the row is 330 high but a tap scrolls
        // to 320, while at 568 both are 400.
        QTest::newRow("480 points") << 480 << 330.0 << 320.0;
        QTest::newRow("568 points") << 568 << 400.0 << 400.0;
    }

    void firstRowFollowsTheScreen()
    {
        QFETCH(int, screenHeight);
        QFETCH(double, rowHeight);
        QFETCH(double, tapOffset);
        // The stage from init has the default size, so it is replaced by one of the row's height.
        // The old one is released before the new one is made.
        m_stage.reset();
        m_stage = std::make_unique<WeatherStage>(QSize(320, screenHeight));
        QVERIFY(m_stage->ready());
        // The new stage has its own portal, so the route is added again. It doesn't count replies,
        // as this test never waits for them.
        m_stage->harness.portal().addRoute(weatherPath, [this](const PostedRequest &) { return RouteReply::json(weatherPageReplyOf(m_shape)); });
        ArticleViewController *page = open();
        TableView *table = page->weaterTableView();
        QTRY_VERIFY(table->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
        QCOMPARE(table->rectForRowAtIndexPath(IndexPath::forRow(0, 0)).height(), rowHeight);
        // The last row keeps its height on both screens.
        QCOMPARE(table->rectForRowAtIndexPath(IndexPath::forRow(5, 0)).height(), 700.0);

        // The scroll is animated, so the offset is compared until it arrives.
        Touch::tap(table->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
        QTRY_COMPARE(table->contentOffset(), QPointF(0, tapOffset));
    }

    // The bar goes up with the content; pulled down, its title fades.
    void topBarFollowsTheTable()
    {
        ArticleViewController *page = open();
        TableView *table = page->weaterTableView();
        TopView *bar = page->topView();
        QTRY_VERIFY(page->records().cellFirstEntity);

        // The bar moves up by the offset: scrolled by 50, its top is at -50 and its height of 64
        // stays the same.
        table->setContentOffset(QPointF(0, 50));
        QCOMPARE(bar->frame(), QRectF(0, -50, 320, 64));
        table->setContentOffset(QPointF(0, -20));
        // A negative offset leaves the bar at the top; only the title reacts, down to 0.4 at 20
        // points of pull.
        QCOMPARE(bar->frame(), QRectF(0, 0, 320, 64));
        QVERIFY(qAbs(bar->titleLabel()->alpha() - 0.4) < 1e-9);
        // The opacity stays when the table comes back.
        table->setContentOffset(QPointF(0, 0));
        QVERIFY(qAbs(bar->titleLabel()->alpha() - 0.4) < 1e-9);
        // The blurred copy shows as the rows come up.
        QCOMPARE(page->backgroundView()->blurAlpha(), 0.0);
        // At 142, a quarter of the 568-point screen, the blurred copy is at half strength.
        table->setContentOffset(QPointF(0, 142));
        QVERIFY(qAbs(page->backgroundView()->blurAlpha() - 0.5) < 1e-9);
        QCOMPARE(page->backgroundView()->parentWidget(), static_cast<QWidget *>(table));
        // The background is a child of the table but still fills its visible area after the
        // scroll, so it doesn't travel with the rows.
        QCOMPARE(page->backgroundView()->geometry(), table->rect());
    }

    // Up to six entries fill as many tiles, each with its position's icon; none or more than
    // six fill none, and untouched tiles keep what they showed.
    void livingIndexTiles_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<QStringList>("titles");
        // With no entries, or with seven, all six titles of the first reply remain.
        QTest::newRow("none") << 0 << QStringList{"一1", "一2", "一3", "一4", "一5", "一6"};
        // Three entries replace tiles 1 to 3; tiles 4 to 6 keep the first reply's titles.
        QTest::newRow("three") << 3 << QStringList{"二1", "二2", "二3", "一4", "一5", "一6"};
        QTest::newRow("six") << 6 << QStringList{"二1", "二2", "二3", "二4", "二5", "二6"};
        QTest::newRow("seven") << 7 << QStringList{"一1", "一2", "一3", "一4", "一5", "一6"};
    }

    void livingIndexTiles()
    {
        QFETCH(int, entries);
        QFETCH(QStringList, titles);
        // The first reply marks all six tiles with one character and the second uses another, so
        // each title tells which reply it came from.
        m_shape.indexTitle = QStringLiteral("一");
        ArticleViewController *page = open();
        page->weaterTableView()->setContentOffset(QPointF(0, 900));
        ANTableViewCell6 *living = nullptr;
        // The last tile is the one to wait for: once it has a title, the first reply has filled
        // the whole row.
        QVERIFY(Touch::waitFor([&] { return (living = weatherRowCell<ANTableViewCell6>(page, 5)) && !living->lifeView(6)->titleLable()->text().isEmpty(); }));
        // Icons belong to positions and don't follow the tile number: tile 6 has index4.png and
        // tile 2 has index1.png.
        QCOMPARE(living->lifeView(6)->Image()->image().toImage(), Image::named(QStringLiteral("index4.png")).toImage());
        QCOMPARE(living->lifeView(2)->Image()->image().toImage(), Image::named(QStringLiteral("index1.png")).toImage());

        m_shape.indexTitle = QStringLiteral("二");
        m_shape.livingIndices = entries;
        page->pullToRefresh();
        // The first reply came from opening the page, the second from the pull.
        QVERIFY(waitForReplies(2));
        QTRY_VERIFY(!page->progressHud()->isShowing());
        // The record keeps every entry, seven included; the limit of six applies only when the
        // tiles are filled.
        QCOMPARE(page->records().indexEnEntity->indexArray.size(), entries);
        // The cell is fetched again because the reload may have put another one in its place.
        living = weatherRowCell<ANTableViewCell6>(page, 5);
        QVERIFY(living);
        QStringList shown;
        for (int tile = 1; tile <= 6; ++tile)
            shown.append(living->lifeView(tile)->titleLable()->text());
        QCOMPARE(shown, titles);
    }

    // A reply whose result code is not 200 keeps what the rows showed, but the table reloads
    // and the overlay goes.
    void anotherResultKeepsTheRows()
    {
        ArticleViewController *page = open();
        QTRY_VERIFY(page->records().cellFirstEntity);
        // The weather is changed along with the code, so that a reply taken in by mistake would
        // show up in the record and in the title.
        m_shape.resultcode = QStringLiteral("201");
        m_shape.weather = QStringLiteral("暴雨");
        page->pullToRefresh();
        // The refresh control is already at rest when the pull returns; from then on the overlay
        // alone shows that a request is running.
        QVERIFY(!page->refreshControl()->isRefreshing());
        QVERIFY(waitForReplies(2));
        QTRY_VERIFY(!page->progressHud()->isShowing());
        QCOMPARE(page->records().cellFirstEntity->CellFirstWeather, QStringLiteral("多云"));
        QVERIFY(ArticleViewController::backgroundPictures.contains(page->backgroundImageName()));
        QCOMPARE(weatherRowCell<ANTableViewCell2>(page, 1)->titleLable()->text(), QStringLiteral("泰州多云"));
    }

    // A failed request only takes the overlay away.
    void aFailedRequestHidesTheOverlay()
    {
        // The behaviour is set before the page opens, as its first request is the one that has to
        // fail.
        m_stage->harness.portal().setBehaviour(weatherPath, RouteBehaviour::fromName(QStringLiteral("drop")));
        ArticleViewController *page = open();
        // The overlay is up as soon as the push returns, before there is any outcome.
        QVERIFY(page->progressHud()->isShowing());
        QTRY_VERIFY(!page->progressHud()->isShowing());
        QVERIFY(!page->records().cellFirstEntity);
        auto *details = weatherRowCell<ANTableViewCell3>(page, 2);
        // The rows exist even without data: their texts are empty and the picture is the fallback.
        QTRY_VERIFY(details);
        QCOMPARE(details->label6()->text(), QString());
        QCOMPARE(details->imageView1()->image().toImage(), Image::named(QStringLiteral("img31.png")).toImage());
    }

    void buttonsGoToTheDelegate()
    {
        ArticleViewController *page = open();
        int management = 0;
        int home = 0;
        // Without a delegate the buttons do nothing.
        Touch::tap(page->topView()->extraButton());
        Touch::tap(page->topView()->leftButton());
        // The first callback belongs to the extra button and the second to the left button. The
        // counts also show that the taps made before the delegate was set aren't delivered later.
        page->setDelegate({[&] { ++management; }, [&] { ++home; }});
        Touch::tap(page->topView()->extraButton());
        QCOMPARE(management, 1);
        Touch::tap(page->topView()->leftButton());
        QCOMPARE(home, 1);
    }
};

PORTAL_TEST(WeatherPageTest)
#include "WeatherPageTest.moc"
