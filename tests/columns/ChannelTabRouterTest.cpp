#include "TestHarness.h"
#include "TestRegistry.h"

#include "columns/ChannelTabRouter.h"
#include "util/ServerAddresses.h"

#include <QTest>

using Target = ChannelTabRouter::Target;

Q_DECLARE_METATYPE(ChannelTabRouter::Target)

namespace {
std::optional<QString> maybe(const QString &text)
{
    return text == QStringLiteral("<none>") ? std::nullopt : std::optional<QString>(text);
}
} // namespace

// The channel's tab router: which screen each kind of column gets, first test winning.
class ChannelTabRouterTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_harness = std::make_unique<TestHarness>();
        QVERIFY(m_harness->isReady());
    }

    void cleanup() { m_harness.reset(); }

    void firstMatchingTestPicksTheScreen_data()
    {
        QTest::addColumn<QString>("resourceType");
        QTest::addColumn<QString>("commontype");
        QTest::addColumn<QString>("hudongtype");
        QTest::addColumn<Target>("target");

        QTest::newRow("column group") << "1" << "<none>" << "<none>" << Target::ColumnGroup;
        QTest::newRow("group wins over card list") << "1" << "3" << "7" << Target::ColumnGroup;
        QTest::newRow("card list") << "2" << "3" << "<none>" << Target::CardList;
        QTest::newRow("card list wins over micro-blog") << "2" << "3" << "7" << Target::CardList;
        QTest::newRow("tab without content") << "2" << "4" << "4" << Target::Empty;
        QTest::newRow("micro-blog list") << "3" << "1" << "7" << Target::MicroBlogList;
        QTest::newRow("web page") << "3" << "<none>" << "4" << Target::WebPage;
        QTest::newRow("plain list") << "2" << "1" << "<none>" << Target::ArticleList;
        QTest::newRow("banner list") << "2" << "2" << "0" << Target::ArticleList;
        QTest::newRow("nothing set") << "<none>" << "<none>" << "<none>" << Target::ArticleList;
        QTest::newRow("codes with blanks match nothing") << " 1" << "3 " << " 7" << Target::ArticleList;
    }

    void firstMatchingTestPicksTheScreen()
    {
        QFETCH(QString, resourceType);
        QFETCH(QString, commontype);
        QFETCH(QString, hudongtype);
        QFETCH(Target, target);
        ScrollColumnEntity column;
        column.resourceId = QStringLiteral("15");
        column.resourceType = maybe(resourceType);
        column.commontype = maybe(commontype);
        column.hudongtype = maybe(hudongtype);
        QCOMPARE(ChannelTabRouter::route(column).target, target);
    }

    void eachScreenGetsItsValues_data()
    {
        QTest::addColumn<QString>("resourceType");
        QTest::addColumn<QString>("commontype");
        QTest::addColumn<QString>("hudongtype");
        QTest::addColumn<QVariantMap>("values");

        // Addresses on the portal server, whose base the test knows only when it runs.
        const QString content = QStringLiteral("/app/interfaces/infocontent.do");
        const QVariantMap list{{"resourceId", "15"},       {"orderType", "1"},         {"pageSize", "20"},
                               {"haveArtical", true},      {"articalStyle", 2},        {"articalUrl", content},
                               {"tableStyle", QString()}};

        QTest::newRow("column group") << "1" << "2" << "" << QVariantMap{
            {"isNavgation", "NO_NAVIGATION"}, {"isFrom", "侧边栏推出"}, {"resourceId", "15"}, {"resourceName", "政务要闻"}};
        QTest::newRow("card list") << "2" << "3" << "" << QVariantMap{
            {"articalUrl", content}, {"resourceId", "15"}, {"pageSize", "2"}};
        QTest::newRow("tab without content") << "2" << "4" << "" << QVariantMap{};
        QVariantMap blog = list;
        blog.insert("tableListUrl", QStringLiteral("/app/interfaces/blog_c.do"));
        blog.insert("weiboTpye", "2");
        QTest::newRow("micro-blog list") << "2" << "1" << "7" << blog;
        QTest::newRow("web page") << "2" << "1" << "4" << QVariantMap{
            {"isFrom", "NO_NAVIGATION"}, {"urlString", "http://www.example.test/hudong.html"}};
        QVariantMap article = list;
        article.insert("tableListUrl", QStringLiteral("/app/interfaces/infolist.do"));
        article.insert("commontype", "2");
        article.insert("bannerid", "88");
        article.insert("resourceName", "政务要闻");
        QTest::newRow("article list") << "2" << "2" << "" << article;
    }

    void eachScreenGetsItsValues()
    {
        QFETCH(QString, resourceType);
        QFETCH(QString, commontype);
        QFETCH(QString, hudongtype);
        QFETCH(QVariantMap, values);
        ScrollColumnEntity column;
        column.resourceId = QStringLiteral("15");
        column.resourceName = QStringLiteral("政务要闻");
        column.resourceType = resourceType;
        column.commontype = commontype;
        column.hudongtype = hudongtype;
        column.weiboType = QStringLiteral("2");
        column.bannerid = QStringLiteral("88");
        column.hudongurl = QStringLiteral("http://www.example.test/hudong.html");
        for (const QString &key : {QStringLiteral("articalUrl"), QStringLiteral("tableListUrl")}) {
            if (values.contains(key))
                values.insert(key, ServerAddresses::portal() + values.value(key).toString());
        }
        QCOMPARE(ChannelTabRouter::route(column).values, values);
    }

private:
    std::unique_ptr<TestHarness> m_harness;
};

PORTAL_TEST(ChannelTabRouterTest)
#include "ChannelTabRouterTest.moc"
