/*
 * Runs PagedTableBinding between a real article loader and a real table, with the portal's list
 * route answered by listPage(). Control goes round in a circle: the table asks ListTable for a
 * cell, ListTable reports the row to the binding, the binding has the loader fetch more, and the
 * new rows show up in the row count the table reads. The tests watch that circle through the
 * binding's callbacks, the refresh control, the table footer and the number of requests the portal
 * received.
 */
#include "DatabaseTest.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "columns/InfoListLoader.h"
#include "scaffold/PagedTableBinding.h"
#include "util/ServerAddresses.h"

#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"

#include <QTest>

#include <memory>

using namespace platform;
using Kind = PagedListLoader::Kind;

// Makes the optional usable as a test data column, which travels through Qt's metatype system to
// QFETCH.
Q_DECLARE_METATYPE(std::optional<Failure::Reason>)

namespace {

const QString infolist = QStringLiteral("/app/interfaces/infolist.do");
// Shared by the loader and by listPage(), so an answered page is a full one.
constexpr int pageSize = 10;

// A screen's table over a real article list: one plain cell a row, each cell request handed to
// the binding as a list screen does.
class ListTable : public TableViewDataSource
{
public:
    // The binding is built last because it is given both the loader and the table.
    ListTable()
        : list(new InfoListLoader(QStringLiteral("11"), QStringLiteral("1"), QString::number(pageSize),
                                  ServerAddresses::portalInterface(QStringLiteral("infolist.do")), &owner))
        , table(new TableView(QRectF(0, 0, 320, 300)))
        , binding(new PagedTableBinding(list, table.get(), &owner))
    {
        table->setDataSource(this);
        table->show();
    }
    // Cut off in the destructor's body, while this object is still whole, so that the table cannot
    // call back into it as the members are destroyed.
    ~ListTable() override { table->setDataSource(nullptr); }

    int numberOfRowsInSection(TableView *, int) override { return int(list->rowCount()); }
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override
    {
        // Reported on each request, before the cell is made: this is how the binding learns that
        // the last row has come into view.
        binding->cellRequested(indexPath.row);
        auto *cell = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("row"));
        return cell ? cell : new TableViewCell(TableViewCell::Style::Default, QStringLiteral("row"));
    }

    // Scrolls to the end, so that the table asks for the last row's cell.
    void showLastRow() const { table->setContentOffset(QPointF(0, std::max(0.0, table->contentSize().height() - 300))); }

    // Declared first, so it exists before the loader and the binding are handed it, and is
    // destroyed after the table.
    QObject owner;
    InfoListLoader *list;
    std::unique_ptr<TableView> table;
    PagedTableBinding *binding;
};

// Ten items a page, in order, each page after the order id it was asked after.
RouteReply listPage(const PostedRequest &request)
{
    // An empty order id reads as 0, so the first page holds 1 to 10; asked after 10, the next
    // holds 11 to 20.
    const int first = request.field(QStringLiteral("orderid")).toInt() + 1;
    QVariantList items;
    for (int order = first; order < first + pageSize; ++order)
        items.append(QVariantMap{{"titleid", QString::number(order)}, {"orderid", QString::number(order)},
                                 {"titletext", QStringLiteral("第%1条").arg(order)}, {"topid", "0"}});
    const QVariantMap group{{"resourceid", "11"}, {"resname", QStringLiteral("要闻动态")}, {"flag", "f1"}, {"resourcetitle", items}};
    return RouteReply::json(QVariantMap{{"resource", QVariantList{group}}});
}

} // namespace

// The one binding every list screen uses, over the portal's misbehaviours.
class PagedTableBindingTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void init()
    {
        DatabaseTest::init();
        // Needs the harness, so it comes after the base class's init().
        m_harness->portal().addRoute(infolist, listPage);
    }

    void everyRequestEndsItsControlsOnce_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<std::optional<Failure::Reason>>("reason");
        QTest::addColumn<int>("rows");
        const std::optional<Failure::Reason> none;
        for (const Kind kind : {Kind::Refresh, Kind::More}) {
            const char *name = kind == Kind::Refresh ? "refresh" : "more";
            // Rows left after a failure: a failed first refresh has nothing to keep, a failed
            // request for more keeps the ten already loaded.
            const int kept = kind == Kind::Refresh ? 0 : pageSize;
            // An empty behaviour name with no reason stands for the answered case: 10 rows after a
            // refresh, 20 after more.
            QTest::addRow("%s, answered", name) << int(kind) << "" << none << (kind == Kind::Refresh ? pageSize : 2 * pageSize);
            QTest::addRow("%s, errorCode", name) << int(kind) << "errorCode" << std::optional(Failure::Reason::ErrorCode) << kept;
            QTest::addRow("%s, broken JSON", name) << int(kind) << "brokenJson" << std::optional(Failure::Reason::Unparseable) << kept;
            QTest::addRow("%s, server error", name) << int(kind) << "http500" << std::optional(Failure::Reason::ServerError) << kept;
            QTest::addRow("%s, dropped", name) << int(kind) << "drop" << std::optional(Failure::Reason::Transport) << kept;
        }
    }

    void everyRequestEndsItsControlsOnce()
    {
        QFETCH(int, kind);
        QFETCH(QString, behaviour);
        QFETCH(std::optional<Failure::Reason>, reason);
        QFETCH(int, rows);
        ListTable screen;
        auto *control = new RefreshControl;
        screen.binding->setRefreshControl(control);
        screen.binding->loadMoreAtLastRow(pageSize);
        int shown = 0;
        QList<Failure::Reason> failures;
        screen.binding->pageShown = [&](Kind, bool) { ++shown; };
        screen.binding->failed = [&](Kind, const Failure &failure) { failures.append(failure.reason); };

        // More needs a first page to continue from. It is loaded before the behaviour is set, so
        // only the second request misbehaves, and the counter starts again at 0 for it.
        if (Kind(kind) == Kind::More) {
            screen.list->refresh();
            QTRY_COMPARE(shown, 1);
            shown = 0;
        }
        m_harness->portal().setBehaviour(infolist, RouteBehaviour::fromName(behaviour));
        // ignoreMessage() also demands the message: the test fails if the status is not logged.
        if (behaviour == QLatin1String("http500"))
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("status 500$")));
        if (Kind(kind) == Kind::Refresh) {
            // The control is set spinning first, so that the check below can see it stopped.
            control->beginRefreshing();
            screen.binding->pullToRefresh();
        } else {
            screen.showLastRow();
            QTRY_VERIFY(screen.binding->isGettingMore());
            QVERIFY(screen.table->tableFooterView());
        }
        // Successes and failures are added up, so a request that ended in both ways would not
        // pass.
        QTRY_COMPARE(shown + failures.size(), 1);
        QCOMPARE(failures.isEmpty() ? std::nullopt : std::optional(failures.first()), reason);
        QVERIFY(!control->isRefreshing());
        QVERIFY(!screen.binding->isGettingMore());
        QCOMPARE(screen.list->rowCount(), rows);
        // The loader's count and the table's are checked apart: the table has to have been
        // reloaded as well.
        QCOMPARE(screen.table->numberOfRowsInSection(0), rows);
        // Nothing more comes afterwards.
        QTest::qWait(50);
        QCOMPARE(shown + failures.size(), 1);
    }

    // Showing the last row again while more is on its way asks nothing twice; a page that
    // brings nothing takes the footer away.
    void moreIsAskedOnceAtATime()
    {
        ListTable screen;
        screen.binding->loadMoreAtLastRow(pageSize);
        screen.list->refresh();
        QTRY_COMPARE(screen.list->rowCount(), pageSize);
        // The late answer keeps the request open while the two repeated calls below arrive.
        m_harness->portal().setBehaviour(infolist, RouteBehaviour::fromName(QStringLiteral("late"), 500));
        screen.showLastRow();
        QTRY_VERIFY(screen.binding->isGettingMore());
        screen.binding->cellRequested(pageSize - 1);
        screen.binding->cellRequested(pageSize - 1);
        QTRY_COMPARE(screen.list->rowCount(), 2 * pageSize);
        // One post for the refresh and one for more; the repeated calls added none.
        QCOMPARE(m_harness->portal().posted(infolist).size(), 2);
        QVERIFY(screen.table->tableFooterView());

        // Back to plain answers, now from a route whose group has no items, so the next request
        // for more ends the list at 20 rows.
        m_harness->portal().setBehaviour(infolist, RouteBehaviour{});
        m_harness->portal().addRoute(infolist, [](const PostedRequest &) {
            const QVariantMap group{{"resourceid", "11"}, {"flag", "f1"}, {"resourcetitle", QVariantList()}};
            return RouteReply::json(QVariantMap{{"resource", QVariantList{group}}});
        });
        screen.showLastRow();
        QTRY_VERIFY(!screen.table->tableFooterView());
        QCOMPARE(screen.list->rowCount(), 2 * pageSize);
        QVERIFY(!screen.binding->isGettingMore());
    }

    // A list shorter than a page has nothing more to ask for.
    void aShortListAsksNoMore()
    {
        ListTable screen;
        // The threshold is one above the ten rows that arrive, so reaching the last row must not
        // start a request.
        screen.binding->loadMoreAtLastRow(pageSize + 1);
        screen.list->refresh();
        QTRY_COMPARE(screen.list->rowCount(), pageSize);
        screen.showLastRow();
        // Asked directly too, so the result does not hang on whether the table requested that cell
        // after scrolling.
        screen.binding->cellRequested(pageSize - 1);
        QVERIFY(!screen.binding->isGettingMore());
        QCOMPARE(m_harness->portal().posted(infolist).size(), 1);
    }
};

PORTAL_TEST(PagedTableBindingTest)
#include "PagedTableBindingTest.moc"
