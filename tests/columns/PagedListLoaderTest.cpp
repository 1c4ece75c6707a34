/*
 * Drives the article list and the card list against a portal that answers late, wrongly or not at
 * all, then checks rows, controls, messages and tables. openArticles and openCards return once the
 * first page is reported, so the gesture that follows starts from a known state. Pulling down asks
 * for a refresh, dragging past the end for more, and the loader's pageReady and failed signals
 * tell how the load ended. Behaviours, items and flag shape the answer, so they are set before the
 * gesture. The last test pair leaves the screens out and calls the merges directly.
 */
#include "ListScreenTest.h"
#include "Scrolling.h"
#include "ShownMessages.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "columns/BannerService.h"
#include "columns/BaseCardListViewController.h"
#include "columns/BaseCardService.h"
#include "columns/BaseInfoTableViewController.h"
#include "columns/InfoListMerge.h"
#include "columns/MultiColumn.h"
#include "columns/ScrollColumnMerge.h"
#include "columns/TiledSevice.h"
#include "util/BaseDAO.h"
#include "util/ServerAddresses.h"

#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace platform;

namespace {

// Used both to set a behaviour and to look up what was posted, so it has to match the path the
// list requests.
const QString articleListPath = QStringLiteral("/app/interfaces/infolist.do");
const QString cardListPath = QStringLiteral("/app/interfaces/cardinfolist.do");
// The reason column of a load that brings its page.
constexpr int noFailure = -1;

// The table name is formatted into the text because SQL cannot bind a table name; the callers pass
// fixed names.
int count(const QString &table)
{
    return int(BaseDAO().executeQuery(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).value(0).value(0).toInt());
}

} // namespace

// The paged-list loader under both list screens: what a failed load keeps, ends and says, a
// refresh after a failed more, and a list that goes while it loads.
class PagedListLoaderTest : public ListScreenTest
{
    Q_OBJECT

private slots:
    // The lists go before the stage they were built on. A list that was not opened, or that the
    // test deleted itself, is a null QPointer here, and deleting null does nothing.
    void cleanup()
    {
        delete m_articles;
        delete m_cards;
        ListScreenTest::cleanup();
    }

    // Column 20 rows of articles, or 2 of the portal's cards, are showing; then a load misbehaves.
    void aFailedLoadKeepsTheRowsEndsTheControlsAndSaysWhy_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("load");
        QTest::addColumn<QString>("behaviour"); // a route behaviour, or "unwritable": the rows cannot be stored
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("reason");
        QTest::addColumn<int>("rowsAfter");
        QTest::addColumn<bool>("message");

        // The column type is int, so the reasons are cast, and noFailure uses -1 for a load that
        // is expected to succeed.
        const int errorCode = int(Failure::Reason::ErrorCode);
        const int unparseable = int(Failure::Reason::Unparseable);
        // The 20 cached rows and the 3 that openArticles(20, 3) lets a more bring make 23.
        QTest::newRow("articles, more, late but in time") << "articles" << "more" << "late" << 300 << noFailure << 23 << false;
        // No message is expected for an errorCode or for broken JSON, because the portal did
        // answer.
        QTest::newRow("articles, refresh, errorCode") << "articles" << "refresh" << "errorCode" << 0 << errorCode << 20 << false;
        QTest::newRow("articles, more, broken JSON") << "articles" << "more" << "brokenJson" << 0 << unparseable << 20 << false;
        QTest::newRow("articles, refresh, server error") << "articles" << "refresh" << "http500" << 0
                                                         << int(Failure::Reason::ServerError) << 20 << true;
        QTest::newRow("articles, more, dropped") << "articles" << "more" << "drop" << 0 << int(Failure::Reason::Transport) << 20 << true;
        // The answer is held back for 8 seconds, longer than the loader waits. The test's own wait
        // of 12 seconds has to stay above the loader's limit.
        QTest::newRow("articles, more, past the time-out") << "articles" << "more" << "late" << 8000
                                                           << int(Failure::Reason::TimedOut) << 20 << true;
        // Here the portal answers normally and the storing fails, yet the rows and the message are
        // those of a load without an answer.
        QTest::newRow("articles, more, not stored") << "articles" << "more" << "unwritable" << 0
                                                    << int(Failure::Reason::WriteFailed) << 20 << true;
        // Two cards from the first page and two from the next make 4.
        QTest::newRow("cards, more, late but in time") << "cards" << "more" << "late" << 300 << noFailure << 4 << false;
        QTest::newRow("cards, refresh, errorCode") << "cards" << "refresh" << "errorCode" << 0 << errorCode << 2 << false;
        QTest::newRow("cards, more, broken JSON") << "cards" << "more" << "brokenJson" << 0 << unparseable << 2 << false;
        QTest::newRow("cards, refresh, dropped") << "cards" << "refresh" << "drop" << 0 << int(Failure::Reason::Transport) << 2 << true;
        QTest::newRow("cards, more, not stored") << "cards" << "more" << "unwritable" << 0
                                                 << int(Failure::Reason::WriteFailed) << 2 << true;
    }

    void aFailedLoadKeepsTheRowsEndsTheControlsAndSaysWhy()
    {
        QFETCH(QString, list);
        QFETCH(QString, load);
        QFETCH(QString, behaviour);
        QFETCH(int, delayMs);
        QFETCH(int, reason);
        QFETCH(int, rowsAfter);
        QFETCH(bool, message);

        const bool articles = list == QLatin1String("articles");
        if (articles)
            openArticles(20, 3);
        else
            openCards();
        // Both branches of a conditional need a common type, so the article side is cast to the
        // base the two lists share. The scroll views below are handled the same way.
        PagedListLoader *loader = articles ? static_cast<PagedListLoader *>(m_articles->loader()) : m_cards->loader();
        ScrollView *rows = articles ? static_cast<ScrollView *>(m_articles->tableView()) : m_cards->picCollectionView();
        QWidget *view = articles ? m_articles->view() : m_cards->view();
        // Counts the rows the controller holds at the time of the call, not those at this point.
        const auto shown = [&] { return articles ? int(m_articles->tableDataList().size()) : int(m_cards->dataSource().size()); };
        // Taken after the first page, to show at the end that a failed load left the table alone.
        const int stored = articles ? count(QStringLiteral("TITLE")) : count(QStringLiteral("MULTIDOFCARD"));

        if (behaviour == QLatin1String("unwritable")) {
            const QString table = articles ? QStringLiteral("TITLE") : QStringLiteral("MULTIDOFCARD");
            // Set up after the first page is stored, so reading still works and just the next
            // insert into this table is aborted.
            QVERIFY(BaseDAO().executeUpdate(
                QStringLiteral("CREATE TRIGGER planted BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'planted'); END").arg(table)));
        } else {
            m_stage->harness.portal().setBehaviour(articles ? articleListPath : cardListPath, RouteBehaviour::fromName(behaviour, delayMs));
        }
        // The failure message shows for its time only, which a slow machine can spend waiting for
        // the rows to rest.
        const ShownMessages messages;
        // The spies start after the opening, so the first page is not counted, and before the
        // gesture, so that a quick answer is not missed.
        QSignalSpy pages(loader, &PagedListLoader::pageReady);
        QSignalSpy failures(loader, &PagedListLoader::failed);
        if (load == QLatin1String("refresh"))
            Scrolling::pullDown(rows);
        else
            Scrolling::dragUpPastTheEnd(rows);
        // Either signal ends the wait, so a load that ends the wrong way fails in the checks below
        // and not by running out of time.
        QTRY_VERIFY_WITH_TIMEOUT(pages.size() + failures.size() >= 1, 12000);
        // A quick answer may end the load while the finger is still past the end, which asks
        // again: every report is the same.
        QTRY_VERIFY(Scrolling::isResting(rows));
        QTest::qWait(100);
        const PagedListLoader::Kind kind = load == QLatin1String("refresh") ? PagedListLoader::Kind::Refresh : PagedListLoader::Kind::More;
        // A row expects one kind of signal and none of the other: pages for noFailure, failures
        // for the rest.
        QCOMPARE(pages.isEmpty(), reason != noFailure);
        QCOMPARE(failures.isEmpty(), reason == noFailure);
        // as_const keeps the range loop from detaching the spy's list.
        for (const QList<QVariant> &page : std::as_const(pages))
            QCOMPARE(page.at(0).value<PagedListLoader::Kind>(), kind);
        for (const QList<QVariant> &failure : std::as_const(failures)) {
            // The kind has to be that of the gesture, so a failed more cannot be reported as a
            // refresh.
            QCOMPARE(failure.at(0).value<PagedListLoader::Kind>(), kind);
            QCOMPARE(int(failure.at(1).value<Failure>().reason), reason);
        }
        QCOMPARE(shown(), rowsAfter);
        // Both controls are checked whichever gesture was made, since neither may be left running.
        QVERIFY(!(articles ? m_articles->refreshControl() : m_cards->refreshControl())->isRefreshing());
        QVERIFY(!(articles ? m_articles->loadMoreControl() : m_cards->loadMoreControl())->isLoading());
        // Only a load that got no answer, or one that could not be stored, says so.
        QStringList texts = messages.textsShownOver(view);
        // One gesture can ask twice, and then the same message may show more than once; blanks and
        // repeats are dropped so that one text or none remains.
        texts.removeAll(QString());
        texts.removeDuplicates();
        QCOMPARE(texts, message ? QStringList{QStringLiteral("请求超时")} : QStringList());
        // Left out for a load that succeeds, because its new rows raise the count.
        if (reason != noFailure)
            QCOMPARE(articles ? count(QStringLiteral("TITLE")) : count(QStringLiteral("MULTIDOFCARD")), stored);
    }

    // A failed more leaves nothing behind: the next refresh anchors on the first row, carries the
    // stamp and replaces the rows.
    void aRefreshAfterAFailedMoreLoads()
    {
        openArticles(20, 0);
        PagedListLoader *loader = m_articles->loader();
        // The failure message shows for its time only, which a slow machine can spend waiting for
        // the rows to rest.
        const ShownMessages messages;
        QSignalSpy pages(loader, &PagedListLoader::pageReady);
        QSignalSpy failures(loader, &PagedListLoader::failed);
        m_stage->harness.portal().setBehaviour(articleListPath, RouteBehaviour::fromName(QStringLiteral("drop")));
        Scrolling::dragUpPastTheEnd(m_articles->tableView());
        QTRY_VERIFY(!failures.isEmpty());
        QTRY_VERIFY(Scrolling::isResting(m_articles->tableView()));
        QVERIFY(!m_articles->loadMoreControl()->isLoading());
        // The failed more leaves the list's type at "2", so the refresh below has to send "1" of
        // its own accord.
        QCOMPARE(m_articles->type(), QStringLiteral("2"));
        // The drag may have failed more than once, so the number is noted here, and the last line
        // checks that the refresh added none.
        const qsizetype failed = failures.size();

        m_stage->harness.portal().clearBehaviours();
        // The reply now carries a new flag, while the request still sends the stored first one, as
        // checked below.
        m_stage->flag = QStringLiteral("f2");
        m_stage->items = [](const PostedRequest &) {
            return QVariantList{ListScreenStage::item("701", 1, QStringLiteral("国土空间规划新闻")),
                                ListScreenStage::item("702", 2, QStringLiteral("耕地保护新闻"))};
        };
        // Marks the place of the refresh among the requests. Reading that place, not the last one,
        // stays right even if the pull asks twice.
        const qsizetype postedBefore = m_stage->posted().size();
        Scrolling::pullDown(m_articles->tableView());
        QTRY_VERIFY(!pages.isEmpty());
        QCOMPARE(pages.first().at(0).value<PagedListLoader::Kind>(), PagedListLoader::Kind::Refresh);
        QVERIFY(m_stage->posted().size() > postedBefore);
        const PostedRequest refresh = m_stage->posted().at(postedBefore);
        QCOMPARE(refresh.field("type"), QStringLiteral("1"));
        // The first cached row has order 1. An anchor left over from the failed more would be 20,
        // the order of the last row.
        QCOMPARE(refresh.field("orderid"), QStringLiteral("1"));
        QCOMPARE(refresh.field("flag"), ListScreenStage::firstFlag);
        // Just the two new ids remain; the 20 cached rows are gone from the list.
        QCOMPARE(ListScreenStage::texts(m_articles->tableDataList(), &TitleEntity::strInfoId), (QStringList{"701", "702"}));
        QTRY_VERIFY(!m_articles->refreshControl()->isRefreshing());
        QCOMPARE(failures.size(), failed);
    }

    // A refresh drops the more still on its way: the footer ends at once, the rows are exactly
    // the refreshed page, and the late page is neither shown nor stored. More goes on from the
    // refreshed rows.
    void aRefreshDropsALateMore()
    {
        openArticles(20, 0);
        // Tells three requests apart: a refresh gets ids 701 to 720 with orders 101 to 120, a more
        // from the last cached row, order 20, gets 500 to 502, and a more from anywhere else gets
        // 801 and 802. The ids on screen thus show which answer was used.
        m_stage->items = [](const PostedRequest &request) {
            QVariantList items;
            if (request.field("type") == QLatin1String("1")) {
                for (int i = 0; i < 20; ++i)
                    items.append(ListScreenStage::item(QString::number(701 + i), 101 + i, QStringLiteral("刷新后的新闻 %1").arg(i)));
            } else if (request.field("orderid") == QLatin1String("20")) {
                for (int i = 0; i < 3; ++i)
                    items.append(ListScreenStage::item(QString::number(500 + i), 21 + i, QStringLiteral("迟到的新闻 %1").arg(i)));
            } else {
                for (int i = 0; i < 2; ++i)
                    items.append(ListScreenStage::item(QString::number(801 + i), 121 + i, QStringLiteral("下一页的新闻 %1").arg(i)));
            }
            return items;
        };
        BaseInfoTableViewController *list = m_articles;
        QSignalSpy pages(list->loader(), &PagedListLoader::pageReady);
        QSignalSpy failures(list->loader(), &PagedListLoader::failed);
        const RouteBehaviour late = RouteBehaviour::fromName(QStringLiteral("late"), 2500);
        m_stage->harness.portal().setBehaviour(articleListPath, late);
        Scrolling::dragUpPastTheEnd(list->tableView());
        // The first request was the opening refresh, so two means the more has reached the portal.
        // It has to get there before the behaviours are cleared, or it would not be late.
        QTRY_COMPARE(m_stage->posted().size(), 2);
        QVERIFY(list->loadMoreControl()->isLoading());

        // The refresh is now answered without delay and overtakes the more.
        m_stage->harness.portal().clearBehaviours();
        m_stage->flag = QStringLiteral("f2");
        Scrolling::pullDown(list->tableView());
        // The dropped more also reports pageReady, so counting the signals would not show that the
        // refresh has arrived.
        QTRY_VERIFY(std::any_of(pages.cbegin(), pages.cend(), [](const QList<QVariant> &page) {
            return page.at(0).value<PagedListLoader::Kind>() == PagedListLoader::Kind::Refresh;
        }));
        QTRY_VERIFY(Scrolling::isResting(list->tableView()));
        // The dropped more ended first, bringing nothing.
        QCOMPARE(pages.first().at(0).value<PagedListLoader::Kind>(), PagedListLoader::Kind::More);
        // False as the second argument marks a page that brought nothing. The drop counts as an
        // ended load and not as a failure, hence the empty failures at the end.
        QCOMPARE(pages.first().at(1).toBool(), false);
        QVERIFY(!list->loadMoreControl()->isLoading());
        const QStringList refreshed = ListScreenStage::texts(list->tableDataList(), &TitleEntity::strInfoId);
        // Exactly 20, so neither cached rows nor the late ids from 500 on were mixed in.
        QCOMPARE(refreshed.size(), 20);
        QCOMPARE(refreshed.first(), QStringLiteral("701"));
        QCOMPARE(refreshed.last(), QStringLiteral("720"));

        // A more asked for now, as late as the dropped one, is answered after it would have been.
        const qsizetype reported = pages.size();
        m_stage->harness.portal().setBehaviour(articleListPath, late);
        Scrolling::dragUpPastTheEnd(list->tableView());
        QTRY_VERIFY_WITH_TIMEOUT(pages.size() > reported, 10000);
        QCOMPARE(pages.last().at(0).value<PagedListLoader::Kind>(), PagedListLoader::Kind::More);
        QCOMPARE(ListScreenStage::texts(list->tableDataList(), &TitleEntity::strInfoId), (refreshed + QStringList{"801", "802"}));
        // The last refreshed row has order 101 + 19 = 120, so the anchor comes from the new rows
        // and not from the old 20.
        QCOMPARE(m_stage->posted().last().field("orderid"), QStringLiteral("120"));
        // True means that no row with id 500 is stored, so the late page did not reach the table
        // either.
        QVERIFY(TitleDao().checksame(QStringLiteral("500")));
        QVERIFY(failures.isEmpty());
    }

    // A list that goes while its first page is on its way hears nothing of it: its answer is
    // never merged, and nothing reaches for the list.
    void aListThatGoesWhileItLoadsHearsNothing_data()
    {
        QTest::addColumn<QString>("list");
        QTest::newRow("articles") << "articles";
        QTest::newRow("cards") << "cards";
    }

    void aListThatGoesWhileItLoadsHearsNothing()
    {
        QFETCH(QString, list);
        const bool articles = list == QLatin1String("articles");
        // Set before the list exists, because adding its view is enough to start the first load.
        m_stage->harness.portal().setBehaviour(articles ? articleListPath : cardListPath, RouteBehaviour::fromName(QStringLiteral("late"), 400));
        m_stage->items = [](const PostedRequest &) { return QVariantList{ListScreenStage::item("801", 1, QStringLiteral("迟到的新闻"))}; };
        // Opened by hand, since openArticles and openCards would wait for the very page that must
        // still be on its way.
        if (articles) {
            m_articles = articleList();
            m_stage->view->addSubview(m_articles->view());
        } else {
            m_cards = cardList();
            m_stage->view->addSubview(m_cards->view());
        }
        // Becomes null when the loader is destroyed, which is how the test sees it go.
        const QPointer<PagedListLoader> loader = articles ? static_cast<PagedListLoader *>(m_articles->loader()) : m_cards->loader();
        // The list may be deleted only after its request has reached the portal; any earlier and
        // no answer would be pending.
        QTRY_COMPARE(m_stage->harness.portal().posted(articles ? articleListPath : cardListPath).size(), 1);
        if (articles)
            delete m_articles;
        else
            delete m_cards;
        // The loader goes together with its list, at once and not in a later turn of the event
        // loop.
        QVERIFY(loader.isNull());
        // Longer than the 400 ms the answer is held, so it would have been merged by now if
        // anything still listened.
        QTest::qWait(700);
        QCOMPARE(count(articles ? QStringLiteral("TITLE") : QStringLiteral("MULTIDOFCARD")), 0);
        // A merge would also have stamped a flag, so this table has to be empty as well as the
        // rows.
        QCOMPARE(count(QStringLiteral("FLAGS")), 0);
    }

    // Every list merge tells a reply that stores nothing apart from one that stored nothing new.
    void everyListMergeSaysWhyAReplyStoredNothing_data()
    {
        QTest::addColumn<QString>("merge");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("outcome");

        // The errorCode reply has a flag and both arrays, so errorCode alone can be what refuses
        // it. The last reply is valid JSON that has neither array.
        const QList<QPair<const char *, QString>> replies{
            {"errorCode", QStringLiteral(R"({"errorCode":"1","flag":"f2","resource":[],"tag":[]})")},
            {"broken JSON", QStringLiteral(R"({"flag":"f2","resource":[)")},
            {"an array", QStringLiteral(R"([{"flag":"f2"}])")},
            {"no rows", QStringLiteral(R"({"flag":"f2"})")},
        };
        // Six merges with four replies each make 24 rows, named like "banner, an array".
        for (const char *merge : {"article list", "banner", "card list", "channel columns", "tiled page", "column group"}) {
            for (const auto &[name, reply] : replies) {
                // name is a plain character pointer, so it is wrapped to compare the text and not
                // the address.
                const bool refused = QByteArray(name) == "errorCode";
                QTest::addRow("%s, %s", merge, name)
                    << merge << reply << int(refused ? CacheMerge::Outcome::ErrorCodeReply : CacheMerge::Outcome::UnparseableReply);
            }
        }
    }

    void everyListMergeSaysWhyAReplyStoredNothing()
    {
        QFETCH(QString, merge);
        QFETCH(QString, reply);
        QFETCH(int, outcome);

        // The lambdas refer to this row's reply, and just the one picked by name is run.
        const QHash<QString, std::function<CacheMerge::Outcome()>> merges{
            {QStringLiteral("article list"), [&] { return InfoListMerge().insertInfoTable(reply); }},
            {QStringLiteral("banner"), [&] { return BannerService::insertInfoTable(reply); }},
            {QStringLiteral("card list"), [&] { return BaseCardService::insertInfoTable(reply); }},
            {QStringLiteral("channel columns"), [&] { return ScrollColumnMerge().insertInfoTable(reply, QStringLiteral("1")); }},
            {QStringLiteral("tiled page"), [&] {
                 // The reply does not say which parent it belongs to, so the parent is set before
                 // the merge; the column group below does the same.
                 TiledSevice tiles(nullptr);
                 tiles.setParentsID(QStringLiteral("1"));
                 return tiles.insertInfoTable(reply);
             }},
            {QStringLiteral("column group"), [&] {
                 MultiColumn group(nullptr);
                 group.setParentsID(QStringLiteral("5"));
                 return group.insertInfoTable(reply);
             }},
        };
        QCOMPARE(int(merges.value(merge)()), outcome);
        // A refused reply must not leave its flag behind, or a later good reply with f2 could pass
        // for one already stored.
        QCOMPARE(count(QStringLiteral("FLAGS")), 0);
    }

private:
    // The article list of column 11 with its cached rows, its first refresh answered with nothing
    // new; a later more brings `further` rows.
    void openArticles(int cached, int further)
    {
        // Stored before the list is built, so the rows are there when it first shows.
        ListScreenStage::cache(QStringLiteral("11"), cached);
        m_stage->items = [further](const PostedRequest &request) {
            QVariantList items;
            if (request.field("type") == QLatin1String("2")) {
                // Orders go on from 21, right after the 20 cached rows the tests use. A further of
                // 0 makes each more come back empty.
                for (int i = 0; i < further; ++i)
                    items.append(ListScreenStage::item(QString::number(500 + i), 21 + i, QStringLiteral("更多新闻 %1").arg(i)));
            }
            return items;
        };
        m_articles = articleList();
        // Adding the view starts the first load, so the spy has to be in place before that.
        QSignalSpy firstPage(m_articles->loader(), &PagedListLoader::pageReady);
        m_stage->view->addSubview(m_articles->view());
        QTRY_COMPARE(firstPage.size(), 1);
        QCOMPARE(m_stage->posted().size(), 1);
        // The first refresh was answered with no items, so the cached rows still make up the list.
        QCOMPARE(m_articles->tableDataList().size(), cached);
    }

    // The portal's card list of column 23, two cards a page, with its first page shown.
    void openCards()
    {
        // The stage's items play no part here; the cards come from the portal's own data.
        m_cards = cardList();
        QSignalSpy firstPage(m_cards->loader(), &PagedListLoader::pageReady);
        m_stage->view->addSubview(m_cards->view());
        QTRY_COMPARE(firstPage.size(), 1);
        QCOMPARE(m_cards->dataSource().size(), 2);
    }

    // Created without a parent, so the caller has to keep it in m_articles, where cleanup() finds
    // and deletes it.
    BaseInfoTableViewController *articleList()
    {
        return new BaseInfoTableViewController(m_stage->makers, QRectF(0, 64, 320, 504), QStringLiteral("11"), QStringLiteral("1"),
                                               QStringLiteral("20"), true, 2,
                                               ServerAddresses::portalInterface(QStringLiteral("infocontent.do")),
                                               ServerAddresses::portalInterface(QStringLiteral("infolist.do")), QString(),
                                               BaseInfoTableViewControllerDelegate(), nullptr);
    }

    BaseCardListViewController *cardList()
    {
        // The column and page size are set before the caller adds the view, since the first
        // request already depends on them. The list has no parent, so it belongs in m_cards for
        // cleanup().
        auto *cards = new BaseCardListViewController(m_stage->makers);
        cards->setResourceId(QStringLiteral("23"));
        cards->setTitleName(QStringLiteral("专题专栏"));
        cards->setPageSize(QStringLiteral("2"));
        cards->setIsNavgation(true);
        return cards;
    }

    // These turn null when a test deletes the list itself, so cleanup() does not delete it a
    // second time.
    QPointer<BaseInfoTableViewController> m_articles;
    QPointer<BaseCardListViewController> m_cards;
};

PORTAL_TEST(PagedListLoaderTest)
#include "PagedListLoaderTest.moc"
