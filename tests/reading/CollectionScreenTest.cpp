/*
 * Drives the favourites screen on a stage that is built afresh for each test row. Favourites get
 * in only through FavouriteToggle, either before open() makes the screen or before a pull makes it
 * read again. The checks then look at the table view, at the screen's own row methods called
 * directly, or at the navigation stack, where the stage's root controller counts as one and the
 * favourites screen as the second. init() has to fill m_makers before open() hands it to a screen.
 */
#include "PhoneSizes.h"
#include "PictureStage.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "columns/ScreenMakers.h"
#include "columns/ListCell.h"
#include "reading/BaseAnotherArticleViewController.h"
#include "reading/CollectionViewController.h"
#include "reading/FavouriteToggle.h"
#include "reading/kuTuViewController.h"
#include "shell/ReadingScreens.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <QTest>

using namespace platform;

namespace {

// Without a picture strInfoPic stays unset. Equal arguments give an equal record, so a test can
// take a favourite out again by building it a second time.
TitleEntity favourite(const QString &id, const QString &infoType, const QString &listType, bool picture)
{
    TitleEntity record;
    record.strInfoId = id;
    record.strInfoTitle = QStringLiteral("收藏的条目 ") + id;
    record.strInfoResourceId = QStringLiteral("101");
    record.strInfoTime = QStringLiteral("1796977260000");
    record.infoType = infoType;
    record.listType = listType;
    if (picture)
        record.strInfoPic = QStringLiteral("/pictures/source/city.jpg");
    return record;
}

} // namespace

// The favourites screen over the real COLLECTION table: its empty state, its rows in the
// picture styles, and what a tapped favourite opens.
class CollectionScreenTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PictureStage> m_stage;

    // Pushes without animation and asks for the view at once, so that callers can check the table
    // straight after the call. They use the returned pointer but don't delete it.
    CollectionViewController *open()
    {
        auto *screen = new CollectionViewController(m_makers);
        m_stage->root->pushViewController(screen, false);
        screen->view();
        return screen;
    }

private slots:
    // A failed check here makes Qt Test skip the test function, so no test runs on a stage that
    // isn't ready.
    void init()
    {
        m_stage = std::make_unique<PictureStage>();
        QVERIFY(m_stage->ready());
        ReadingScreens::handTo(m_makers);
    }

    void cleanup() { m_stage.reset(); }

    void theEmptyStateGoesOnceAFavouriteIsRead()
    {
        CollectionViewController *screen = open();
        QCOMPARE(screen->navigationBar()->titleLabel()->text(), QStringLiteral("我的收藏"));
        // The table begins below the top 64 points and ends at 64 + 504 = 568.
        QCOMPARE(screen->tableView()->frame(), QRectF(0, 64, 320, 504));
        QVERIFY(screen->noFavoritesPic());
        QCOMPARE(screen->noFavoritesPic()->parentWidget(), screen->view());
        QCOMPARE(screen->noFavoritesPic()->frame(), screen->tableView()->frame());
        QVERIFY(ViewQuery::byText(screen->noFavoritesPic(), CollectionViewController::emptyText));
        QCOMPARE(screen->tableView()->numberOfRowsInSection(0), 0);
        QCOMPARE(screen->url(), m_stage->harness.portalUrl() + QStringLiteral("/app/interfaces/infocontent.do"));

        QVERIFY(FavouriteToggle::toggle(favourite(QStringLiteral("501"), QStringLiteral("1"), QStringLiteral("2"), false)));
        // Plays the user's pull in two steps, the spinner first and then its handler. The check
        // follows without waiting, so the handler must have ended the refresh by the time it
        // returns.
        screen->refreshControl()->beginRefreshing();
        screen->pullToRefresh();
        QVERIFY(!screen->refreshControl()->isRefreshing());
        // The empty state counts as gone whether its view was dropped or only taken off its
        // parent.
        QVERIFY(!screen->noFavoritesPic() || !screen->noFavoritesPic()->parentWidget());
        QCOMPARE(screen->tableView()->numberOfRowsInSection(0), 1);

        // The last favourite taken out brings the empty state back on the next pull.
        QVERIFY(!FavouriteToggle::toggle(favourite(QStringLiteral("501"), QStringLiteral("1"), QStringLiteral("2"), false)));
        screen->pullToRefresh();
        QCOMPARE(screen->tableView()->numberOfRowsInSection(0), 0);
        QVERIFY(screen->noFavoritesPic() && screen->noFavoritesPic()->parentWidget() == screen->view());
    }

    void theBackButtonPops()
    {
        CollectionViewController *screen = open();
        // The tap waits until the push has brought the screen, and with it the back button, into
        // view.
        QTRY_VERIFY(screen->isOnScreen());
        Touch::tap(screen->navigationBar()->leftButton());
        QTRY_COMPARE(m_stage->root->viewControllers().size(), 1);
    }

    void everyFavouriteIsListedAtOnce()
    {
        for (int n = 0; n < 25; ++n)
            QVERIFY(FavouriteToggle::toggle(favourite(QString::number(600 + n), QStringLiteral("1"), QStringLiteral("2"), false)));
        CollectionViewController *screen = open();
        QCOMPARE(screen->collectionData().size(), 25);
        // Stricter than the check after a pull: with favourites there from the start, the empty
        // state is not made at all.
        QVERIFY(!screen->noFavoritesPic());
    }

    // Each row pairs a list style and the presence of a picture with the height and the cell they
    // must give. The two are expected separately because equal cells can have different heights.
    void rowsTakeThePictureStyles_data()
    {
        QTest::addColumn<QString>("listType");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<double>("height");
        QTest::addColumn<QString>("cell");

        QTest::newRow("no style, no picture") << "" << false << 75.0 << "kTitleTimeSourceCell_2";
        // The thumbnail, 66 high, needs the picture cell's 90.
        QTest::newRow("no style, picture") << "" << true << 90.0 << "kOnePicRightCell_5";
        // This style shows the title alone, even for a favourite that has a picture.
        QTest::newRow("1") << "1" << true << 75.0 << "kOnlyTitleCell_1";
        QTest::newRow("3") << "3" << false << 90.0 << "kHaveDetailCell_3";
        QTest::newRow("6, picture") << "6" << true << 155.0 << "kThreePicTextCell_6";
        QTest::newRow("7, picture") << "7" << true << 210.0 << "kOnePicLargerCell_7";
        // Without its picture style 7 falls back to the title cell but is 90 high, where the same
        // cell without a style is 75.
        QTest::newRow("7, no picture") << "7" << false << 90.0 << "kTitleTimeSourceCell_2";
        QTest::newRow("9, picture") << "9" << true << 160.0 << "kOnlyPicLeftTwoCell_9";
        QTest::newRow("12, picture") << "12" << true << 90.0 << "kOnePicRightCell_5";
    }

    void rowsTakeThePictureStyles()
    {
        QFETCH(QString, listType);
        QFETCH(bool, picture);
        QFETCH(double, height);
        QFETCH(QString, cell);
        QVERIFY(FavouriteToggle::toggle(favourite(QStringLiteral("701"), QStringLiteral("1"), listType, picture)));
        CollectionViewController *screen = open();
        QCOMPARE(screen->collectionData().size(), 1);
        const IndexPath first = IndexPath::forRow(0, 0);
        // Asks the screen directly, so the values don't depend on what the table has laid out so
        // far.
        QCOMPARE(screen->heightForRowAtIndexPath(screen->tableView(), first), height);
        QCOMPARE(screen->cellForRowAtIndexPath(screen->tableView(), first)->reuseIdentifier(), cell);
    }

    // A title that wraps to three lines makes its row as tall as it needs: the title keeps clear
    // of the time under it and the thumbnail shows whole on its card, at both phone sizes.
    void longTitlesShowWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("listType");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("title");

        const QString beside = QStringLiteral("视频：“4·22地球日”主题宣传片（第4集）");
        const QString across = QStringLiteral("关于进一步加强国土空间规划编制和实施管理工作的通知，各地要结合实际认真贯彻落实并及时报告执行中的问题和建议");
        const QList<std::tuple<const char *, QString, bool, QString>> rows{
            {"picture left", "4", true, beside},
            {"picture right", "5", true, beside},
            {"no style, picture", "", true, beside},
            {"title, time and source", "2", false, across},
            {"no style, no picture", "", false, across},
        };
        // Crosses the five cases with each size. The size is the last word of the row's name,
        // which the screenshot name below relies on.
        for (const QSize &size : PhoneSizes::all) {
            for (const auto &[name, listType, picture, title] : rows)
                QTest::addRow("%s %dx%d", name, size.width(), size.height()) << size << listType << picture << title;
        }
    }

    void longTitlesShowWhole()
    {
        QFETCH(QSize, size);
        QFETCH(QString, listType);
        QFETCH(bool, picture);
        QFETCH(QString, title);
        // init() has already built a stage of the default size. Dropping it first matters, since a
        // plain assignment would build the new stage while the old one still existed. m_makers
        // stays filled from init().
        m_stage.reset();
        m_stage = std::make_unique<PictureStage>(size);
        QVERIFY(m_stage->ready());
        TitleEntity record = favourite(QStringLiteral("107004"), QStringLiteral("3"), listType, picture);
        record.strInfoTitle = title;
        if (picture)
            record.strInfoPic = m_stage->picture(QStringLiteral("geology.jpg"));
        QVERIFY(FavouriteToggle::toggle(record));
        CollectionViewController *screen = open();
        QVERIFY(Touch::waitFor([screen] { return screen->tableView()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)); }));
        QVERIFY(Touch::waitUntilStill(m_stage->window.get()));
        // Fetched again after the wait, so the checks get the cell on show once the layout has
        // settled.
        TableViewCell *cell = screen->tableView()->cellForRowAtIndexPath(IndexPath::forRow(0, 0));
        // The title has to wrap for this test to prove anything; a single line would pass the
        // layout checks in a row of ordinary height.
        QVERIFY(cell->findChild<Label *>()->visibleLines().size() >= 2);
        // Cuts the size off the row's name and makes the rest fit a file name: "no style, picture"
        // followed by a size becomes "no-style-picture".
        m_stage->shoot(QStringLiteral("favourite-rows"), QString::fromLatin1(QTest::currentDataTag()).section(' ', 0, -2).remove(',').replace(' ', '-'));
        VERIFY_NOTHING_FOUND(LayoutCheck::rowFindings(cell));
        VERIFY_NOTHING_FOUND(m_stage->findings(QStringLiteral("我的收藏")));
    }

    void aTappedFavouriteOpensByItsType_data()
    {
        QTest::addColumn<QString>("infoType");
        QTest::addColumn<QString>("opens");

        QTest::newRow("1") << "1" << "BaseAnotherArticleViewController";
        QTest::newRow("3") << "3" << "BaseAnotherArticleViewController";
        QTest::newRow("4") << "4" << "kuTuViewController";
        // These types open nothing, which the empty second column stands for.
        for (const char *type : {"5", "6", "7", "8", "9"})
            QTest::newRow(type) << type << "";
    }

    void aTappedFavouriteOpensByItsType()
    {
        QFETCH(QString, infoType);
        QFETCH(QString, opens);
        QVERIFY(FavouriteToggle::toggle(favourite(QStringLiteral("101001"), infoType, QStringLiteral("2"), false)));
        CollectionViewController *screen = open();
        screen->didSelectRowAtIndexPath(screen->tableView(), IndexPath::forRow(0, 0));
        if (opens.isEmpty()) {
            // There is no event to wait for when nothing should happen, so a late push gets 100 ms
            // to show itself. The two controllers are the root's first one and this screen.
            QTest::qWait(100);
            QCOMPARE(m_stage->root->viewControllers().size(), 2);
            return;
        }
        QTRY_COMPARE(m_stage->root->viewControllers().size(), 3);
        // The meta-object names the exact class, so a subclass of the expected screen would not
        // pass.
        QCOMPARE(QString::fromLatin1(m_stage->root->topViewController()->metaObject()->className()), opens);
    }

private:
    // Filled by init() and passed by open() to each screen it makes.
    ScreenMakers m_makers;
};

PORTAL_TEST(CollectionScreenTest)
#include "CollectionScreenTest.moc"
