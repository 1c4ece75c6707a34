/*
 * Puts column screens on a stage of a chosen phone size and asserts that the stage's layout check
 * finds nothing wrong in their tables, then measures the banner's page dots separately. A test
 * makes a screen, hands it to open(), waits until its rows are there and then runs its checks,
 * because an empty table would have nothing to check. The stage is shared through m_stage, so
 * open() has to succeed before a picture, a finding or a window coordinate is asked for. Each data
 * row gets a stage of its own.
 */
#include "SizedStage.h"
#include "TestRegistry.h"

#include "columns/BaseBannerViewController.h"
#include "columns/BaseInfoTableViewController.h"
#include "columns/BaseMultiColumnViewController.h"
#include "columns/BaseScrollDemoViewController.h"
#include "columns/BaseTableDemoViewController.h"
#include "scaffold/OpenerMarkers.h"
#include "columns/ScreenMakers.h"

#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

#include <QTest>


using namespace platform;

namespace {

// Both _data functions name these two sizes themselves, so a further size has to be added in both
// places.
const QSize smallPhone(320, 568);
const QSize largePhone(375, 667);

// Gives "320×568" for smallPhone. The text goes into the data row names, which keeps the rows of
// one screen apart by size.
QString sizeName(const QSize &size)
{
    return QStringLiteral("%1×%2").arg(size.width()).arg(size.height());
}

// The article list the screen shows once its rows and its banner's rows came in; none when
// they did not come.
BaseInfoTableViewController *filledList(ViewController *screen)
{
    BaseInfoTableViewController *list = nullptr;
    // The list is looked up again on each poll, since the screen may create it some time after the
    // push. The limit is 10000 ms.
    Touch::waitFor([&] {
        list = screen->findChild<BaseInfoTableViewController *>();
        // Data alone is not enough: the table must also have laid out cells, or a check of what is
        // drawn would run too early.
        if (!list || list->tableDataList().isEmpty() || list->tableView()->visibleCells().isEmpty())
            return false;
        // A banner is optional. A list without one is ready at once here, while a list with one
        // also waits for the banner's own rows.
        const auto *banner = list->findChild<BaseBannerViewController *>();
        return !banner || !banner->tableDataList().isEmpty();
    }, 10000);
    return list;
}

} // namespace

// The channel and column screens as a new user opens them on the two common phone sizes, with
// the sample portal's columns: texts whole and apart, from the top of each list to its end.
class ColumnLayoutTest : public QObject
{
    Q_OBJECT

private:
    // Filled by open() and emptied by cleanup(), so it is null between data rows.
    std::unique_ptr<SizedStage> m_stage;

    // Returns the screen it was given, or null if the stage is not ready or refuses the push;
    // callers need one QVERIFY for both cases. The caller has already made the screen by the time
    // the new stage is built.
    ViewController *open(const QSize &size, ViewController *screen)
    {
        m_stage = std::make_unique<SizedStage>(size);
        if (!m_stage->ready() || !m_stage->push(screen))
            return nullptr;
        return screen;
    }

    // Used by both tests, so the dots are measured on the same column whose texts are checked in
    // listsShowWhole().
    ViewController *picturesColumn()
    {
        return m_makers.make(BaseTableDemoViewControllerArgs{.tStyle = QStringLiteral("2"),
                                                             .isFrom = OpenerMarkers::sideMenu,
                                                             .titleName = QStringLiteral("图片新闻"),
                                                             .commontype = QStringLiteral("2"),
                                                             .bannerid = QStringLiteral("2201"),
                                                             .resourceId = QStringLiteral("22")},
                             {});
    }

    // What the check finds on every row of the table, its picture kept.
    QStringList findingsDownTheTable(TableView *table, const QString &screen)
    {
        // The picture is taken before the findings are collected, so it is there to look at when
        // they make the test fail.
        m_stage->shoot(QStringLiteral("column-lists"), screen);
        return m_stage->findings(screen, table);
    }

private slots:
    // Qt Test calls this after each data row, also when a QVERIFY has left the test early, so no
    // stage carries over into the next row.
    void cleanup() { m_stage.reset(); }

    void listsShowWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("screen");

        // Two sizes times three screens give six rows, named like "首页 320×568".
        for (const QSize &size : {smallPhone, largePhone}) {
            for (const char *screen : {"首页", "图片新闻", "政务公开"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QString::fromUtf8(screen), sizeName(size)))) << size << QString::fromUtf8(screen);
        }
    }

    // The screen's name selects the branch. A name other than the first two falls through to the
    // last branch, so a new name in the data needs a branch of its own here.
    void listsShowWhole()
    {
        QFETCH(QSize, size);
        QFETCH(QString, screen);
        if (screen == QStringLiteral("首页")) {
            ViewController *channel = open(size, m_makers.make(BaseScrollDemoViewControllerArgs{.isFrom = OpenerMarkers::sideMenu,
                                                                                                 .channelid = QStringLiteral("1"),
                                                                                                 .titleName = QStringLiteral("山河要闻")},
                                                                {}));
            QVERIFY(channel);
            BaseInfoTableViewController *list = filledList(channel);
            QVERIFY(list);
            VERIFY_NOTHING_FOUND(findingsDownTheTable(list->tableView(), screen));
        } else if (screen == QStringLiteral("图片新闻")) {
            ViewController *column = open(size, picturesColumn());
            QVERIFY(column);
            BaseInfoTableViewController *list = filledList(column);
            QVERIFY(list);
            VERIFY_NOTHING_FOUND(findingsDownTheTable(list->tableView(), screen));
        } else {
            // The cast gives null for a failed open() as well as for a screen of another type, so
            // the QVERIFY below covers both.
            auto *group = qobject_cast<BaseMultiColumnViewController *>(
                open(size, m_makers.make(BaseMultiColumnViewControllerArgs{.resourceId = QStringLiteral("21"),
                                                                           .resourceName = screen,
                                                                           .isFrom = OpenerMarkers::sideMenu},
                                         {})));
            QVERIFY(group);
            // This screen hands out its own data and table, so the wait is on those and does not
            // go through filledList().
            QTRY_VERIFY(!group->multiColumnData().isEmpty() && !group->multiTableView()->visibleCells().isEmpty());
            VERIFY_NOTHING_FOUND(findingsDownTheTable(group->multiTableView(), screen));
        }
    }

    // Every dot of the banner's pages shows, inside its control and inside the window.
    void bannerDotsShowWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow(qPrintable(sizeName(smallPhone))) << smallPhone;
        QTest::newRow(qPrintable(sizeName(largePhone))) << largePhone;
    }

    void bannerDotsShowWhole()
    {
        QFETCH(QSize, size);
        ViewController *column = open(size, picturesColumn());
        QVERIFY(column);
        QVERIFY(filledList(column));
        auto *banner = column->findChild<BaseBannerViewController *>();
        QVERIFY(banner);
        PageControl *dots = banner->pageControl();
        const int pages = dots->numberOfPages();
        // At least five pages are required, because a shorter row of dots could fit where a longer
        // one would not.
        QVERIFY(pages > 4);
        QVERIFY(dots->isVisible());

        // There is one gap fewer than there are dots: five pages take 5 × dotSize + 4 ×
        // dotSpacing.
        const double width = pages * PageControl::dotSize + (pages - 1) * PageControl::dotSpacing;
        // Works out the row of dots as centred in the control both ways. If the row is wider than
        // the control, the left edge turns negative and the containment check below fails: a row
        // of 70 in a control of 60 would start at -5.
        const QRectF drawn((dots->width() - width) / 2, (dots->height() - PageControl::dotSize) / 2, width, PageControl::dotSize);
        QVERIFY(QRectF(dots->rect()).contains(drawn));
        // Moves the rectangle into window coordinates, where it can be compared with the window
        // and the title. The next check takes 2 off the window's right edge, so at a width of 320
        // the dots must end by 318.
        const QRectF inWindow = drawn.translated(dots->mapTo(m_stage->window.get(), QPoint(0, 0)));
        // Inside the window and clear of its edge, as four pages' dots are.
        QVERIFY2(QRectF(m_stage->window->rect()).adjusted(0, 0, -2, 0).contains(inWindow),
                 qPrintable(QStringLiteral("dots at %1…%2").arg(inWindow.left()).arg(inWindow.right())));
        // Beside the title's text, not over it.
        const QRectF title = banner->titleLable()->inkRect().translated(banner->titleLable()->mapTo(m_stage->window.get(), QPoint(0, 0)));
        // One unit of overlap is tolerated: with the title's ink ending at 200, dots starting at
        // 199 still pass.
        QVERIFY(inWindow.left() >= title.right() - 1);
    }

private:
    // Lives as long as the test object and so outlasts the stages, which cleanup() drops row by
    // row.
    ScreenMakers m_makers;
};

// The .moc include below is needed because a class with Q_OBJECT is defined in this .cpp file.
PORTAL_TEST(ColumnLayoutTest)
#include "ColumnLayoutTest.moc"
