/*
 * Runs the global search and the channel results screen against the sample portal, and compares
 * the posted fields with the page counter, rows and messages each screen ends up with. A test
 * pushes a screen through globalSearch() or channelResults(), starts a request by search key,
 * loading or dragging, and then polls until the answer has been handled. The stage holds the
 * window, the navigation stack and the portal with its request log, so init() has to build it
 * before a helper is called. The request log grows during a test, which is why checks look at its
 * size or its last entry.
 */
#include "PictureStage.h"
#include "Scrolling.h"
#include "ShownMessages.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "columns/ScreenMakers.h"
#include "columns/BaseTableDemoViewController.h"
#include "reading/BaseWebViewViewController.h"
#include "reading/QWLMDSearchViewController.h"
#include "reading/SearchViewController.h"
#include "shell/ReadingScreens.h"

#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"

#include <QSet>
#include <QTest>

using namespace platform;

namespace {

// Serves both to read the request log and to set a misbehaviour. It has to equal the path the
// screens post to, or posted() stays empty and the behaviours touch nothing.
const QString searchScreenPath = QStringLiteral("/app/interfaces/searchinfolist.do");

} // namespace

// The two search screens against the sample portal's searchinfolist.do: what they post, the page
// counter, the messages, and what a failed or unusable answer leaves.
class SearchScreenTest : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by init(), so the navigation stack and request log start empty for a test or data
    // row. Members are destroyed in reverse order, so m_makers would go before this stage;
    // cleanup() resets the stage while m_makers still exists.
    std::unique_ptr<PictureStage> m_stage;

    // Pushes a global search with an empty resourceid and type "0". The fields are set before the
    // push so they are in place when the screen comes up. The test does not delete the returned
    // screen, and uses it while the stage exists.
    SearchViewController *globalSearch()
    {
        auto *screen = new SearchViewController(m_makers);
        screen->setResourceid(QString());
        screen->setType(QStringLiteral("0"));
        m_stage->root->pushViewController(screen, false);
        return screen;
    }

    // Unlike the global search, this screen sends its request as it loads, so keyword, type and
    // resourceid must be set before the push. A value set afterwards would miss that first
    // request.
    QWLMDSearchViewController *channelResults(const QString &keyword, const QString &resourceid)
    {
        auto *screen = new QWLMDSearchViewController(m_makers);
        screen->setKeyword(keyword);
        screen->setType(QStringLiteral("0"));
        screen->setResourceid(resourceid);
        m_stage->root->pushViewController(screen, false);
        return screen;
    }

    // Returns the requests logged up to this call, oldest first. The list is a snapshot, so
    // polling code has to call it again rather than keep one.
    QList<PostedRequest> posted() const { return m_stage->harness.portal().posted(searchScreenPath); }

    // Searches the text from the bar and waits for the answer: a search sets the counter to "1"
    // and its answer to "2".
    bool search(SearchViewController *screen, const QString &text)
    {
        // Counted before the button is pressed, because the log also holds earlier searches of the
        // same test.
        const qsizetype before = posted().size();
        screen->localSearchBar()->setText(text);
        screen->searchBarSearchButtonClicked();
        // Both conditions are needed: the counter may already read "2" from an earlier search, and
        // a logged request does not mean its answer was handled. The count must match exactly, so
        // a request sent twice ends in a timeout and false. For the same reason, a failed answer
        // makes this return false, since the counter then stays at "1".
        return Touch::waitFor([&] { return posted().size() == before + 1 && screen->page() == QStringLiteral("2"); });
    }

private slots:
    // Qt Test runs this before a test function and again for each data row. If the check on
    // ready() fails, Qt Test skips the test function, so no helper runs on a half-built stage.
    void init()
    {
        m_stage = std::make_unique<PictureStage>();
        QVERIFY(m_stage->ready());
        ReadingScreens::handTo(m_makers);
    }

    // Runs after a failed test too. A failed check returns early from the test function, so the
    // stage is dropped here and not at the end of the tests.
    void cleanup() { m_stage.reset(); }

    void theGlobalSearchWaitsForTheSearchKey()
    {
        SearchViewController *screen = globalSearch();
        QCOMPARE(screen->navigationBar()->titleLabel()->text(), QStringLiteral("搜索"));
        // The frames fit a 320 by 568 window: the bar leaves 10 points on both sides (10 + 300 +
        // 10) and ends at 71 + 40 = 111. The table starts 7 points lower at 118 and reaches the
        // bottom edge, 118 + 450 = 568.
        QCOMPARE(screen->localSearchBar()->frame(), QRectF(10, 71, 300, 40));
        QCOMPARE(screen->tableView()->frame(), QRectF(0, 118, 320, 450));
        QVERIFY(screen->blackButton()->isHidden());
        // Runs the event loop for a moment, so that a request sent by mistake on loading would
        // reach the log before it is checked to be empty.
        QTest::qWait(50);
        QVERIFY(posted().isEmpty());
        // Nothing found yet, nothing to load more of.
        QVERIFY(!ViewQuery::visibleTexts(screen->view()).contains(QStringLiteral("上拉加载更多")));
    }

    // "1" for every new search, one more after each answer, unchanged by a failure.
    void thePageCounterFollowsTheAnswers()
    {
        SearchViewController *screen = globalSearch();
        QVERIFY(search(screen, QStringLiteral("山河")));
        QCOMPARE(posted().size(), 1);
        const PostedRequest first = posted().first();
        // The comparison of string lists is sensitive to order, so this fixes the sequence of the
        // posted fields as well as their names.
        QCOMPARE(first.fieldNames(), (QStringList{"uuid", "siteid", "clienttype", "version", "type", "resourceid", "page", "num", "keyword"}));
        QCOMPARE(first.field(QStringLiteral("page")), QStringLiteral("1"));
        QCOMPARE(first.field(QStringLiteral("num")), QStringLiteral("20"));
        QCOMPARE(first.field(QStringLiteral("type")), QStringLiteral("0"));
        QCOMPARE(first.field(QStringLiteral("resourceid")), QString());
        // The counter names the page to ask for next: page "1" was posted, and its answer moved
        // the counter to "2".
        QCOMPARE(screen->page(), QStringLiteral("2"));
        QCOMPARE(screen->dataSoure().size(), 20);

        screen->dragToGetMore();
        QTRY_COMPARE(screen->page(), QStringLiteral("3"));
        QCOMPARE(posted().last().field(QStringLiteral("page")), QStringLiteral("2"));
        QVERIFY(screen->dataSoure().size() > 20);

        // With the connection dropped, the request for page 3 fails. The counter must stay at "3",
        // or the next drag would skip that page.
        m_stage->harness.portal().setBehaviour(searchScreenPath, RouteBehaviour::fromName(QStringLiteral("drop")));
        screen->dragToGetMore();
        QTRY_VERIFY(ShownMessages::texts(screen->view()).contains(SearchViewController::failedMessage));
        QCOMPARE(screen->page(), QStringLiteral("3"));
        m_stage->harness.portal().clearBehaviours();
        // The retry posts page "3" again, and its answer moves the counter to "4".
        screen->dragToGetMore();
        QTRY_COMPARE(screen->page(), QStringLiteral("4"));
        QCOMPARE(posted().last().field(QStringLiteral("page")), QStringLiteral("3"));

        // A new keyword after three loaded pages starts over: it posts page "1", not "4".
        QVERIFY(search(screen, QStringLiteral("地质")));
        QCOMPARE(posted().last().field(QStringLiteral("page")), QStringLiteral("1"));
        QCOMPARE(screen->page(), QStringLiteral("2"));
    }

    void keywordsGoAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("barAfter");

        QTest::newRow("empty") << "" << "" << "";
        // Text made up of blanks alone is sent as an empty keyword and also cleared from the bar.
        // In the next row the blanks around a word are kept, so there is no general trimming.
        QTest::newRow("blank") << " \n " << "" << "";
        QTest::newRow("blanks around words") << " 山河 " << " 山河 " << " 山河 ";
    }

    void keywordsGoAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QFETCH(QString, barAfter);
        SearchViewController *screen = globalSearch();
        QVERIFY(search(screen, typed));
        QCOMPARE(posted().last().field(QStringLiteral("keyword")), sent);
        QCOMPARE(screen->localSearchBar()->text(), barAfter);
    }

    // What a failed, refused or unreadable answer leaves: the rows and the counter.
    void unusableAnswersChangeNothing_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<bool>("message");

        QTest::newRow("dropped") << "drop" << true;
        QTest::newRow("server error") << "http500" << true;
        QTest::newRow("not JSON") << "brokenJson" << true;
        // The refusal is readable JSON, so the screen keeps its rows without a message. The other
        // three rows expect the failed message.
        QTest::newRow("errorCode") << "errorCode" << false;
    }

    void unusableAnswersChangeNothing()
    {
        QFETCH(QString, behaviour);
        QFETCH(bool, message);
        SearchViewController *screen = globalSearch();
        QVERIFY(search(screen, QStringLiteral("山河")));
        // Holds its own list value, so a later change to the screen's rows cannot alter what they
        // are compared with.
        const QList<TitleEntity> shown = screen->dataSoure();

        m_stage->harness.portal().setBehaviour(searchScreenPath, RouteBehaviour::fromName(behaviour));
        // The search is started by hand because search() waits for the counter to reach "2", which
        // these answers do not bring about.
        screen->localSearchBar()->setText(QStringLiteral("地质"));
        screen->searchBarSearchButtonClicked();
        // The first search is request one, so two means the failing one went out. A dropped
        // request may be sent again, hence "at least".
        QTRY_VERIFY(posted().size() >= 2);
        // Where a message is expected, its appearance shows that the answer was handled. The
        // errorCode reply gives no visible sign, so a fixed wait gives it time to do damage before
        // the checks.
        if (message)
            QTRY_VERIFY(ShownMessages::texts(screen->view()).contains(SearchViewController::failedMessage));
        else
            QTest::qWait(200);
        // A failure must not be presented as a search that found nothing.
        QVERIFY(!ShownMessages::texts(screen->view()).contains(SearchViewController::noResultsMessage));
        QCOMPARE(screen->dataSoure(), shown);
        // A new search set the counter back to "1"; nothing advanced it.
        QCOMPARE(screen->page(), QStringLiteral("1"));
        QVERIFY(!screen->loadMoreControl()->isLoading());
    }

    // More through the drag-up footer: a page that comes adds its rows after the shown ones and
    // moves the counter on; one that brings no answer leaves both, and the footer ends either way.
    void moreAfterTheShownPage_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<bool>("grows");
        QTest::addColumn<bool>("message");

        QTest::newRow("the next page, late but in time") << "late" << true << false;
        QTest::newRow("dropped") << "drop" << false << true;
        QTest::newRow("an errorCode reply") << "errorCode" << false << false;
        QTest::newRow("broken JSON") << "brokenJson" << false << true;
        QTest::newRow("an empty body") << "empty" << false << true;
    }

    void moreAfterTheShownPage()
    {
        QFETCH(QString, behaviour);
        QFETCH(bool, grows);
        QFETCH(bool, message);
        SearchViewController *screen = globalSearch();
        QVERIFY(search(screen, QStringLiteral("山河")));
        const QList<TitleEntity> shown = screen->dataSoure();
        // A full first page of 20 rows is the base for the checks below, which compare the first
        // 20 rows after loading more.
        QCOMPARE(shown.size(), 20);

        // Set after the first search, so that page 1 arrives normally and the behaviour applies to
        // page 2.
        m_stage->harness.portal().setBehaviour(searchScreenPath, RouteBehaviour::fromName(behaviour, 300));
        // Goes through the gesture and the footer, whereas the page counter test calls
        // dragToGetMore() directly.
        Scrolling::dragUpPastTheEnd(screen->tableView());
        // A dropped read may be sent again by the transport.
        QTRY_VERIFY(posted().size() >= 2);
        QTRY_VERIFY(!screen->loadMoreControl()->isLoading());
        QCOMPARE(posted().last().field(QStringLiteral("page")), QStringLiteral("2"));
        // A page that arrives must leave the first 20 rows as they were and append at least one.
        // The table's row count has to match the list, which shows that the table was refreshed
        // too.
        if (grows) {
            QTRY_COMPARE(screen->page(), QStringLiteral("3"));
            QCOMPARE(screen->dataSoure().mid(0, 20), shown);
            QVERIFY(screen->dataSoure().size() > 20);
            QCOMPARE(screen->tableView()->numberOfRowsInSection(0), int(screen->dataSoure().size()));
        } else {
            if (message)
                QTRY_VERIFY(ShownMessages::texts(screen->view()).contains(SearchViewController::failedMessage));
            // The counter stays at "2", so another drag would ask for the same page again.
            QCOMPARE(screen->page(), QStringLiteral("2"));
            QCOMPARE(screen->dataSoure(), shown);
        }
        // Checked in both directions: the message must also be absent after a successful page and
        // after an errorCode reply.
        QCOMPARE(ShownMessages::texts(screen->view()).contains(SearchViewController::failedMessage), message);
    }

    void anEmptyGroupSaysSoOnEachScreen()
    {
        SearchViewController *global = globalSearch();
        // Fills the list first, so that the empty answer has rows to remove. In contrast to a
        // failure, an empty result clears the rows, and it still moves the counter to "2", which
        // search() waits for.
        QVERIFY(search(global, QStringLiteral("山河")));
        QVERIFY(search(global, QStringLiteral("无此内容的词")));
        QTRY_VERIFY(ShownMessages::texts(global->view()).contains(QStringLiteral("没有相关内容")));
        QVERIFY(global->dataSoure().isEmpty());
        QCOMPARE(global->tableView()->numberOfRowsInSection(0), 0);

        QWLMDSearchViewController *channel = channelResults(QStringLiteral("无此内容的词"), QStringLiteral("102"));
        QTRY_VERIFY(ShownMessages::texts(channel->view()).contains(QStringLiteral("没有更多内容")));
        // The two screens word their empty result differently. Texts are read from the channel's
        // own view, so the message on the global screen below it does not count.
        QVERIFY(!ShownMessages::texts(channel->view()).contains(QStringLiteral("没有相关内容")));
    }

    // The channel's results search the box's text in the channel's column as soon as they load,
    // and keep each result's own column.
    void channelResultsSearchAtOnce()
    {
        QWLMDSearchViewController *screen = channelResults(QStringLiteral("山河"), QStringLiteral("102"));
        QCOMPARE(screen->navigationBar()->titleLabel()->text(), QStringLiteral("搜索结果"));
        // With no search bar, the table starts at 64 and fills the rest of the window: 64 + 504 =
        // 568.
        QCOMPARE(screen->tableView()->frame(), QRectF(0, 64, 320, 504));
        QVERIFY(!screen->localSearchBar());
        QTRY_COMPARE(screen->page(), QStringLiteral("2"));
        QCOMPARE(posted().size(), 1);
        QCOMPARE(posted().first().field(QStringLiteral("keyword")), QStringLiteral("山河"));
        QCOMPARE(posted().first().field(QStringLiteral("resourceid")), QStringLiteral("102"));
        QVERIFY(!screen->dataSoure().isEmpty());
        for (const TitleEntity &item : screen->dataSoure())
            QCOMPARE(item.strInfoResourceId, std::optional<QString>(QStringLiteral("102")));

        // With an empty keyword and resourceid the results come from several columns. More than
        // one distinct id shows that the screen leaves the id of a result alone and does not write
        // its own over it.
        QWLMDSearchViewController *everywhere = channelResults(QString(), QString());
        QTRY_COMPARE(everywhere->page(), QStringLiteral("2"));
        QSet<QString> columns;
        for (const TitleEntity &item : everywhere->dataSoure())
            columns.insert(item.strInfoResourceId.value_or(QString()));
        QVERIFY(columns.size() > 1);

        // The stack holds the base screen and two result screens. The left button takes one off,
        // leaving two.
        screen->leftButtonAction();
        QTRY_COMPARE(m_stage->root->viewControllers().size(), 2);
    }

    void rowHeightsFollowTheListStyleAlone_data()
    {
        QTest::addColumn<QString>("listType");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<double>("height");

        // The picture flag is set against expectation in places: style 1 has a picture and stays
        // at 75, style 6 has none and still gets 155. An empty style gets the same 90 as style 3.
        QTest::newRow("1") << "1" << true << 75.0;
        QTest::newRow("3") << "3" << false << 90.0;
        QTest::newRow("6 without picture") << "6" << false << 155.0;
        QTest::newRow("7") << "7" << true << 210.0;
        QTest::newRow("9") << "9" << false << 160.0;
        QTest::newRow("none") << "" << true << 90.0;
    }

    void rowHeightsFollowTheListStyleAlone()
    {
        QFETCH(QString, listType);
        QFETCH(bool, picture);
        QFETCH(double, height);
        TitleEntity record;
        record.listType = listType;
        if (picture)
            record.strInfoPic = QStringLiteral("http://example.invalid/a.jpg");
        QCOMPARE(SearchViewController::heightForListType(record), height);
    }

    void resultsOpenByTheirType()
    {
        SearchViewController *screen = globalSearch();
        // An empty keyword brings results of mixed types, among them the type "8" this test needs.
        QVERIFY(search(screen, QString()));
        const QList<TitleEntity> rows = screen->dataSoure();
        // Gives the index of the first row of that type, or -1 if there is none. The caller checks
        // for -1 before using it as a row.
        const auto indexOf = [&rows](const QString &type) {
            for (qsizetype n = 0; n < rows.size(); ++n) {
                if (rows.at(n).infoType == type)
                    return int(n);
            }
            return -1;
        };
        const int column = indexOf(QStringLiteral("8"));
        QVERIFY(column >= 0);
        screen->didSelectRow(rows, column);
        // Three screens: the base, the search and the one opened by the row.
        QTRY_COMPARE(m_stage->root->viewControllers().size(), 3);
        QVERIFY(qobject_cast<BaseTableDemoViewController *>(m_stage->root->topViewController()));
    }

private:
    // Belongs to the test object and not to the stage, so it lives on from test to test, and
    // init() hands it to ReadingScreens again for each new stage.
    ScreenMakers m_makers;
};

PORTAL_TEST(SearchScreenTest)
#include "SearchScreenTest.moc"
