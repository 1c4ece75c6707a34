/*
 * Drives BaseInfoTableViewController against a scripted portal and the local TITLE table,
 * following one column's rows from the cache through a reply to the drawn cells. A test first sets
 * the cached rows and the portal's answers on m_stage, then calls open(), because opening already
 * sends the first request. From there it waits on posted requests, on the list's records or on a
 * control's busy state, and compares the outcome. Requests of type 1 refresh from the first row;
 * type 2 asks for rows after the last.
 */
#include "ListScreenTest.h"
#include "Scrolling.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "columns/BaseInfoTableViewController.h"
#include "columns/ListCell.h"
#include "columns/TitleTimeSourceCell.h"
#include "util/BaseDAO.h"
#include "util/FlagDao.h"
#include "util/ServerAddresses.h"

#include "platform/ui/Label.h"
#include "platform/ui/LoadMoreControl.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"

#include <QPointer>
#include <QTest>

using namespace platform;

namespace {
QStringList ids(const QList<TitleEntity> &records)
{
    return ListScreenStage::texts(records, &TitleEntity::strInfoId);
}

// The column name is pasted in because SQL cannot bind an identifier; only infoid is bound. A
// missing row gives "<no row>", so an empty result means that the row exists and its column is
// empty or NULL.
QString stored(const QString &column, const QString &infoId)
{
    const BaseDAO::Rows rows = BaseDAO().executeQuery(QStringLiteral("SELECT %1 FROM TITLE WHERE infoid = ?").arg(column), {infoId});
    return rows.isEmpty() ? QStringLiteral("<no row>") : rows.first().value(0).toString();
}
} // namespace

// The article list of a column: cache first, then the portal; refresh, more, failure, read mark.
class ArticleListScreenTest : public ListScreenTest
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // The list uses m_stage's makers and its view sits in m_stage's view, so it goes before
        // the base class cleans up. If a test has deleted it already, the QPointer is null and the
        // delete does nothing.
        delete m_list;
        ListScreenTest::cleanup();
    }

    void cacheFirstThenTheMergedReply_data()
    {
        // anchor is the orderid and time expected in the first request: the first cached row's
        // order number, or empty without a cache. shown is the merged result by order number: 201
        // has 1, the cached rows 5 and 6, and 202 has 7, hence 201, 11005, 11006, 202.
        QTest::addColumn<int>("cached");
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<QStringList>("shown");

        QTest::newRow("fresh column") << 0 << "" << QStringList{"201", "202"};
        QTest::newRow("cached column") << 2 << "5" << QStringList{"201", "11005", "11006", "202"};
    }

    void cacheFirstThenTheMergedReply()
    {
        QFETCH(int, cached);
        QFETCH(QString, anchor);
        QFETCH(QStringList, shown);
        ListScreenStage::cache(QStringLiteral("11"), cached, 5);
        m_stage->items = [](const PostedRequest &) {
            return QVariantList{ListScreenStage::item("201", 1, QStringLiteral("山河资源部召开新闻发布会")),
                                ListScreenStage::item("202", 7, QStringLiteral("全国土地变更调查工作部署"))};
        };
        open();
        // The cached page shows before any reply.
        QCOMPARE(m_list->tableDataList().size(), cached);

        // Polls while the event loop runs, since the reply is only handled there. Once the rows
        // match, the first request has been posted and first() is valid.
        QTRY_COMPARE(ids(m_list->tableDataList()), shown);
        const PostedRequest first = m_stage->posted().first();
        QCOMPARE(first.field("type"), QStringLiteral("1"));
        QCOMPARE(first.field("resourceid"), QStringLiteral("11"));
        QCOMPARE(first.field("ordertype"), QStringLiteral("1"));
        QCOMPARE(first.field("orderid"), anchor);
        QCOMPARE(first.field("time"), anchor);
        QCOMPARE(first.field("topid"), cached ? QStringLiteral("0") : QString());
        QCOMPARE(first.field("page"), QStringLiteral("20"));
        // Cached rows came with their stamp, which the request carries.
        QCOMPARE(first.field("flag"), cached ? ListScreenStage::firstFlag : QString());
        QVERIFY(!m_list->refreshControl()->isRefreshing());

        // The next pull anchors on the new first row and carries the stored flag.
        m_list->pullToRefresh();
        // In the fresh column the first request carried no flag, so the f1 seen here can only have
        // been stored from the first reply. The anchor moves to 1 because 201 now leads the list.
        QTRY_COMPARE(m_stage->posted().size(), 2);
        QCOMPARE(m_stage->posted().at(1).field("orderid"), QStringLiteral("1"));
        QCOMPARE(m_stage->posted().at(1).field("flag"), QStringLiteral("f1"));

        // The rows are drawn: the first cell shows the first title.
        auto *cell = qobject_cast<TitleTimeSourceCell *>(m_list->tableView()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
        // The cast gives null for a missing cell as well as for one of another class, so this must
        // hold before the title is read.
        QVERIFY(cell);
        QCOMPARE(cell->titleLable()->text(), QStringLiteral("山河资源部召开新闻发布会"));
    }

    void aNewFlagReplacesTheCachedRows()
    {
        // Three rows from 11005 on. Were the reply merged as under an unchanged flag, four rows
        // would remain; the differing flag must leave 301 alone.
        ListScreenStage::cache(QStringLiteral("11"), 3, 5);
        // Comes after cache(), which brings a stamp of its own, so that the request carries "old".
        ListScreenStage::stamp(QStringLiteral("11"), QStringLiteral("old"));
        m_stage->flag = QStringLiteral("new");
        m_stage->items = [](const PostedRequest &) { return QVariantList{ListScreenStage::item("301", 2, QStringLiteral("新一期要闻"))}; };
        open();
        QCOMPARE(m_list->tableDataList().size(), 3);
        QTRY_COMPARE(ids(m_list->tableDataList()), QStringList{"301"});
        QCOMPARE(m_stage->posted().first().field("flag"), QStringLiteral("old"));
    }

    // A list that goes while its controls are busy takes them along; nothing they do on the
    // way reaches into its table.
    void aListThatGoesTakesItsControlsAlong_data()
    {
        QTest::addColumn<QString>("busy");
        QTest::newRow("idle") << "";
        QTest::newRow("refreshing") << "refresh";
        QTest::newRow("loading more") << "more";
    }

    void aListThatGoesTakesItsControlsAlong()
    {
        QFETCH(QString, busy);
        ListScreenStage::cache(QStringLiteral("11"), 20);
        open();
        // The opening refresh has to finish first; otherwise the busy state awaited below could be
        // its own and not the one the drag starts.
        QTRY_COMPARE(m_stage->posted().size(), 1);
        QTRY_VERIFY(!m_list->refreshControl()->isRefreshing());
        // Only requests from here on are answered late, which keeps the dragged control busy until
        // the list is deleted.
        m_stage->harness.portal().setBehaviour(QStringLiteral("/app/interfaces/infolist.do"), RouteBehaviour::fromName("late", 8000));
        if (busy == QLatin1String("refresh")) {
            Scrolling::pullDown(m_list->tableView());
            QTRY_VERIFY(m_list->refreshControl()->isRefreshing());
        } else if (busy == QLatin1String("more")) {
            Scrolling::dragUpPastTheEnd(m_list->tableView());
            QTRY_VERIFY(m_list->loadMoreControl()->isLoading());
        }
        // Taken before the delete, since the list cannot be asked afterwards. A QPointer turns
        // null when its object is destroyed, which shows that the controls went within the delete
        // itself and not at some later event.
        const QPointer<RefreshControl> refresh = m_list->refreshControl();
        const QPointer<LoadMoreControl> more = m_list->loadMoreControl();
        delete m_list;
        QVERIFY(refresh.isNull());
        QVERIFY(more.isNull());
    }

    void moreAppendsTheRowsAfterTheLast_data()
    {
        // Zero matters as well: an empty reply must still end the loading state and leave the 20
        // rows as they are.
        QTest::addColumn<int>("further");
        QTest::newRow("five further rows") << 5;
        QTest::newRow("nothing further") << 0;
    }

    void moreAppendsTheRowsAfterTheLast()
    {
        QFETCH(int, further);
        ListScreenStage::cache(QStringLiteral("11"), 20);
        // Only type 2 gets items, so the opening request adds nothing and the cached rows stay
        // orders 1 to 20. With further = 5 the reply holds ids 500 to 504 with orders 21 to 25,
        // directly after the last cached row.
        m_stage->items = [further](const PostedRequest &request) {
            QVariantList items;
            if (request.field("type") == QStringLiteral("2")) {
                for (int i = 0; i < further; ++i)
                    items.append(ListScreenStage::item(QString::number(500 + i), 21 + i, QStringLiteral("更多新闻 %1").arg(i)));
            }
            return items;
        };
        open();
        QTRY_COMPARE(m_stage->posted().size(), 1);
        QTRY_VERIFY(!m_list->refreshControl()->isRefreshing());
        // A real drag: the load-more control stays busy until the screen has taken the reply.
        Scrolling::dragUpPastTheEnd(m_list->tableView());
        QTRY_COMPARE(m_stage->posted().size(), 2);
        const PostedRequest more = m_stage->posted().at(1);
        QCOMPARE(more.field("type"), QStringLiteral("2"));
        // The anchor for more is the last row's order number, 20, where a refresh would send the
        // first row's.
        QCOMPARE(more.field("orderid"), QStringLiteral("20"));
        QCOMPARE(more.field("time"), QStringLiteral("20"));
        QTRY_VERIFY(!m_list->loadMoreControl()->isLoading());
        // Appending five rows gives 25; a reply that replaced the list would leave 5. The first
        // row is checked too, so the new rows cannot have gone in front.
        QCOMPARE(m_list->tableDataList().size(), 20 + further);
        QCOMPARE(m_list->tableDataList().first().strInfoId, QStringLiteral("11001"));
    }

    void theReadMarkIsWrittenOnce()
    {
        // Three calls of one row each, since the last argument differs between rows; they give
        // 11001, 11002 and 11003.
        ListScreenStage::cache(QStringLiteral("11"), 1, 1, QStringLiteral("1"));
        ListScreenStage::cache(QStringLiteral("11"), 1, 2, QStringLiteral("5"));
        ListScreenStage::cache(QStringLiteral("11"), 1, 3, QStringLiteral("1"));
        // With the request dropped no reply can change the rows, so index 0 stays 11001
        // throughout.
        m_stage->harness.portal().setBehaviour(QStringLiteral("/app/interfaces/infolist.do"), RouteBehaviour::fromName("drop"));
        open();
        QTRY_VERIFY(m_list->tableView()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));

        // The article screen's report; which openers send it is the article screen's concern.
        auto *cell = qobject_cast<TitleTimeSourceCell *>(m_list->tableView()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
        QCOMPARE(cell->titleLable()->textColor(), QColor(0x33, 0x33, 0x33));
        m_list->scanningInfoListViewControllerIsReadWithCurrentNum(0);
        QTRY_COMPARE(stored("infoisread", "11001"), QStringLiteral("YES"));
        // The cell was fetched before the report, so this shows that the visible cell is
        // recoloured in place.
        QCOMPARE(cell->titleLable()->textColor(), QColor(125, 125, 125));

        // A second report finds the mark and writes nothing.
        QVERIFY(BaseDAO().executeUpdate(QStringLiteral("UPDATE TITLE SET infotitle = ? WHERE infoid = ?"),
                                        {QStringLiteral("改过的标题"), QStringLiteral("11001")}));
        // The title was changed in the database behind the list's back. Storing the list's own
        // record again would bring the old title back, so the changed title surviving shows that
        // no second write took place.
        m_list->scanningInfoListViewControllerIsReadWithCurrentNum(0);
        QCOMPARE(stored("infotitle", "11001"), QStringLiteral("改过的标题"));

        // A report for a row outside the list marks nothing.
        m_list->scanningInfoListViewControllerIsReadWithCurrentNum(3);
        // Three cached rows have indexes 0 to 2, so 3 lies just past the end. The empty value, as
        // opposed to "<no row>", shows that 11003 is there and unmarked.
        QCOMPARE(stored("infoisread", "11003"), QString());
    }

    void withoutAnAddressTheDelegateDrives()
    {
        int pulls = 0;
        // Only pullToRefresh is set; the handler for more stays empty, which the last step relies
        // on.
        BaseInfoTableViewControllerDelegate delegate;
        delegate.pullToRefresh = [&] { ++pulls; };
        m_list = new BaseInfoTableViewController(m_stage->makers, QRectF(0, 64, 320, 504), QStringLiteral("11"), QStringLiteral("1"),
                                                 QStringLiteral("20"), true, 2, QString(), std::nullopt, QString(), delegate,
                                                 nullptr);
        m_stage->view->addSubview(m_list->view());
        m_list->pullToRefresh();
        QCOMPARE(pulls, 1);
        // Lets the event loop run, so that a request queued by the pull would have been posted
        // before the check for none.
        QTest::qWait(50);
        QVERIFY(m_stage->posted().isEmpty());
        // More is not answered: the list asks for more itself.
        m_list->dragToGetMore();
        // "2" is the type that a request for more carries, so the list has switched over by
        // itself.
        QCOMPARE(m_list->type(), QStringLiteral("2"));
    }

private:
    // Builds the list for column 11 with pages of 20 and an empty delegate, so the list does its
    // own requests. It returns without running the event loop, which lets a caller look at the
    // cached rows before a reply is handled.
    void open()
    {
        m_list = new BaseInfoTableViewController(m_stage->makers, QRectF(0, 64, 320, 504), QStringLiteral("11"), QStringLiteral("1"),
                                                 QStringLiteral("20"), true, 2,
                                                 ServerAddresses::portalInterface(QStringLiteral("infocontent.do")),
                                                 ServerAddresses::portalInterface(QStringLiteral("infolist.do")), QString(),
                                                 BaseInfoTableViewControllerDelegate(), nullptr);
        m_stage->view->addSubview(m_list->view());
    }

    QPointer<BaseInfoTableViewController> m_list;
};

PORTAL_TEST(ArticleListScreenTest)
#include "ArticleListScreenTest.moc"
