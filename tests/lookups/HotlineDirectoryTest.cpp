/*
 * Each case opens one screen on a new LookupStage, waits for the requests that screen posts to the
 * harness's portal, and compares the posted fields, the controller's data and the laid-out views
 * with fixed values. The open helpers hand the screens addresses on that portal, and a test that
 * needs a special reply sets the route before the request it is meant for. Replies arrive
 * asynchronously, so the first check after an action is a waiting one and the plain comparisons
 * follow it. Where nothing visible is expected to happen, a test waits for the post and then a
 * short fixed time before it looks.
 */
#include "LookupStage.h"
#include "TestRegistry.h"

#include "lookups/HMTCXCell.h"
#include "lookups/HMTCXViewController.h"
#include "lookups/HMTDetailCells.h"
#include "lookups/HMTDetailViewController.h"
#include "lookups/HMTWebViewController.h"
#include "lookups/TelephoneCell.h"
#include "lookups/TelephoneViewController.h"

#include "platform/core/Application.h"
#include "platform/core/Values.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"

#include <QJsonObject>
#include <QTest>

using namespace platform;

namespace {

const QString gridPath = QStringLiteral("/Interface/HMT/HMTCX.jsp");
const QString listPath = QStringLiteral("/Interface/HMT/HMTList.jsp");
const QString detailPath = QStringLiteral("/Interface/HMT/HMTArtical.jsp");

} // namespace

// The hotline directory: the category grid, a category's paged list and an organisation's
// detail with its dialling and web page.
class HotlineDirectoryTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<LookupStage> m_stage;

    // The grid is given the list and detail addresses as well as its own, because it passes them
    // on: the list opened by a tap must know where its details come from. Tests may override only
    // the resource id.
    HMTCXViewController *openGrid(const QString &resId = QStringLiteral("1"))
    {
        auto *grid = new HMTCXViewController(m_stage->url(gridPath), resId, QStringLiteral("号码通"), m_stage->url(listPath),
                                             m_stage->url(detailPath));
        m_stage->show(grid);
        return grid;
    }

    // The title is the same whatever itemId is asked for, so a test that cares about the
    // category's name builds its own controller.
    TelephoneViewController *openList(const QString &itemId)
    {
        auto *list = new TelephoneViewController(m_stage->url(listPath), itemId, QStringLiteral("政务服务"), m_stage->url(detailPath));
        m_stage->show(list);
        return list;
    }

    HMTDetailViewController *openDetail(const QString &telephoneid)
    {
        auto *detail = new HMTDetailViewController(telephoneid, m_stage->url(detailPath), QStringLiteral("示例"));
        m_stage->show(detail);
        return detail;
    }

    // Call this before openDetail, as the screen posts its request once it is shown. The route
    // keeps its own copy of the reply and gives it to every request, whatever was posted.
    void serveDetail(const QJsonObject &reply)
    {
        m_stage->harness.portal().addRoute(detailPath, [reply](const PostedRequest &) { return RouteReply::json(reply); });
    }

private slots:
    void init()
    {
        // The stage is rebuilt for every test function and every data row, so counts of posts and
        // alerts start from nothing and the tests can compare them with exact numbers.
        m_stage = std::make_unique<LookupStage>();
        QVERIFY(m_stage->ready());
    }
    // QtTest runs this even when a failed check has left the test early, so the stage and its
    // screens go before the next init.
    void cleanup() { m_stage.reset(); }

    void gridShowsTheCategoriesTwoARow()
    {
        HMTCXViewController *grid = openGrid();
        // The wait covers the round trip to the portal. The expected value is wrapped in qsizetype
        // to give both sides the type of size().
        QTRY_COMPARE(grid->dataArray().size(), qsizetype(8));
        QCOMPARE(m_stage->posted(gridPath).first().field(QStringLiteral("resourceid")), QStringLiteral("1"));
        // The grid starts at 64 and ends at 64 + 504 = 568, over the full width of 320.
        QCOMPARE(grid->collectionTable()->frame(), QRectF(0, 64, 320, 504));
        // Data in the array does not mean that cells exist yet; they come with the layout. Waiting
        // for the second item lets the lines below use both cells of the first row.
        QTRY_VERIFY(grid->collectionTable()->cellForItemAtIndexPath(IndexPath::forItem(1, 0)));
        auto *first = static_cast<HMTCXCell *>(grid->collectionTable()->cellForItemAtIndexPath(IndexPath::forItem(0, 0)));
        auto *second = static_cast<HMTCXCell *>(grid->collectionTable()->cellForItemAtIndexPath(IndexPath::forItem(1, 0)));
        // Two to a row, in numbers: margins of 8.5 on both sides and two cells of 146.5 take 17 +
        // 293 = 310 of the 320 points, which leaves 10 between them. The second cell's top of 9,
        // equal to the first's, shows that it did not wrap to a new row.
        QCOMPARE(first->frame(), QRectF(8.5, 9, 146.5, 64));
        QCOMPARE(second->frame().top(), 9.0);
        QCOMPARE(first->nameLabel()->text(), QStringLiteral("政务服务"));
        // Icons come through the image loader.
        QTRY_VERIFY(!first->flagImage()->image().isNull());

        // The tap must carry the category over: its id becomes the list's itemId, its name both
        // the itemName and the title, and the detail address given to the grid arrives unchanged.
        Touch::tap(first);
        auto *list = m_stage->waitForTop<TelephoneViewController>();
        QVERIFY(list);
        QCOMPARE(list->itemId(), QStringLiteral("1"));
        QCOMPARE(list->itemName(), QStringLiteral("政务服务"));
        QCOMPARE(list->navigationBar()->titleLabel()->text(), QStringLiteral("政务服务"));
        QCOMPARE(list->HMTDetailUrl(), m_stage->url(detailPath));
    }

    void gridIgnoresRepliesThatAreNoList_data()
    {
        // Three bodies with no entries to show: a valid but empty array, an object where an array
        // is expected, and text that does not parse.
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("empty list") << QByteArray("[]");
        QTest::newRow("an object") << QByteArray(R"({"errorMsg":"无数据"})");
        QTest::newRow("no JSON") << QByteArray("<html>");
    }

    void gridIgnoresRepliesThatAreNoList()
    {
        QFETCH(QByteArray, reply);
        // All three bodies go out with status 200 and the JSON content type, so only the content
        // can make the grid turn them down.
        m_stage->harness.portal().addRoute(gridPath, [reply](const PostedRequest &) { return RouteReply{200, reply, "application/json", {}}; });
        // The blank resource id tests a second thing in passing: it must reach the portal as an
        // empty field or not at all, never as two spaces.
        HMTCXViewController *grid = openGrid(QStringLiteral("  "));
        QVERIFY(m_stage->waitForPosts(gridPath, 1));
        // An ignored reply gives no signal to wait for. Without this pause the checks below could
        // pass before the reply had even been handled.
        QTest::qWait(100);
        QVERIFY(grid->dataArray().isEmpty());
        QVERIFY(!m_stage->posted(gridPath).first().hasField(QStringLiteral("resourceid"))
                || m_stage->posted(gridPath).first().field(QStringLiteral("resourceid")).isEmpty());
        QCOMPARE(grid->collectionTable()->numberOfItemsInSection(0), 0);
    }

    // Eight a page after the last entry's id: the eighth row shows on the first screen, so the
    // next page comes at once. A refresh starts over from the first page.
    void listPagesAndRefreshes()
    {
        TelephoneViewController *list = openList(QStringLiteral("1"));
        // Category 1 has 13 entries, which come as a full page of 8 and a rest of 5. The second
        // request therefore carries T008, the last id of the first page, and afterwards max_id
        // stands at T013.
        QTRY_COMPARE(list->dataListArray().size(), qsizetype(13));
        QList<PostedRequest> posted = m_stage->posted(listPath);
        // Exactly two posts: the short second page must not set off a third request.
        QCOMPARE(posted.size(), 2);
        QCOMPARE(posted.first().field(QStringLiteral("itemid")), QStringLiteral("1"));
        QCOMPARE(posted.first().field(QStringLiteral("pagesize")), QStringLiteral("8"));
        // QString() equals any empty string, so a max_id that is sent empty passes here too.
        QCOMPARE(posted.first().field(QStringLiteral("max_id")), QString());
        QCOMPARE(posted.at(1).field(QStringLiteral("max_id")), QStringLiteral("T008"));
        QCOMPARE(list->max_id(), QStringLiteral("T013"));
        // The paging has to be over before the refresh starts; otherwise a late page could mix
        // with it and the posts at index 2 and 3 would not surely be the refresh's.
        QTRY_VERIFY(!list->isGettingmore());

        // The control is started by hand before the handler is called. Were it not turning, the
        // wait for it to stop would be met at once and prove nothing.
        list->refreshControl()->beginRefreshing();
        list->pullToRefresh();
        QTRY_VERIFY(!list->refreshControl()->isRefreshing());
        // Four posts in total, two from the first load and two from the refresh. The control may
        // stop after the first page, so the second one needs a wait of its own.
        QVERIFY(m_stage->waitForPosts(listPath, 4));
        posted = m_stage->posted(listPath);
        QCOMPARE(posted.at(2).field(QStringLiteral("max_id")), QString());
        QCOMPARE(posted.at(3).field(QStringLiteral("max_id")), QStringLiteral("T008"));
        // Still 13 and not 26, with T001 in front: the refreshed pages replace the old entries
        // instead of being added to them. The count passes through 8 on the way, hence the waiting
        // comparison.
        QTRY_COMPARE(list->dataListArray().size(), qsizetype(13));
        QCOMPARE(Values::textOf(list->dataListArray().first(), QStringLiteral("telephoneid")), QStringLiteral("T001"));
    }

    // A failed refresh stops the refresh control; the list is left as it was.
    void aFailedRefreshEnds_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("offline") << "offline";
        QTest::newRow("dropped") << "drop";
    }

    void aFailedRefreshEnds()
    {
        QFETCH(QString, how);
        TelephoneViewController *list = openList(QStringLiteral("2"));
        // The first load has to succeed, so the connection is broken only after it. Three entries
        // are less than a page of 8, which keeps paging requests out of this test.
        QTRY_COMPARE(list->dataListArray().size(), qsizetype(3));
        // The two failures arise in different places: offline is what the app is told about its
        // connection, while a drop is done by the portal to a request that was sent.
        if (how == QLatin1String("offline"))
            Reachability::shared().setOverride(Reachability::NotReachable);
        else
            m_stage->harness.portal().setBehaviour(listPath, RouteBehaviour::fromName(how, 0));
        list->refreshControl()->beginRefreshing();
        list->pullToRefresh();
        QTRY_VERIFY(!list->refreshControl()->isRefreshing());
        QCOMPARE(list->dataListArray().size(), qsizetype(3));
        // One failure gives one alert, in both cases.
        QCOMPARE(m_stage->alerts().size(), 1);
    }

    void listRowsAndTheirDetail()
    {
        // The list is pushed onto a plain root controller so that the second swipe at the end has
        // a screen to go back to.
        auto *root = new ViewController;
        m_stage->show(root);
        auto *list = new TelephoneViewController(m_stage->url(listPath), QStringLiteral("2"), QStringLiteral("公共事业"), m_stage->url(detailPath));
        m_stage->navigation->pushViewController(list, false);
        QTRY_VERIFY(list->telephoneTableView()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
        auto *cell = qobject_cast<TelephoneCell *>(list->telephoneTableView()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
        QVERIFY(cell);
        QCOMPARE(cell->frame().height(), 65.0);
        // The card is inset by 7 on the left and right, giving a width of 306. Its top of 5 plus
        // its height of 60 makes up the row's 65, so the gap between two cards is the 5 points
        // above each.
        QCOMPARE(cell->cellView()->frame(), QRectF(7, 5, 320 - 14, 60));
        QCOMPARE(cell->organNameLabel()->text(), QStringLiteral("山河自来水公司客服中心"));
        // The number is drawn whole about the middle of its 10-point place under the name, clear
        // of the card's bottom line.
        QCOMPARE(cell->numberLabel()->visibleLines(), QStringList{cell->numberLabel()->text()});
        // inkRect is in the label's own coordinates; adding the label's position moves it into
        // those of its parent, where the place of the number is reckoned.
        const QRectF number = cell->numberLabel()->inkRect().translated(cell->numberLabel()->pos());
        // The expected middle is (60 - 40) / 2 + 30 + 5 = 45. Two points either way are allowed,
        // so a centre from 43 to 47 passes.
        QVERIFY2(qAbs(number.center().y() - ((60 - 40) / 2.0 + 30 + 5)) <= 2, qPrintable(QString::number(number.center().y())));
        // With a card 60 high this limit is 54: one point for the line and five more of clearance
        // above it.
        QVERIFY(number.bottom() <= cell->cellView()->frame().height() - 1 - 5);
        Touch::tap(cell);
        auto *detail = m_stage->waitForTop<HMTDetailViewController>();
        QVERIFY(detail);
        // Category 1 ends with T013, so T014 is the first entry of category 2; the id comes from
        // the tapped row and not from the category.
        QCOMPARE(detail->telephoneId(), QStringLiteral("T014"));
        QCOMPARE(detail->navigationBar()->titleLabel()->text(), QStringLiteral("山河自来水公司客服中心"));

        // A swipe to the right goes back, on the detail as on the list.
        Touch::swipe(detail->view(), QPoint(60, 300), QPoint(260, 300));
        // The comparison is with the pointer: going back must bring up the same list, not a new
        // one of the same class.
        QVERIFY(m_stage->waitForTop<TelephoneViewController>() == list);
        Touch::swipe(list->view(), QPoint(60, 300), QPoint(260, 300));
        QTRY_COMPARE(m_stage->top(), root);
    }

    // A category without entries is a normal answer and not a failure, so the list stays empty and
    // no alert comes up.
    void emptyCategoryShowsAnEmptyList()
    {
        TelephoneViewController *list = openList(QStringLiteral("8"));
        QVERIFY(m_stage->waitForPosts(listPath, 1));
        QTest::qWait(100);
        QVERIFY(list->dataListArray().isEmpty());
        QVERIFY(m_stage->alerts().isEmpty());
    }

    // Rows come in the order head, one row for each number, web, detail. The numbers are split at
    // the commas: "000-1," gives two parts, the last one empty, and an empty string gives one
    // empty part, while a missing key gives no row at all. Captions are numbered only from two
    // parts on. An address of blanks counts as none and gets no web row.
    void detailRowsFollowNumbersAndAddress_data()
    {
        QTest::addColumn<QString>("numbers"); // "<none>": the key is missing
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("rows"); // class of each row, "caption=number" for number rows
        QTest::newRow("one number, no address") << "000-1" << "" << QStringList{"head", "联系电话=000-1", "detail"};
        QTest::newRow("two numbers and an address")
            << "000-1,000-2" << "/lookups/hotline/T001.html" << QStringList{"head", "联系电话1=000-1", "联系电话2=000-2", "web", "detail"};
        QTest::newRow("trailing comma: an empty last number")
            << "000-1," << "" << QStringList{"head", "联系电话1=000-1", "联系电话2=", "detail"};
        QTest::newRow("no numbers, an address") << "<none>" << "/x.html" << QStringList{"head", "web", "detail"};
        QTest::newRow("empty numbers: one empty row") << "" << "  " << QStringList{"head", "联系电话=", "detail"};
    }

    void detailRowsFollowNumbersAndAddress()
    {
        QFETCH(QString, numbers);
        QFETCH(QString, address);
        QFETCH(QStringList, rows);
        QJsonObject reply{{"telephoneimage", m_stage->url(QStringLiteral("/pictures/menu/rexian.png"))},
                          {"telephonename", "示例机构"},
                          {"telephoneurl", address.startsWith(QLatin1Char('/')) ? m_stage->url(address) : address},
                          {"telephonedetail", "简介文字"}};
        // Leaving the key out differs from sending an empty text, which would still give one
        // number row.
        if (numbers != QLatin1String("<none>"))
            reply.insert(QStringLiteral("telephonenumber"), numbers);
        serveDetail(reply);
        HMTDetailViewController *detail = openDetail(QStringLiteral("T001"));
        QTRY_COMPARE(detail->rowNumber(), int(rows.size()));
        TableView *table = detail->detailTable();
        QStringList shown;
        for (int row = 0; row < rows.size(); ++row) {
            // The table need not hold a cell for a row that is out of sight, so each row is
            // brought into view first, without animation, to have its cell ready for the next
            // line.
            table->scrollToRowAtIndexPath(IndexPath::forRow(row, 0), TableView::ScrollPosition::None, false);
            TableViewCell *cell = table->cellForRowAtIndexPath(IndexPath::forRow(row, 0));
            if (qobject_cast<DetailFirstCell *>(cell))
                shown.append(QStringLiteral("head"));
            else if (auto *number = qobject_cast<DetailSecondCell *>(cell))
                shown.append(number->numberLabel1()->text() + QLatin1Char('=') + number->numberLabel2()->text());
            else if (qobject_cast<DetailThirdCell *>(cell))
                shown.append(QStringLiteral("web"));
            else if (qobject_cast<DetailFourCell *>(cell))
                shown.append(QStringLiteral("detail"));
            // The head is 95 high, the last row 150 and those between 65; five rows thus measure
            // 95, 65, 65, 65 and 150.
            QCOMPARE(cell->frame().height(), row == 0 ? 95.0 : row == rows.size() - 1 ? 150.0 : 65.0);
        }
        QCOMPARE(shown, rows);
    }

    void detailWithoutAnObjectShowsNoRows()
    {
        // The route is spoilt before the screen opens, because opening sends the request. A reply
        // that cannot be read must leave no detail object and no rows, not even the head.
        m_stage->harness.portal().setBehaviour(detailPath, RouteBehaviour::fromName(QStringLiteral("brokenJson"), 0));
        HMTDetailViewController *detail = openDetail(QStringLiteral("T001"));
        QVERIFY(m_stage->waitForPosts(detailPath, 1));
        QTest::qWait(100);
        QCOMPARE(detail->rowNumber(), 0);
        QVERIFY(!detail->detail());
    }

    // A number row, or its call button, asks first; "拨打" dials the number as sent (digits only
    // too, which must not turn into a host address); a number that forms no address dials nothing.
    void dialAfterConfirming_data()
    {
        // "answer" is the index of the alert's button: 0 cancels, 1 dials. "viaButton" picks what
        // is tapped, as the row and its call button must lead to the same question.
        QTest::addColumn<bool>("viaButton");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("dials");
        QTest::newRow("row, dial") << false << 1 << "0000-6601-2345" << true;
        QTest::newRow("call button, dial") << true << 1 << "0000-6601-2345" << true;
        QTest::newRow("row, cancel") << false << 0 << "0000-6601-2345" << false;
        QTest::newRow("digits only, dial") << false << 1 << "00006601234" << true;
        QTest::newRow("blanks form no address") << true << 1 << "000 6001 (转2)" << false;
    }

    void dialAfterConfirming()
    {
        QFETCH(bool, viaButton);
        QFETCH(int, answer);
        QFETCH(QString, number);
        QFETCH(bool, dials);
        // The number under test comes second, after a different one, so an alert that took the
        // first number would be noticed. There is no address and so no web row: head, two numbers
        // and detail make four rows, with the tested number in row 2.
        serveDetail({{"telephonename", "示例机构"}, {"telephonenumber", QStringLiteral("000-6001-1001,") + number}, {"telephonedetail", "x"}});
        HMTDetailViewController *detail = openDetail(QStringLiteral("T001"));
        QTRY_COMPARE(detail->rowNumber(), 4);
        QTRY_VERIFY(detail->detailTable()->cellForRowAtIndexPath(IndexPath::forRow(2, 0)));
        auto *second = qobject_cast<DetailSecondCell *>(detail->detailTable()->cellForRowAtIndexPath(IndexPath::forRow(2, 0)));
        QVERIFY(second);
        // Tapping the caption label stands for tapping the row. The cast gives both branches of
        // the conditional the common type QWidget.
        Touch::tap(viaButton ? static_cast<QWidget *>(second->callBtn()) : second->numberLabel1());
        QTRY_COMPARE(m_stage->alerts().size(), 1);
        AlertView *alert = m_stage->alerts().first();
        QCOMPARE(alert->title(), QString());
        QCOMPARE(alert->message(), number);
        QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("取消"));
        QCOMPARE(alert->buttonTitleAtIndex(1), QStringLiteral("拨打"));
        QCOMPARE(alert->tag(), 2);
        // The application object is shared by all data rows, so addresses opened by an earlier row
        // would be counted here if they were not cleared.
        Application::sharedApplication().clearOpenedURLs();
        m_stage->answerAlerts(answer);
        // Read straight after the answer with no wait, so the dialling has to happen while the
        // alert is being answered.
        const QList<QUrl> opened = Application::sharedApplication().openedURLs();
        QCOMPARE(opened.size(), dials ? 1 : 0);
        if (dials)
            QCOMPARE(opened.first().toString(), QStringLiteral("tel:") + number);
    }

    // The web row opens the page, whose title follows the loading.
    void webPageTakesThePagesTitle()
    {
        HMTDetailViewController *detail = openDetail(QStringLiteral("T001"));
        // The portal's standard reply for T001 gives five rows: head, two numbers, web and detail.
        // That is why the web row is selected as row 3.
        QTRY_COMPARE(detail->rowNumber(), 5);
        QVERIFY(detail->telephoneUrl().endsWith(QStringLiteral("/lookups/hotline/T001.html")));
        // The selection handler is called directly, so the row need not be on screen to be tapped.
        detail->didSelectRowAtIndexPath(detail->detailTable(), IndexPath::forRow(3, 0));
        auto *page = m_stage->waitForTop<HMTWebViewController>();
        QVERIFY(page);
        // The title is known only after a web view has loaded the page, which can take longer than
        // the five seconds a waiting comparison allows by default.
        QTRY_COMPARE_WITH_TIMEOUT(page->navigationBar()->titleLabel()->text(), QStringLiteral("山河市政务服务中心"), 15000);
        QTRY_VERIFY(!page->hud()->isShowing());
    }

    // Offline the page says so and loads nothing; the overlay turns until the person goes
    // back, which the bar's back button does through it.
    void webPageOffline()
    {
        HMTDetailViewController *detail = openDetail(QStringLiteral("T001"));
        QTRY_COMPARE(detail->rowNumber(), 5);
        // Only now does the connection go: set any earlier, it would have stopped the detail's own
        // request and there would be no web row to select.
        Reachability::shared().setOverride(Reachability::NotReachable);
        detail->didSelectRowAtIndexPath(detail->detailTable(), IndexPath::forRow(3, 0));
        auto *page = m_stage->waitForTop<HMTWebViewController>();
        QVERIFY(page);
        QTRY_COMPARE(m_stage->alertMessages(), QStringList{QStringLiteral("网络连接已断开")});
        QCOMPARE(m_stage->alerts().first()->buttonTitleAtIndex(0), QStringLiteral("知道了"));
        m_stage->answerAlerts(0);
        QVERIFY(page->hud()->isShowing());
        QVERIFY(page->navigationBar()->titleLabel()->text().isEmpty());
        // With nothing loading, no end of a load can take the overlay away, so it is still up
        // after the alert has been answered.
        QVERIFY(!page->aWebView()->isLoading());
        Touch::tap(page->navigationBar()->leftButton());
        QTRY_COMPARE(m_stage->top(), static_cast<ViewController *>(detail));
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so the moc output is included at the end,
// where the class is already complete.
PORTAL_TEST(HotlineDirectoryTest)
#include "HotlineDirectoryTest.moc"
