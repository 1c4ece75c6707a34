/*
 * Drives the solicitation, questionnaire and opinion screens on a SideMenuStage against the sample
 * portal, through first page, loading more, failure, refresh, taps and going back. Cached rows are
 * planted through the DAOs before a screen is pushed; the two cached lists show them at once, and
 * the loader's pageReady or failed signal, caught by spies made before the push, tells when the
 * reply has been dealt with. SurveyListUnderTest gives the three screens one face, so the same
 * steps can run on each. Two further tests measure title cells and opinion rows.
 */
#include "DatabaseTest.h"
#include "SideMenuStage.h"
#include "TestRegistry.h"

#include "RouteBehaviour.h"

#include "reports/BigImageCell.h"
#include "reports/CommentListCell.h"
#include "reports/CommentListViewController.h"
#include "reports/OnlinListCell.h"
#include "reports/OnlineArticleViewController.h"
#include "reports/OnlineDao.h"
#include "reports/OnlineTableViewController.h"
#include "reports/OnlineWebViewController.h"
#include "reports/SurveyDao.h"
#include "reports/SurveyPageViewController.h"
#include "platform/core/Device.h"
#include "reports/SurveyViewCell.h"
#include "reports/SurveyViewController.h"

#include "util/BaseDAO.h"

#include "platform/core/Screen.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Requests of all three lists go to this one path, so a behaviour set for it applies to each of
// them, and their posted requests are found under it.
const QString surveyListsWeatherPath = QStringLiteral("/app/interfaces/weather.do");

// An absent id becomes an empty string and keeps its place, so the result is as long as the list
// it came from.
QStringList surveyListsIds(const QList<SurveyListEntity> &rows)
{
    QStringList ids;
    for (const SurveyListEntity &row : rows)
        ids.append(row.solicitationID.value_or(QString()));
    return ids;
}

QStringList surveyListsIds(const QList<OnlineListEntity> &rows)
{
    QStringList ids;
    for (const OnlineListEntity &row : rows)
        ids.append(row.surveyID.value_or(QString()));
    return ids;
}

// Rows "n0".."n<count-1>" whose order rises and whose time falls with n.
void surveyListsStore(const QString &table, int count)
{
    // With 25 rows, n0 has order 1 and time 1000, n24 has order 25 and time 976. By order a page
    // starts at n24, by time at n0, so the ids shown tell which ordering was used.
    for (int n = 0; n < count; ++n) {
        const QString id = QStringLiteral("n%1").arg(n);
        const QString order = QString::number(n + 1);
        const QString time = QString::number(1000 - n);
        // The values go in by position, and the two DAOs differ: order, pinning and time come last
        // for SURVEY and first for ONLINE.
        if (table == QLatin1String("SURVEY"))
            QVERIFY(SurveyDao().doInsert({id, id, QStringLiteral("开始"), QStringLiteral("结束"), QStringLiteral("1"), order, QStringLiteral("0"), time}));
        else
            QVERIFY(OnlineDao().doInsert({order, QStringLiteral("0"), time, id, id, QStringLiteral("开始"), QStringLiteral("结束"), QStringLiteral("1")}));
    }
}

// Counts up or down and leaves "to" out: (24, 4) gives n24 down to n5, 20 ids, and equal bounds
// give none.
QStringList surveyListsRange(int from, int to)
{
    QStringList ids;
    for (int n = from; n != to; n += from < to ? 1 : -1)
        ids.append(QStringLiteral("n%1").arg(n));
    return ids;
}

// One of the three paged lists, seen the same way.
struct SurveyListUnderTest
{
    // The members hold or capture the bare screen pointer and do not own it, so they may be used
    // only while the screen lives.
    platform::ViewController *screen = nullptr;
    PagedListLoader *loader = nullptr;
    std::function<bool()> gettingMore;
    std::function<int()> count;
    std::function<QString()> maxId;
    std::function<platform::RefreshControl *()> refreshControl;

    // Builds the screen named by the test data; a name other than "survey" or "online" gives the
    // opinions. The screen is not pushed here, which lets a test attach its spies to the loader
    // first.
    explicit SurveyListUnderTest(const QString &list)
    {
        if (list == QLatin1String("survey")) {
            auto *survey = new SurveyViewController;
            set(survey, survey->list());
            count = [survey] { return int(survey->surveyData().size()); };
            maxId = [survey] { return survey->max_id(); };
        } else if (list == QLatin1String("online")) {
            auto *online = new OnlineTableViewController;
            set(online, online->list());
            count = [online] { return int(online->onlineData().size()); };
            maxId = [online] { return online->max_id(); };
        } else {
            // The opinions' loader is looked up as a child object of the screen, while the other
            // two hand theirs out through list().
            auto *opinions = new CommentListViewController;
            set(opinions, opinions->findChild<PagedListLoader *>());
            count = [opinions] { return int(opinions->commentData().size()); };
            maxId = [opinions] { return opinions->max_id(); };
        }
    }

    // The three screens are used through methods of the same names, so a template binds them
    // without needing a common base class.
    template<typename Screen>
    void set(Screen *list, PagedListLoader *listLoader)
    {
        screen = list;
        loader = listLoader;
        gettingMore = [list] { return list->isGettingmore(); };
        refreshControl = [list] { return list->refreshControl(); };
    }

    platform::TableView *table() const { return screen->view()->findChild<platform::TableView *>(); }
    // Asks the list for the row's cell, as the table does when the row comes into view.
    void showRow(int row) const
    {
        // Going through the data source, with no scrolling or painting, makes the moment a row is
        // asked for exact. The cell itself is dropped; what counts is that asking for it may start
        // loading more.
        platform::TableView *shown = table();
        (void)shown->dataSource()->cellForRowAtIndexPath(shown, platform::IndexPath::forRow(row, 0));
    }
};

} // namespace

// The solicitation, questionnaire and opinion lists: the cached page first, then the
// refreshed one; the row that loads more; recovery after a failed request; taps and back.
class SurveyListsTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    // The cached page goes by order (up to 20 rows); the refreshed one by time, 10 rows, the
    // merged sample's pinned rows first.
    void theCachedPageThenTheRefreshedOne()
    {
        SideMenuStage stage(*m_harness);
        QVERIFY(stage.ready());
        // 25 rows are more than a cached page's 20, so the page's limit shows.
        surveyListsStore(QStringLiteral("SURVEY"), 25);
        auto *screen = new SurveyViewController;
        QSignalSpy ready(screen->list(), &PagedListLoader::pageReady);
        QVERIFY(stage.push(screen));
        // Read before the event loop runs again: the wait below lets the reply in, and the cached
        // rows are replaced. n24 has the highest order, so the page runs from n24 down to n5.
        QCOMPARE(surveyListsIds(screen->surveyData()), surveyListsRange(24, 4));
        QTRY_COMPARE(ready.size(), 1);
        QCOMPARE(screen->surveyData().size(), 10);
        QCOMPARE(screen->surveyData().first().titleStr.value_or(QString()).size(), 37);
        QCOMPARE(screen->surveyData().first().startTime, std::optional<QString>(QStringLiteral("毫秒")));
        // The anchors are the time and pinning of the last item shown, here the sample's texts and
        // not numbers.
        QCOMPARE(screen->max_id(), QStringLiteral("信息的时间"));
        QCOMPARE(screen->topId(), QStringLiteral("置顶ID"));
        // The banner is row 0, so 10 items make 11 rows and the item at index n stands at row n +
        // 1.
        QCOMPARE(screen->tableView()->numberOfRowsInSection(0), 11);
        auto *banner = qobject_cast<BigImageCell *>(screen->tableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(0, 0)));
        QVERIFY(banner);
        auto *row = qobject_cast<SurveyViewCell *>(screen->tableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(1, 0)));
        QVERIFY(row);
        QCOMPARE(row->starTime()->text(), QStringLiteral("毫秒"));
        QCOMPARE(m_harness->portal().posted(surveyListsWeatherPath).first().field("page"), QStringLiteral("10"));
    }

    // The row that loads more: the last-but-one item's in a full page (row 9 of 10 items), the
    // last row of the opinions. More reads below the last shown item; a page that brings
    // nothing takes the footer down.
    void theLoadMoreRowIsTheListsOwn_data()
    {
        QTest::addColumn<QString>("list");
        // The row just before the one that loads more; asking for it must start nothing.
        QTest::addColumn<int>("quietRow");
        QTest::addColumn<int>("loadingRow");
        QTest::addColumn<int>("countAfter");
        // The time of the second page's last row. For the solicitations the first page is 10
        // sample rows, and the 10 cached rows read below them run from 1000 (n0) to 991 (n9).
        QTest::addColumn<QString>("maxIdAfter");
        // The sample's rows share one time, so more reads the cached rows below it; the
        // opinions' more brings the same 13 again.
        QTest::newRow("solicitations") << "survey" << 8 << 9 << 20 << "991";
        // The first page holds the 2 sample rows and n0 to n7, so its anchor is 993. The next 10
        // are n8 to n17, and n17's time is 1000 - 17 = 983.
        QTest::newRow("questionnaires") << "online" << 8 << 9 << 20 << "983";
        // There is no banner here: 13 opinions are rows 0 to 12, and row 12 is the last. Two
        // replies of 13 make 26.
        QTest::newRow("opinions") << "opinions" << 11 << 12 << 26 << "1012";
    }

    void theLoadMoreRowIsTheListsOwn()
    {
        QFETCH(QString, list);
        QFETCH(int, quietRow);
        QFETCH(int, loadingRow);
        QFETCH(int, countAfter);
        QFETCH(QString, maxIdAfter);
        SideMenuStage stage(*m_harness);
        QVERIFY(stage.ready());
        surveyListsStore(list == QLatin1String("online") ? QStringLiteral("ONLINE") : QStringLiteral("SURVEY"), 25);
        SurveyListUnderTest under(list);
        QSignalSpy ready(under.loader, &PagedListLoader::pageReady);
        QVERIFY(stage.push(under.screen));
        QTRY_COMPARE(ready.size(), 1);
        platform::TableView *table = under.table();

        // The quiet row comes first; in the other order a load already running would hide whether
        // the quiet row had started one.
        under.showRow(quietRow);
        QVERIFY(!under.gettingMore());
        QVERIFY(!table->tableFooterView());
        under.showRow(loadingRow);
        QVERIFY(under.gettingMore());
        QVERIFY(table->tableFooterView());
        QTRY_COMPARE(ready.size(), 2);
        // The signal's first argument is the kind of page that came; it must be More and not a
        // second refresh.
        QCOMPARE(ready.last().at(0).value<PagedListLoader::Kind>(), PagedListLoader::Kind::More);
        QVERIFY(!under.gettingMore());
        QCOMPARE(under.count(), countAfter);
        QCOMPARE(under.maxId(), maxIdAfter);
        // This page brought rows, so the footer stays up.
        QVERIFY(table->tableFooterView());
        // One request for the refresh and one for more; a row that started loading twice would
        // make it three.
        QCOMPARE(m_harness->portal().posted(surveyListsWeatherPath).size(), 2);
    }

    // A failed request stops the refresh, takes the footer down and lets more start again.
    void loadingMoreRecoversAfterAFailure_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<int>("loadingRow");
        // The count after the second try is the same as without a failure: 10 + 10 for the two
        // cached lists, 13 + 13 for the opinions.
        QTest::addColumn<int>("countAfter");
        QTest::newRow("solicitations, dropped") << "survey" << "drop" << 9 << 20;
        QTest::newRow("questionnaires, server error") << "online" << "http500" << 9 << 20;
        QTest::newRow("opinions, dropped") << "opinions" << "drop" << 12 << 26;
        QTest::newRow("opinions, server error") << "opinions" << "http500" << 12 << 26;
    }

    void loadingMoreRecoversAfterAFailure()
    {
        QFETCH(QString, list);
        QFETCH(QString, behaviour);
        QFETCH(int, loadingRow);
        QFETCH(int, countAfter);
        SideMenuStage stage(*m_harness);
        QVERIFY(stage.ready());
        surveyListsStore(list == QLatin1String("online") ? QStringLiteral("ONLINE") : QStringLiteral("SURVEY"), 25);
        SurveyListUnderTest under(list);
        QSignalSpy ready(under.loader, &PagedListLoader::pageReady);
        QSignalSpy failed(under.loader, &PagedListLoader::failed);
        QVERIFY(stage.push(under.screen));
        QTRY_COMPARE(ready.size(), 1);
        // Taken before the failure, to show that a failed request leaves the shown rows as they
        // are.
        const int shown = under.count();

        // The portal is made to fail only after the first page has come, so there is a row on the
        // screen that can ask for more.
        m_harness->portal().setBehaviour(surveyListsWeatherPath, RouteBehaviour::fromName(behaviour));
        // The control is set turning by hand, so that isRefreshing() being false afterwards is the
        // work of the failure handling.
        under.refreshControl()->beginRefreshing();
        under.showRow(loadingRow);
        QVERIFY(under.gettingMore());
        QTRY_COMPARE(failed.size(), 1);
        QVERIFY(!under.gettingMore());
        QVERIFY(!under.table()->tableFooterView());
        QVERIFY(!under.refreshControl()->isRefreshing());
        QCOMPARE(under.count(), shown);

        m_harness->portal().setBehaviour(surveyListsWeatherPath, RouteBehaviour::fromName(QStringLiteral("normal")));
        // The same row asks again. This can start a load only if the failure has put the
        // getting-more state back, and the second pageReady then belongs to this try.
        under.showRow(loadingRow);
        QVERIFY(under.gettingMore());
        QTRY_COMPARE(ready.size(), 2);
        QCOMPARE(under.count(), countAfter);
    }

    // A reply that cannot be stored whole stores none of it: the table and the screen keep the
    // cached rows, and the list hears of the failed write. The next refresh stores it.
    void aFailedWriteKeepsTheCachedRows_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("idColumn");
        QTest::addColumn<QString>("lastId"); // the sample's last item, written after the others
        // The 25 planted rows plus what the sample adds: 12 solicitations make 37, 2
        // questionnaires make 27.
        QTest::addColumn<int>("storedAfter");
        QTest::newRow("solicitations") << "survey" << "SURVEY" << "solicitationid" << "10570" << 37;
        QTest::newRow("questionnaires") << "online" << "ONLINE" << "surveyID" << "1001012" << 27;
    }

    void aFailedWriteKeepsTheCachedRows()
    {
        QFETCH(QString, list);
        QFETCH(QString, table);
        QFETCH(QString, idColumn);
        QFETCH(QString, lastId);
        QFETCH(int, storedAfter);
        SideMenuStage stage(*m_harness);
        QVERIFY(stage.ready());
        surveyListsStore(table, 25);
        // Takes the id, order and time of every row in rowid order, so the comparison after the
        // failure catches changed and moved rows as well as added ones.
        const QString rowsQuery = QStringLiteral("SELECT %1 || ':' || orderid || ':' || time FROM %2 ORDER BY rowid").arg(idColumn, table);
        const BaseDAO::Rows before = BaseDAO().executeQuery(rowsQuery);
        // The trigger aborts only the insert of the sample's last id. The items before it have
        // been written by then, so the table can match its earlier state only if the merge is
        // undone as a whole.
        QVERIFY(BaseDAO().executeUpdate(QStringLiteral("CREATE TRIGGER planted BEFORE INSERT ON %1 WHEN NEW.%2 = '%3' "
                                                       "BEGIN SELECT RAISE(ABORT, 'planted'); END")
                                            .arg(table, idColumn, lastId)));
        SurveyListUnderTest under(list);
        QSignalSpy ready(under.loader, &PagedListLoader::pageReady);
        QSignalSpy failed(under.loader, &PagedListLoader::failed);
        QVERIFY(stage.push(under.screen));
        // The portal answers normally here; the error comes from storing the reply, and it must
        // reach the screen by the same signal as a failed request.
        QTRY_COMPARE(failed.size(), 1);
        // The failure is the signal's second argument; its reason tells a failed write from a
        // failed exchange.
        QCOMPARE(failed.first().at(1).value<Failure>().reason, Failure::Reason::WriteFailed);
        QVERIFY(ready.isEmpty());
        QCOMPARE(BaseDAO().executeQuery(rowsQuery), before);
        // 20 is the cached page shown at the push; a refreshed page would have 10 items.
        QCOMPARE(under.count(), 20);
        QVERIFY(!under.refreshControl()->isRefreshing());

        // With the trigger gone the same reply can be stored, and failed staying at 1 shows that
        // the second refresh reported no error.
        QVERIFY(BaseDAO().executeUpdate(QStringLiteral("DROP TRIGGER planted")));
        under.loader->refresh();
        QTRY_COMPARE(ready.size(), 1);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(BaseDAO().executeQuery(rowsQuery).size(), storedAfter);
        QCOMPARE(under.count(), 10);
    }

    // Pulling down after more brings the opinions back to one reply's 13, the anchors taken
    // from the last.
    void aPullDownReplacesTheOpinions()
    {
        SideMenuStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *screen = new CommentListViewController;
        QSignalSpy ready(screen->findChild<PagedListLoader *>(), &PagedListLoader::pageReady);
        QVERIFY(stage.push(screen));
        QTRY_COMPARE(ready.size(), 1);
        // Calls the loading step directly, without asking for the last row as scrolling would.
        screen->dragToGetMore();
        QTRY_COMPARE(ready.size(), 2);
        QCOMPARE(screen->commentData().size(), 26);
        QCOMPARE(screen->topId(), QStringLiteral("置顶ID"));
        screen->pullToRefresh();
        QTRY_COMPARE(ready.size(), 3);
        // 13 and not 39: a refresh replaces the opinions, where loading more appends to them.
        QCOMPARE(screen->commentData().size(), 13);
        QCOMPARE(screen->commentData().first().personName, std::optional<QString>(QStringLiteral("澜湖市民")));
        // The optional holds a value that is empty, which is not the same as holding none.
        QCOMPARE(screen->commentData().first().opinionTime, std::optional<QString>(QString()));
    }

    // A solicitation's or questionnaire's title shows on up to two lines in its 45-point box,
    // whole where it fits them, cut with "…" after the second where it does not; a short one
    // keeps to the box's middle, and the times stay 10 below the box, on either screen.
    void titlesTakeUpToTwoLines_data()
    {
        QTest::addColumn<bool>("questionnaire");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("cut");
        const QString one = QStringLiteral("山河资源部林地保护意见征集");
        const QString two = QStringLiteral("关于山河资源部林地保护条例修订草案公开征求意见的公告");
        const QString three = QStringLiteral("关于山河资源部林地保护条例修订草案及其配套实施细则公开征求社会各界意见的公告");
        // Two widths, two kinds of row and three titles make 12 runs; each title has the same
        // number of lines at both widths.
        for (const QSize &size : {QSize(320, 568), QSize(375, 667)}) {
            for (const bool questionnaire : {false, true}) {
                const char *const row = questionnaire ? "questionnaire" : "solicitation";
                QTest::addRow("%s, %d wide, one line", row, size.width()) << questionnaire << size << one << 1 << false;
                QTest::addRow("%s, %d wide, two lines", row, size.width()) << questionnaire << size << two << 2 << false;
                QTest::addRow("%s, %d wide, cut after two lines", row, size.width()) << questionnaire << size << three << 2 << true;
            }
        }
    }

    void titlesTakeUpToTwoLines()
    {
        QFETCH(bool, questionnaire);
        QFETCH(QSize, size);
        QFETCH(QString, title);
        QFETCH(int, lines);
        QFETCH(bool, cut);
        platform::Screen::setSize(size);
        const QString reuse = QStringLiteral("SurveyViewCell");
        // The cell goes into no table, so the test owns it. The questionnaire's cell is handled
        // through SurveyViewCell, its base class, which lets one set of checks serve both.
        const std::unique_ptr<SurveyViewCell> cell(questionnaire ? new OnlinListCell(platform::TableViewCell::Style::Default, reuse)
                                                                 : new SurveyViewCell(platform::TableViewCell::Style::Default, reuse));
        cell->setFrame(0, 0, size.width(), 95);
        cell->titleLable()->setText(title);
        // Called by hand because no table lays this cell out; the lines and frames read below are
        // taken after it.
        cell->layoutSubviews();

        const QStringList shown = cell->titleLable()->visibleLines();
        QCOMPARE(shown.size(), lines);
        // 0x2026 is the character "…". The comparison works both ways: a title that fits must not
        // end in it.
        QCOMPARE(shown.last().endsWith(QChar(0x2026)), cut);
        // The cut is the row's own, so the layout check takes it as chosen.
        QVERIFY(cell->titleLable()->truncatesByChoice());
        // Joined without a separator, the lines give back the title only if wrapping neither drops
        // nor adds a character. A cut title cannot meet this, so it is left out.
        if (!cut)
            QCOMPARE(shown.join(QString()), title);
        // A 45-point box centred on 27.5 runs from 5 to 50, which puts the times at 60 just 10
        // below it. The centre is the same for one line and for two, as the box does not move.
        QCOMPARE(cell->titleLable()->frame().center(), QPointF(150, 27.5));
        // The title must lie within its card. At 375 wide the questionnaire's card is centred at
        // (375 - 300) / 2 = 37.5, so the check that follows lets 37 or 38 pass; the solicitation's
        // card stands at 10 on both widths.
        QVERIFY(cell->bottom()->rect().contains(cell->titleLable()->geometry()));
        // Views stand on whole points: a centred card may lie half a point to the left.
        QVERIFY(qAbs(cell->bottom()->frame().x() - (questionnaire ? (size.width() - 300) / 2.0 : 10.0)) <= 0.5);
        QCOMPARE(cell->starTimeLebale()->frame(), QRectF(10, 60, 50, 11));
        QCOMPARE(cell->endTime()->frame(), QRectF(232, 60, 70, 11));
    }

    // Fewer items than a page never load more.
    void aShortListNeverLoadsMore()
    {
        SideMenuStage stage(*m_harness);
        QVERIFY(stage.ready());
        // Nothing is planted, so the list holds only the sample's 2 questionnaires, fewer than the
        // 10 of a page.
        auto *screen = new OnlineTableViewController;
        QSignalSpy ready(screen->list(), &PagedListLoader::pageReady);
        QVERIFY(stage.push(screen));
        QTRY_COMPARE(ready.size(), 1);
        QCOMPARE(surveyListsIds(screen->onlineData()), (QStringList{"1001011", "1001012"}));
        QCOMPARE(screen->max_id(), QStringLiteral("信息时间"));
        (void)screen->cellForRowAtIndexPath(screen->tableView(), platform::IndexPath::forRow(1, 0));
        (void)screen->cellForRowAtIndexPath(screen->tableView(), platform::IndexPath::forRow(2, 0));
        // Rows 1 and 2 have now both been asked for. Row 1 is the last-but-one item, the place
        // that loads more in a full page.
        QVERIFY(!screen->isGettingmore());
        QVERIFY(qobject_cast<OnlinListCell *>(screen->cellForRowAtIndexPath(screen->tableView(), platform::IndexPath::forRow(1, 0))));
    }

    // Every sample opinion shows whole, the long ones on as many lines as this face needs: a
    // short one keeps the 90-point row and its 85-point card, a longer one's row is its text
    // and 50, the author 5 under the text's box and the card closing at the row's bottom.
    void opinionRowsFitTheirText_data()
    {
        // Rows are positions in the sample reply, whose lengths begin 80, 70, 10, 40; the opinions
        // have no banner row to count.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("characters");
        QTest::newRow("80 characters") << 0 << 80;
        QTest::newRow("70 characters") << 1 << 70;
        QTest::newRow("50 characters") << 10 << 50;
        QTest::newRow("40 characters") << 3 << 40;
        QTest::newRow("10 characters") << 2 << 10;
    }

    void opinionRowsFitTheirText()
    {
        QFETCH(int, row);
        QFETCH(int, characters);
        SideMenuStage stage(*m_harness);
        QVERIFY(stage.ready());
        auto *screen = new CommentListViewController;
        QSignalSpy ready(screen->findChild<PagedListLoader *>(), &PagedListLoader::pageReady);
        QVERIFY(stage.push(screen));
        QTRY_COMPARE(ready.size(), 1);
        platform::TableView *table = screen->commentListTableView();
        const platform::IndexPath path = platform::IndexPath::forRow(row, 0);
        // The cell is asked of the screen itself, so a row below the visible part, such as row 10,
        // can be measured without scrolling.
        auto *cell = qobject_cast<CommentListCell *>(screen->cellForRowAtIndexPath(table, path));
        QVERIFY(cell);
        const QString text = cell->titleLable()->text();
        QCOMPARE(text.size(), characters);
        QVERIFY(cell->titleLable()->showsWholeText());
        QCOMPARE(cell->titleLable()->visibleLines().join(QString()), text);
        QCOMPARE(cell->name()->text(), QStringLiteral("澜湖市民"));
        QCOMPARE(cell->name()->frame().x(), 230.0);
        // bottom() of a QRectF is y plus height, so the 5 points are the exact gap between the
        // text's box and the author.
        QCOMPARE(cell->name()->frame().y(), cell->titleLable()->frame().bottom() + 5);
        const double height = screen->heightForRowAtIndexPath(table, path);
        // Of the five rows only the one with 10 characters is short enough to keep the fixed
        // height; for the others the height follows the text.
        if (characters == 10) {
            QCOMPARE(height, 90.0);
            QCOMPARE(cell->bottom()->frame(), QRectF(10, 10, 300, 85));
        } else {
            QCOMPARE(height, CommentListViewController::textHeight(screen->commentData().at(row)) + 50);
            // The row height is worked out from the item alone, the card from the laid-out cell.
            // If the two disagreed, the card would fall short of its row or run into the next.
            QCOMPARE(cell->bottom()->frame().bottom(), height);
        }
    }

    // What a questionnaire opens, by its state and this device's markers.
    void questionnairesOpenByStateAndMarker_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("opens");
        QTest::newRow("open") << "1" << false << "OnlineWebViewController";
        QTest::newRow("open, answered") << "1" << true << "OnlineArticleViewController";
        QTest::newRow("closed") << "2" << false << "OnlineArticleViewController";
        QTest::newRow("closed, answered") << "2" << true << "OnlineArticleViewController";
        // The empty name stands for a tap that opens nothing and leaves the list on top.
        QTest::newRow("other state") << "3" << false << "";
    }

    void questionnairesOpenByStateAndMarker()
    {
        QFETCH(QString, state);
        QFETCH(bool, answered);
        QFETCH(QString, opens);
        SideMenuStage stage(*m_harness);
        QVERIFY(stage.ready());
        // Another questionnaire's marker stays when this one is marked.
        QVERIFY(OnlineWebViewController::markAnswered(QStringLiteral("77")));
        if (answered)
            QVERIFY(OnlineWebViewController::markAnswered(QStringLiteral("q")));
        QVERIFY(OnlineDao().doInsert({QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("q"),
                                      QStringLiteral("问卷"), {}, {}, state}));
        // The refresh is made to fail so that the sample's questionnaires do not join q; row 1
        // then stays the planted one.
        m_harness->portal().setBehaviour(surveyListsWeatherPath, RouteBehaviour::fromName(QStringLiteral("drop")));
        auto *screen = new OnlineTableViewController;
        QVERIFY(stage.push(screen));
        QCOMPARE(surveyListsIds(screen->onlineData()), QStringList{"q"});
        // Row 0 is the banner. Selecting it must open nothing, or the list would no longer be on
        // top in the run with state 3.
        screen->didSelectRowAtIndexPath(screen->tableView(), platform::IndexPath::forRow(0, 0));
        screen->didSelectRowAtIndexPath(screen->tableView(), platform::IndexPath::forRow(1, 0));
        if (opens.isEmpty()) {
            QCOMPARE(stage.top(), screen);
            return;
        }
        QTRY_VERIFY(stage.top() != screen);
        platform::ViewController *top = stage.top();
        QCOMPARE(QString::fromLatin1(top->metaObject()->className()), opens);
        // Results opened from this list have to carry fromList as the place to go back to.
        if (auto *results = qobject_cast<OnlineArticleViewController *>(top))
            QCOMPARE(results->backToViewController(), OnlineArticleViewController::fromList);
        // The entity is filled by position with the id fourth. 77 must still count as answered in
        // the runs where q was marked after it.
        QVERIFY(OnlineTableViewController::isAnswered({{}, {}, {}, QStringLiteral("77"), {}, {}, {}, {}}));
    }

    // A tapped solicitation opens the reader at its index with the list's items, with dark
    // status text over its light page while it shows.
    void aTappedSolicitationOpensTheReader()
    {
        SideMenuStage stage(*m_harness);
        QVERIFY(stage.ready());
        platform::Device &device = platform::Device::currentDevice();
        // The device is one shared object, so its style is set to a known value first; the return
        // to LightContent at the end would otherwise prove nothing.
        device.setStatusBarStyle(platform::Device::StatusBarStyle::LightContent);
        auto *screen = new SurveyViewController;
        QSignalSpy ready(screen->list(), &PagedListLoader::pageReady);
        QVERIFY(stage.push(screen));
        QTRY_COMPARE(ready.size(), 1);
        // Row 3 less the banner is index 2 of the items, the page the reader must open at.
        screen->didSelectRowAtIndexPath(screen->tableView(), platform::IndexPath::forRow(3, 0));
        auto *reader = stage.waitForTop<SurveyPageViewController>();
        QVERIFY(reader);
        QCOMPARE(reader->indexOfPage(), 2);
        // The reader gets the whole list and not just the tapped item, as its index means
        // something only within the same rows.
        QCOMPARE(reader->pageContent(), screen->surveyData());
        QCOMPARE(device.statusBarStyle(), platform::Device::StatusBarStyle::Default);
        // Going back must bring back the style that stood before the reader was opened, not leave
        // the one it showed with.
        reader->navigationController()->popViewController(false);
        QTRY_COMPARE(device.statusBarStyle(), platform::Device::StatusBarStyle::LightContent);
    }

    // Opened from the home menu the left button asks the opener; pushed by a column it pops.
    void theLeftButtonAsksTheOpenerOrPops_data()
    {
        QTest::addColumn<bool>("delegated");
        QTest::newRow("home menu") << true;
        QTest::newRow("column") << false;
    }

    void theLeftButtonAsksTheOpenerOrPops()
    {
        QFETCH(bool, delegated);
        SideMenuStage stage(*m_harness);
        QVERIFY(stage.ready());
        int asked = 0;
        // The list's type is spelled out because the two pointers differ in type, and it could not
        // be deduced from the braces. Both screens are made before the first is pushed.
        for (SurveyListScreen *screen : std::initializer_list<SurveyListScreen *>{new SurveyViewController, new OnlineTableViewController}) {
            if (delegated)
                screen->setDelegate({[&asked] { ++asked; }});
            QVERIFY(stage.push(screen));
            Touch::tap(screen->navigationBar()->leftButton());
            if (delegated) {
                QCOMPARE(stage.top(), screen);
                // A delegated tap leaves the screen in place, so it is popped by hand before the
                // next one is pushed.
                stage.root->popViewController(false);
            } else {
                QTRY_VERIFY(stage.top() != screen);
            }
        }
        // The count covers both screens: one call to the opener from each, or none when they pop
        // by themselves.
        QCOMPARE(asked, delegated ? 2 : 0);
    }
};

PORTAL_TEST(SurveyListsTest)
#include "SurveyListsTest.moc"
