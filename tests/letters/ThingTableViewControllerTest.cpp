/*
 * Drives the matter screens against the sample portal: the paged list, the search opened from it,
 * the query by number and code, and the page of one matter. A test sets how a route behaves before
 * the request it should affect, pushes or taps a screen, waits for the answer, then compares what
 * the screen shows with the requests the portal recorded. The list and the matter's page send
 * their first request on being pushed, so their setters and the portal's behaviour must come
 * before the push. The list and the search post to one route, so its record mixes the requests of
 * both.
 */
#include "LettersScreenTest.h"
#include "PageScript.h"
#include "ShownMessages.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "letters/HandleFilesViewController.h"
#include "letters/LdxxLocalStorage.h"
#include "letters/ThingArticalViewController.h"
#include "letters/ThingSelectViewController.h"
#include "letters/ThingTableViewCell.h"
#include "letters/ThingTableViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WebView.h"
#include "util/PentharUtil.h"
#include "widgets/TopView.h"

#include <QTest>

using namespace platform;

namespace {

const QString thingListPath = LdxxStage::path(QStringLiteral("/getTransactList.jsp"));

// The page numbers asked for on the shared route, oldest first, so the last entry belongs to the
// latest request whichever screen sent it.
QStringList thingPagesAsked(SamplePortal &portal)
{
    QStringList pages;
    for (const PostedRequest &request : portal.posted(thingListPath))
        pages.append(request.field(QStringLiteral("pagenum")));
    return pages;
}

} // namespace

// The matter list and search over the sample portal's 40 public matters, the query by pair and
// the matter's page.
class ThingTableViewControllerTest : public LettersScreenTest
{
    Q_OBJECT

    ThingTableViewController *openList(const QString &isMyThing = {})
    {
        // The fields are set before the push because the push starts the first request. A null
        // isMyThing leaves the setter uncalled, which is not the same as passing an empty string.
        // A failed push gives nullptr, so callers check the result before using it.
        auto *list = new ThingTableViewController;
        list->setSysid(QStringLiteral("121"));
        if (!isMyThing.isNull())
            list->setIsMyThing(isMyThing);
        return m_stage->push(list) ? list : nullptr;
    }

    // Asks for the next page and waits for its answer; the page number the last request asked for.
    QString more(ThingTableViewController *list)
    {
        // The number comes from the request the portal recorded, not from list->page(). The two
        // differ after a failure: a dropped second page was asked for as "2" while the list still
        // stands at "1".
        list->requestMoreData();
        LdxxStage::settled(list);
        return m_harness->portal().posted(thingListPath).last().field(QStringLiteral("pagenum"));
    }

private slots:
    // A page that failed is asked for again; a page past the last adds nothing and counts.
    void pageNumbersAcrossFailures()
    {
        // With 40 matters and 15 to a page, the rows grow 15, 30, 40 and then stay at 40, while
        // the numbers asked for run 2 (dropped), 2, 3, 4, 5.
        ThingTableViewController *list = openList();
        QVERIFY(list);
        QTRY_COMPARE(list->dataArray().size(), 15);
        QCOMPARE(list->page(), QStringLiteral("1"));
        QCOMPARE(list->keyword(), QString(""));
        const PostedRequest first = m_harness->portal().posted(thingListPath).first();
        // The first four field names are skipped; the rest must match in this order. Without a
        // login, a keyword or the own-matters flag, just the system id, the page size and the page
        // number remain.
        QCOMPARE(first.fieldNames().mid(4), (QStringList{"sysid", "num", "pagenum"}));
        QCOMPARE(first.field("num"), QStringLiteral("15"));
        // The label is either not created yet or hidden, and both count as no notice on a list
        // with rows.
        QTRY_VERIFY(!list->alertLabel() || !list->alertLabel()->isVisible());

        m_harness->portal().setBehaviour(thingListPath, RouteBehaviour::fromName(QStringLiteral("drop")));
        // The dropped request asked for page 2, yet the list's own number and rows stay as they
        // were, so the next call asks for page 2 again.
        QCOMPARE(more(list), QStringLiteral("2"));
        QCOMPARE(list->page(), QStringLiteral("1"));
        QCOMPARE(list->dataArray().size(), 15);
        m_harness->portal().clearBehaviours();
        QCOMPARE(more(list), QStringLiteral("2"));
        QCOMPARE(list->dataArray().size(), 30);
        // Index 15 is the first row of the second page, which shows that the page was appended
        // behind the first 15 rows and did not replace them.
        QCOMPARE(list->dataArray().value(15).value("title").toString(), QStringLiteral("关于耕地保护的建议"));
        QCOMPARE(more(list), QStringLiteral("3"));
        QCOMPARE(list->dataArray().size(), 40);
        // The third page brought the last 10 rows and isMore became "0". That flag does not stop
        // requestMoreData: page 4 is still asked for, adds no rows and moves the number to 4, so
        // the call after it asks for 5.
        QCOMPARE(list->isMore(), QStringLiteral("0"));
        QCOMPARE(more(list), QStringLiteral("4"));
        QCOMPARE(list->dataArray().size(), 40);
        QCOMPARE(list->page(), QStringLiteral("4"));
        QCOMPARE(more(list), QStringLiteral("5"));
    }

    void theFirstPage_data()
    {
        QTest::addColumn<QString>("isMyThing");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("label");
        QTest::newRow("own, signed in") << "1" << true << "" << 3 << "";
        QTest::newRow("own, no login file") << "1" << false << "" << 0 << "暂无相关办件";
        // The null QString makes openList skip the own-matters flag. The unreadable reply still
        // brings up the label, but with no text, unlike the readable answer without rows above it.
        QTest::newRow("broken JSON") << QString() << false << "brokenJson" << 0 << "";
    }

    void theFirstPage()
    {
        QFETCH(QString, isMyThing);
        QFETCH(bool, signedIn);
        QFETCH(QString, behaviour);
        QFETCH(int, rows);
        QFETCH(QString, label);
        // The login file holds the md5 of the password, not the password as typed.
        if (signedIn)
            QVERIFY(LdxxStage::writeLogin({{"logid", "sample"}, {"pwd", PentharUtil::md5(QStringLiteral("123456"))}}));
        m_harness->portal().setBehaviour(thingListPath, RouteBehaviour::fromName(behaviour));
        ThingTableViewController *list = openList(isMyThing);
        QVERIFY(list);
        // With 0 rows expected, the size check would pass before any answer came. Waiting first
        // for the request and then for the hud to be missing, hidden or without text keeps the
        // check from passing too early.
        QTRY_COMPARE(m_harness->portal().posted(thingListPath).size(), 1);
        QTRY_VERIFY(!list->hud() || !list->hud()->isShowing() || list->hud()->labelText().isEmpty());
        QTRY_COMPARE(list->dataArray().size(), rows);
        if (rows) {
            // The three cells fit on the screen together, so the visible cells can be counted
            // against the rows. The cells are waited for because they can appear later than the
            // data.
            QTRY_COMPARE(list->resourceTable()->visibleCells().size(), rows);
            QVERIFY(!list->alertLabel() || !list->alertLabel()->isVisible());
            auto *cell = qobject_cast<ThingTableViewCell *>(list->resourceTable()->visibleCells().first());
            QCOMPARE(cell->titleLable()->text(), QStringLiteral("关于用地审批进度的咨询"));
            QCOMPARE(cell->timeLable()->text(), QStringLiteral("提交时间：2015-06-12"));
            QCOMPARE(cell->sourceLable()->text(), QStringLiteral("处理状态：已办结"));
        } else {
            QTRY_VERIFY(list->alertLabel());
            QCOMPARE(list->alertLabel()->text(), label);
            // The label spans the full 320 points of width, from 84 down to 134.
            QCOMPARE(list->alertLabel()->frame(), QRectF(0, 84, 320, 50));
        }
    }

    // A transfer that fails on the very first page shows a timeout message and leaves the list
    // without rows.
    void aFailedFirstPageSaysSo()
    {
        m_harness->portal().setBehaviour(thingListPath, RouteBehaviour::fromName(QStringLiteral("drop")));
        ThingTableViewController *list = openList();
        QVERIFY(list);
        QVERIFY(ShownMessages::waitFor(list->view(), QStringLiteral("请求超时"), ShownMessages::Phase::Showing, 8000));
        QVERIFY(list->dataArray().isEmpty());
    }

    void aCellShowsWhatItsRowHas_data()
    {
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("whole") << QVariantMap{{"title", "题"}, {"submitdate", "2015-06-01"}, {"state", "处理中"}}
                               << QStringList{"题", "提交时间：2015-06-01", "处理状态：处理中"};
        // A missing date and a state of two blanks both leave the bare prefix, so the line keeps
        // its caption even without a value.
        QTest::newRow("no date, blank state") << QVariantMap{{"title", "题"}, {"state", "  "}} << QStringList{"题", "提交时间：", "处理状态："};
    }

    void aCellShowsWhatItsRowHas()
    {
        QFETCH(QVariantMap, row);
        QFETCH(QStringList, texts);
        // The cell is filled without a table: setCellData takes the rows and an index, and 0 picks
        // the single row given.
        ThingTableViewCell cell(TableViewCell::Style::Default, QStringLiteral("ThingTableViewCell"));
        cell.setCellData({row}, 0);
        QCOMPARE((QStringList{cell.titleLable()->text(), cell.timeLable()->text(), cell.sourceLable()->text()}), texts);
    }

    // Search: the first answer makes the results; an answer other than "1" keeps them.
    void theSearch()
    {
        // The steps build on each other: the row counts 4, 15 and 30 and the page numbers depend
        // on what the earlier searches left behind, so moving a step changes what the later ones
        // must find.
        ThingTableViewController *list = openList();
        QVERIFY(list);
        QTRY_COMPARE(list->dataArray().size(), 15);
        Touch::tap(list->navigationBar()->extraButton());
        auto *search = m_stage->waitForTop<ThingSelectViewController>();
        QVERIFY(search);
        QCOMPARE(search->page(), QStringLiteral("1"));
        QCOMPARE(search->navigationBar()->titleLabel()->text(), QStringLiteral("办件查询"));
        QCOMPARE(search->localSearchBar()->placeholder(), QStringLiteral("输入标题"));
        const QString loadMore = QStringLiteral("上拉加载更多");
        QTRY_VERIFY(search->isOnScreen());
        // The load-more text must be missing until there are results; the same text is looked for
        // again after the first successful search.
        QVERIFY(!ViewQuery::visibleTexts(search->view()).contains(loadMore));

        // Asking for more before any search moves the page number to 2 but makes no results:
        // dataSoure stays null, which is not the same as an empty list.
        search->requestInfoList(PagedListLoader::Kind::More);
        QVERIFY(LdxxStage::settled(search));
        QVERIFY(!search->dataSoure());
        QCOMPARE(search->page(), QStringLiteral("2"));

        search->localSearchBar()->setText(QStringLiteral("用地"));
        search->requestInfoList(PagedListLoader::Kind::Refresh);
        // dataSoure is null until the first good answer, so the test waits for the pointer before
        // reading its size.
        QTRY_VERIFY(search->dataSoure());
        QCOMPARE(search->dataSoure()->size(), 4);
        QTRY_VERIFY(ViewQuery::visibleTexts(search->view()).contains(loadMore));
        QCOMPARE(m_harness->portal().posted(thingListPath).last().field("keyword"), QStringLiteral("用地"));

        // A search without hits shows its message and keeps the 4 rows of the search before it.
        search->localSearchBar()->setText(QStringLiteral("没有这样的标题"));
        search->requestInfoList(PagedListLoader::Kind::Refresh);
        QVERIFY(ShownMessages::waitFor(search->view(), QStringLiteral("没有相关内容"), ShownMessages::Phase::Showing, 8000));
        QCOMPARE(search->dataSoure()->size(), 4);

        // A keyword of blanks is left out of the request altogether, not sent as an empty field,
        // and the search then returns an unfiltered first page of 15.
        search->localSearchBar()->setText(QStringLiteral("  "));
        search->requestInfoList(PagedListLoader::Kind::Refresh);
        QTRY_COMPARE(search->dataSoure()->size(), 15);
        QVERIFY(!m_harness->portal().posted(thingListPath).last().hasField("keyword"));

        // The refresh and the More after it both fail here. The rows stay at 15 and the number at
        // 1, so once the portal answers again, More asks for page 2 and the rows grow to 30
        // without a gap.
        m_harness->portal().setBehaviour(thingListPath, RouteBehaviour::fromName(QStringLiteral("drop")));
        search->requestInfoList(PagedListLoader::Kind::Refresh);
        QVERIFY(ShownMessages::waitFor(search->view(), QStringLiteral("请求数据失败"), ShownMessages::Phase::Showing, 8000));
        // The failed refresh has to end before the More begins, so that the page number checked
        // next is the one the More left.
        QVERIFY(LdxxStage::settled(search));
        search->requestInfoList(PagedListLoader::Kind::More);
        QVERIFY(LdxxStage::settled(search));
        QCOMPARE(search->page(), QStringLiteral("1"));
        QCOMPARE(search->dataSoure()->size(), 15);
        m_harness->portal().clearBehaviours();
        search->requestInfoList(PagedListLoader::Kind::More);
        QVERIFY(LdxxStage::settled(search));
        QCOMPARE(search->dataSoure()->size(), 30);
        QCOMPARE(thingPagesAsked(m_harness->portal()).last(), QStringLiteral("2"));

        // The table has not been scrolled by the test, so the first visible cell is the first
        // matter, whose id is 5000.
        Touch::tap(search->searchTable()->visibleCells().first());
        auto *matter = m_stage->waitForTop<ThingArticalViewController>();
        QVERIFY(matter);
        QCOMPARE(matter->transactid(), QStringLiteral("5000"));
    }

    // Editing lays the black button over the screen and shows the cancel button; tapping the black
    // button ends both. The search is pushed directly, without the list beneath it, because the
    // list's first page would land on the same route and spoil the check that nothing was sent.
    void theSearchBarDimsWhileEdited()
    {
        auto *search = new ThingSelectViewController;
        QVERIFY(m_stage->push(search));
        search->localSearchBar()->becomeFirstResponder();
        QTRY_VERIFY(search->blackButton()->isVisible());
        QVERIFY(search->localSearchBar()->showsCancelButton());
        Touch::tap(search->blackButton());
        QTRY_VERIFY(!search->blackButton()->isVisible());
        QVERIFY(!search->localSearchBar()->showsCancelButton());
        QVERIFY(m_harness->portal().posted(thingListPath).isEmpty());
    }

    void theQueryNeedsBothValues_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("opens");
        QTest::newRow("blank number") << "   " << "271828" << false;
        QTest::newRow("no code") << "2015061200001" << "" << false;
        // Blanks count when the value is sent but not when it is tested for being empty: three
        // blanks are refused, while a padded number passes and reaches the server with its blanks.
        QTest::newRow("padded, sent as typed") << " 2015061200001 " << "271828" << true;
    }

    void theQueryNeedsBothValues()
    {
        QFETCH(QString, number);
        QFETCH(QString, code);
        QFETCH(bool, opens);
        auto *query = new HandleFilesViewController;
        QVERIFY(m_stage->push(query));
        // No pair has been stored in this test, so the table of stored pairs and its label stay
        // hidden.
        QVERIFY(!query->resoultTable()->isVisible());
        QVERIFY(!query->acceptIdLabel()->isVisible());
        query->acceptId()->setText(number);
        query->selectId()->setText(code);
        Touch::tap(LdxxStage::button(query->view(), QStringLiteral("查  询")));
        // A refused query raises the alert and stays on the same screen, so there is no request to
        // look for and the test ends here.
        if (!opens) {
            QVERIFY(m_stage->waitForAlert(QStringLiteral("编号或查询码为空")));
            QCOMPARE(m_stage->top(), query);
            return;
        }
        auto *matter = m_stage->waitForTop<ThingArticalViewController>();
        QVERIFY(matter);
        QTRY_COMPARE(m_harness->portal().posted(LdxxStage::path(QStringLiteral("/searchTransact.jsp"))).size(), 1);
        const PostedRequest posted = m_harness->portal().posted(LdxxStage::path(QStringLiteral("/searchTransact.jsp"))).first();
        QCOMPARE(posted.field("mailnumber"), number);
        QCOMPARE(posted.field("querycode"), code);
        // The padded number is no matter of the server's.
        QVERIFY(ShownMessages::waitFor(matter->view(), QStringLiteral("没有相关办件"), ShownMessages::Phase::Showing, 8000));
    }

    void theStoredPairsFillTheFields()
    {
        // The pairs are stored before the screen is made, so that it finds them when it opens and
        // shows the table.
        LdxxLocalStorage storage;
        QVERIFY(storage.storeMailQuery(QStringLiteral("2015061200001"), QStringLiteral("271828")));
        QVERIFY(storage.storeMailQuery(QStringLiteral("2015061100002"), QStringLiteral("271965")));
        QVERIFY(storage.storeMailQuery(QStringLiteral("2015061000003"), QStringLiteral("272102")));
        auto *query = new HandleFilesViewController;
        QVERIFY(m_stage->push(query));
        QVERIFY(query->resoultTable()->isVisible());
        QTRY_COMPARE(query->resoultTable()->visibleCells().size(), 3);
        QCOMPARE(query->resoultTable()->rectForRowAtIndexPath(IndexPath::forRow(1, 0)).height(), 40.0);
        // Row 1 is the middle of three pairs, so it is the same pair whether the table runs oldest
        // or newest first. Tapping it fills both fields without leaving the screen or sending the
        // query by itself.
        Touch::tap(query->resoultTable()->cellForRowAtIndexPath(IndexPath::forRow(1, 0)));
        QCOMPARE(query->acceptId()->text(), QStringLiteral("2015061100002"));
        QCOMPARE(query->selectId()->text(), QStringLiteral("271965"));
        QCOMPARE(m_stage->top(), query);
        Touch::tap(LdxxStage::button(query->view(), QStringLiteral("重  置")));
        QVERIFY(query->acceptId()->text().isEmpty() && query->selectId()->text().isEmpty());
    }

    void theMattersPage_data()
    {
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<QString>("message");
        // The byQuery value "YES" sends the number and code to one route; without it the id goes
        // to another.
        QTest::newRow("by pair") << QVariantMap{{"byQuery", "YES"}, {"transactno", "2015061200001"}, {"querycode", "271828"}} << "/searchTransact.jsp"
                                 << "" << "";
        QTest::newRow("by id") << QVariantMap{{"transactid", "5001"}} << "/getTransactByid.jsp" << "" << "";
        QTest::newRow("unknown id") << QVariantMap{{"transactid", "77"}} << "/getTransactByid.jsp" << "" << "没有相关办件";
        QTest::newRow("dropped") << QVariantMap{{"transactid", "5001"}} << "/getTransactByid.jsp" << "drop" << "请求超时";
    }

    void theMattersPage()
    {
        QFETCH(QVariantMap, values);
        QFETCH(QString, path);
        QFETCH(QString, behaviour);
        QFETCH(QString, message);
        m_harness->portal().setBehaviour(LdxxStage::path(path), RouteBehaviour::fromName(behaviour));
        auto *matter = new ThingArticalViewController;
        // A key the row lacks reads as an empty string, so the setters can be called for both
        // kinds of query.
        matter->setByQuery(values.value("byQuery").toString());
        matter->setTransactno(values.value("transactno").toString());
        matter->setQuerycode(values.value("querycode").toString());
        matter->setTransactid(values.value("transactid").toString());
        QVERIFY(m_stage->push(matter));
        QTRY_VERIFY(!m_harness->portal().posted(LdxxStage::path(path)).isEmpty());
        // The names are compared whole, with nothing skipped as in the list's requests: these
        // routes get the pair or the id and no other field.
        const QStringList fields = values.contains("byQuery") ? QStringList{"mailnumber", "querycode"} : QStringList{"transactid"};
        QCOMPARE(m_harness->portal().posted(LdxxStage::path(path)).first().fieldNames(), fields);
        if (!message.isEmpty()) {
            QVERIFY(ShownMessages::waitFor(matter->view(), message, ShownMessages::Phase::Showing, 8000));
            // After a failure the page must hold no text. The script falls back to an empty string
            // when the document has no body yet.
            QVERIFY(PageScript::evaluate(matter->webView(), QStringLiteral("document.body ? document.body.innerText : ''")).isEmpty());
            return;
        }
        const QString shown = values.contains("byQuery") ? QStringLiteral("2015061200001") : QStringLiteral("关于土地征收补偿的咨询");
        // The page holds more than the expected text, so the condition looks for it inside the
        // body: the number for a pair, the title for an id.
        QVERIFY(PageScript::answers(matter->webView(), QStringLiteral("document.body ? document.body.innerText : ''"),
                                    [&shown](const QString &text) { return text.contains(shown); }));
    }
};

PORTAL_TEST(ThingTableViewControllerTest)
#include "ThingTableViewControllerTest.moc"
