/*
 * Checks which screen a column record leads to, and that the chosen route can then be opened. The
 * first test feeds the router made-up records and a stand-alone lookup function, so it needs no
 * database or window. The second checks the real lookup against an inserted row, and the third
 * opens a route's struct with and without a maker for it.
 */
#include "RouteText.h"
#include "TestHarness.h"
#include "TestRegistry.h"

#include "columns/ColumnRouter.h"
#include "columns/MultiColumnDao.h"
#include "columns/ScreenMakers.h"

#include "util/JdbcDataSource.h"
#include "util/ServerAddresses.h"

#include "platform/ui/DeviceWindow.h"
#include "platform/ui/SideMenuController.h"

#include <QTest>

namespace {

// Lets the data table tell a missing field from an empty one: "null" becomes no value at all,
// while "" stays a present but empty string.
std::optional<QString> field(const QString &value)
{
    return value == QLatin1String("null") ? std::nullopt : std::optional<QString>(value);
}

} // namespace

// The column router: which screen a sub-column opens, with which values.
class ColumnRouterTest : public QObject
{
    Q_OBJECT

private slots:
    void routeFollowsKindsAndInteraction_data()
    {
        QTest::addColumn<QString>("resourceType");
        QTest::addColumn<QString>("commontype");
        QTest::addColumn<QString>("hudongtype");
        QTest::addColumn<bool>("cached");
        QTest::addColumn<bool>("lettersHub");
        // The wrapper's route member is what gets compared with the router's answer; a
        // default-made wrapper stands for "opens nothing".
        QTest::addColumn<MaybeRoute<ColumnRoute>>("route");

        using Route = MaybeRoute<ColumnRoute>;
        const QString name = QStringLiteral("机构设置");
        const Route group = BaseMultiColumnViewControllerArgs{.resourceId = "211", .resourceName = name};
        // The address is built with ServerAddresses and not written out, so the expected value
        // follows the configured server.
        const Route cards = BaseCardListViewControllerArgs{.articalUrl = ServerAddresses::portalInterface(QStringLiteral("infocontent.do")),
                                                           .isNavgation = true,
                                                           .resourceId = "211",
                                                           .titleName = name,
                                                           .pageSize = "2"};
        // Lists differ here in commontype alone; their other values come from the one record the
        // test builds.
        const auto list = [&](const QString &commontype) {
            return Route(BaseTableDemoViewControllerArgs{
                .tStyle = "2", .titleName = name, .commontype = commontype, .bannerid = "1001", .resourceId = "211"});
        };
        // The web page and the letters screen get the same address, the record's hudongurl, but in
        // different fields.
        const Route page = BaseWebViewViewControllerArgs{.urlString = "http://portal/hudong"};
        const Route letters = InterActiveViewControllerArgs{.sysid = "http://portal/hudong", .nvName = name};
        const Route reports = SubmitViewControllerArgs{.resourceid = "211", .resourcename = name};
        const Route nothing;

        // Type "1" is a group. It opens when the lookup reports cached rows and otherwise opens
        // nothing. Interaction "4" leads to the web page even though rows are cached, while the
        // unknown "7" falls back to the group.
        QTest::newRow("group with cached rows") << "1" << "" << "" << true << true << group;
        QTest::newRow("group never cached") << "1" << "" << "" << false << true << nothing;
        QTest::newRow("group with a web page") << "1" << "" << "4" << true << true << page;
        QTest::newRow("group with an unknown interaction") << "1" << "" << "7" << true << true << group;
        // Type "2" is decided by commontype: "3" gives the cards, the other values here a list. A
        // missing commontype reaches the list as an empty string, and interaction "4" changes
        // nothing.
        QTest::newRow("card list") << "2" << "3" << "" << false << true << cards;
        QTest::newRow("list with banner") << "2" << "2" << "" << false << true << list("2");
        QTest::newRow("plain list") << "2" << "1" << "" << false << true << list("1");
        QTest::newRow("list without kind") << "2" << "null" << "" << false << true << list("");
        QTest::newRow("list ignores interaction") << "2" << "1" << "4" << false << true << list("1");
        // Type "3" is decided by the interaction type, with commontype left empty in these rows.
        QTest::newRow("weather") << "3" << "" << "5" << false << true << Route(WeaterViewControllerArgs{.resourceId = "211"});
        QTest::newRow("solicitation") << "3" << "" << "2" << false << true << Route(SurveyViewControllerArgs{});
        QTest::newRow("questionnaires") << "3" << "" << "3" << false << true << Route(OnlineTableViewControllerArgs{});
        QTest::newRow("web page") << "3" << "" << "4" << false << true << page;
        QTest::newRow("letters hub") << "3" << "" << "1" << false << true << letters;
        // Differs from the row above in the lettersHub flag alone, which is enough to turn the
        // letters screen into no screen.
        QTest::newRow("letters hub, subscription copy") << "3" << "" << "1" << false << false << nothing;
        QTest::newRow("reports") << "3" << "" << "6" << false << true << reports;
        // The same "7" that falls back to the group for type "1" has nothing to fall back to here.
        QTest::newRow("interaction 7") << "3" << "" << "7" << false << true << nothing;
        QTest::newRow("interaction 101") << "3" << "" << "101" << false << true << nothing;
        QTest::newRow("no kind, no interaction") << "null" << "" << "null" << false << true << nothing;
        // The kind is compared as it stands, without trimming: " 2" is not taken for "2", although
        // the commontype is valid and rows are cached.
        QTest::newRow("padded kind") << " 2" << "1" << "" << true << true << nothing;
    }

    void routeFollowsKindsAndInteraction()
    {
        QFETCH(QString, resourceType);
        QFETCH(QString, commontype);
        QFETCH(QString, hudongtype);
        QFETCH(bool, cached);
        QFETCH(bool, lettersHub);
        QFETCH(MaybeRoute<ColumnRoute>, route);

        // These values stay the same for each data row, so the differences between routes come
        // from the three kind fields and the two flags.
        MultiColumnEntity column;
        column.resourceId = QStringLiteral("211");
        column.resourceName = QStringLiteral("机构设置");
        column.resourceType = field(resourceType);
        column.commontype = field(commontype);
        column.hudongtype = field(hudongtype);
        column.hudongurl = QStringLiteral("http://portal/hudong");
        column.bannerid = QStringLiteral("1001");
        QStringList asked;
        // Takes the place of the cache lookup: it answers with the row's flag and notes the id it
        // was asked about.
        const auto hasSubColumns = [&](const QString &id) {
            asked << id;
            return cached;
        };
        QCOMPARE(ColumnRouter::route(column, hasSubColumns, lettersHub), route.route);
        // A group must be looked up exactly once, by its own id, and that includes the group row
        // that ends up on the web page. For the other types the lookup must not be called at all.
        QCOMPARE(asked, resourceType == QLatin1String("1") ? QStringList{"211"} : QStringList());
    }

    // The cached-rows test reads the group's own COLUMN rows, not rows filed under another group.
    void groupTestReadsTheCache()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        // The reset has to come before the insert, so that the row is written through the data
        // source that the lookups below will use.
        JdbcDataSource::resetForTests();
        MultiColumnEntity row;
        row.resourceId = QStringLiteral("201");
        row.resourceName = QStringLiteral("人事信息");
        // The row is column 201 filed under group 211, which gives the three lookups below
        // different answers.
        row.parentsID = QStringLiteral("211");
        QVERIFY(MultiColumnDao().doInsert(row));

        // 211 is the parent of a row, so it has sub-columns. 201 occurs as a row's own id but as
        // nobody's parent. 21 is merely the beginning of 211, so ids have to match as a whole.
        QVERIFY(ColumnRouter::groupHasSubColumns(QStringLiteral("211")));
        QVERIFY(!ColumnRouter::groupHasSubColumns(QStringLiteral("201")));
        QVERIFY(!ColumnRouter::groupHasSubColumns(QStringLiteral("21")));
    }

    // A screen of another subsystem opens on the root navigation through the maker the shell
    // hands in, given the route's struct; without a maker it opens nothing.
    void otherSubsystemsScreensOpenThroughHandedMakers()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        ScreenMakers makers;
        platform::DeviceWindow window;
        // The side menu controller starts with one controller on its stack, the number the counts
        // below build on.
        auto *root = new platform::SideMenuController(new platform::ViewController);
        window.setRootViewController(root);
        window.show();
        const WeaterViewControllerArgs weather{.resourceId = QStringLiteral("211")};

        // With no maker handed in, open() returns null and must leave the stack at one.
        QVERIFY(!ColumnRouter::open(weather, makers));
        QCOMPARE(root->viewControllers().size(), 1);

        // Starts empty, so the comparison further down fails if the maker was not called as well
        // as if it got other values.
        std::optional<WeaterViewControllerArgs> given;
        makers.hand<WeaterViewControllerArgs>([&](const WeaterViewControllerArgs &args, const MenuNavigationDelegate &, const ScreenMakers &) {
            given = args;
            return new platform::ViewController;
        });
        // The same call as before; what has changed is that makers now holds a maker for this
        // struct.
        platform::ViewController *opened = ColumnRouter::open(weather, makers);
        QVERIFY(opened);
        QVERIFY(given == weather);
        // Polled, because the new screen may not be on top as soon as open() returns. The stack
        // must then hold two: the first controller and the opened one.
        QTRY_COMPARE(root->topViewController(), opened);
        QCOMPARE(root->viewControllers().size(), 2);
    }
};

PORTAL_TEST(ColumnRouterTest)
#include "ColumnRouterTest.moc"
