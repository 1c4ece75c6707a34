/*
 * Checks the choice of screen for a channel's column by giving the router a column and comparing
 * the complete route it returns, arguments included, with one built by hand. The expected routes
 * hold server addresses and a navigation pointer, so the harness and the navigation controller are
 * made once, before the table is built, and kept until the last row has run. The rows vary just
 * three codes of the column; several rows set codes that fit more than one test, to pin down the
 * order of the tests.
 */
#include "RouteText.h"
#include "TestHarness.h"
#include "TestRegistry.h"

#include "columns/ChannelTabRouter.h"
#include "util/ServerAddresses.h"

#include "platform/ui/NavigationController.h"

#include <QTest>

namespace {
// Table cells are plain strings, so a marker text stands for a code that is absent. An empty
// string would stay a code that is set but empty.
std::optional<QString> maybe(const QString &text)
{
    return text == QStringLiteral("<none>") ? std::nullopt : std::optional<QString>(text);
}
} // namespace

// The channel's tab router: which screen each kind of column gets, first test winning, and the
// values it is given.
class ChannelTabRouterTest : public QObject
{
    Q_OBJECT

private slots:
    // One portal for the whole table: its addresses are in the expected values.
    void initTestCase()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
        m_navigation = std::make_unique<platform::NavigationController>();
    }

    void cleanupTestCase()
    {
        // Taken down in the reverse of the order of creation, so the controller never outlasts the
        // harness.
        m_navigation.reset();
        m_harness.reset();
    }

    void firstMatchingTestPicksTheScreen_data()
    {
        QTest::addColumn<QString>("resourceType");
        QTest::addColumn<QString>("commontype");
        QTest::addColumn<QString>("hudongtype");
        QTest::addColumn<MaybeRoute<ChannelTabRoute>>("route");

        using Route = MaybeRoute<ChannelTabRoute>;
        const QString name = QStringLiteral("政务要闻");
        const QString content = ServerAddresses::portalInterface(QStringLiteral("infocontent.do"));
        // The part the three list routes have in common. Each copies it and adds its own list
        // address, so a change here reaches the micro-blog and article expectations alike.
        const InfoTableInitialiser list{.frame = contentFrame,
                                        .resourceId = "15",
                                        .orderType = "1",
                                        .pageSize = "20",
                                        .haveArtical = true,
                                        .articalStyle = 2,
                                        .articalUrl = content,
                                        .tableStyle = QString(),
                                        .navigation = m_navigation.get()};
        const Route group = BaseMultiColumnViewControllerArgs{
            .isNavgation = "NO_NAVIGATION", .resourceId = "15", .resourceName = name, .isFrom = QStringLiteral("侧边栏推出")};
        const Route cards = BaseCardListViewControllerArgs{
            .articalUrl = content, .viewFrame = contentFrame, .resourceId = "15", .pageSize = "2"};
        InfoTableInitialiser blogList = list;
        blogList.tableListUrl = ServerAddresses::portalInterface(QStringLiteral("blog_c.do"));
        const Route blog = WeiboInfoTableViewControllerArgs{.initialiser = blogList, .weiboTpye = "2"};
        const Route page = BaseWebViewViewControllerArgs{.isFrom = "NO_NAVIGATION", .urlString = "http://www.example.test/hudong.html"};
        InfoTableInitialiser articleList = list;
        articleList.tableListUrl = ServerAddresses::portalInterface(QStringLiteral("infolist.do"));
        // Article routes differ in commontype alone. It is passed on as the column has it, and a
        // missing one arrives as an empty string, as the "nothing set" row expects.
        const auto articles = [&](const QString &commontype) {
            return Route(BaseInfoTableViewControllerArgs{
                .initialiser = articleList, .commontype = commontype, .bannerid = "88", .resourceName = name});
        };

        QTest::newRow("column group") << "1" << "<none>" << "<none>" << group;
        // These codes satisfy the group, card list and micro-blog tests at once, so the row fails
        // if the group test is not the first of them.
        QTest::newRow("group wins over card list") << "1" << "3" << "7" << group;
        QTest::newRow("card list") << "2" << "3" << "<none>" << cards;
        QTest::newRow("card list wins over micro-blog") << "2" << "3" << "7" << cards;
        // hudongtype "4" alone leads to the web page, as a row below shows; here commontype "4"
        // comes first and the result is no route at all.
        QTest::newRow("tab without content") << "2" << "4" << "4" << Route();
        QTest::newRow("micro-blog list") << "3" << "1" << "7" << blog;
        QTest::newRow("web page") << "3" << "<none>" << "4" << page;
        QTest::newRow("plain list") << "2" << "1" << "<none>" << articles("1");
        QTest::newRow("banner list") << "2" << "2" << "0" << articles("2");
        QTest::newRow("nothing set") << "<none>" << "<none>" << "<none>" << articles("");
        // Codes are compared without trimming: " 1", "3 " and " 7" miss the group, card and
        // micro-blog tests. The column ends as an article list, with the blank still in its
        // commontype.
        QTest::newRow("codes with blanks match nothing") << " 1" << "3 " << " 7" << articles("3 ");
    }

    void firstMatchingTestPicksTheScreen()
    {
        QFETCH(QString, resourceType);
        QFETCH(QString, commontype);
        QFETCH(QString, hudongtype);
        QFETCH(MaybeRoute<ChannelTabRoute>, route);
        // The fields outside the table are the same for each row, so any difference between routes
        // comes from the three codes. weiboType and hudongurl are always filled, yet show up just
        // in the micro-blog and web page routes.
        ScrollColumnEntity column;
        column.resourceId = QStringLiteral("15");
        column.resourceName = QStringLiteral("政务要闻");
        column.resourceType = maybe(resourceType);
        column.commontype = maybe(commontype);
        column.hudongtype = maybe(hudongtype);
        column.weiboType = QStringLiteral("2");
        column.bannerid = QStringLiteral("88");
        column.hudongurl = QStringLiteral("http://www.example.test/hudong.html");
        QCOMPARE(ChannelTabRouter::route(column, contentFrame, m_navigation.get()), route.route);
    }

private:
    // Shared by the expected routes and the call under test, so the frames can be compared for
    // equality.
    static inline const QRectF contentFrame{0, 0, 320, 425};

    std::unique_ptr<TestHarness> m_harness;
    std::unique_ptr<platform::NavigationController> m_navigation;
};

PORTAL_TEST(ChannelTabRouterTest)
#include "ChannelTabRouterTest.moc"
