#include "TestHarness.h"
#include "TestRegistry.h"

#include "columns/ColumnRouter.h"
#include "columns/MultiColumnDao.h"

#include "util/JdbcDataSource.h"
#include "util/ServerAddresses.h"

#include <QTest>

Q_DECLARE_METATYPE(ColumnRouter::Target)

namespace {

using Target = ColumnRouter::Target;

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
        QTest::addColumn<Target>("target");
        QTest::addColumn<QVariantMap>("values");

        const QVariantMap group{{"resourceName", QStringLiteral("机构设置")}, {"resourceId", "211"}};
        const QVariantMap cards{{"articalUrl", ServerAddresses::portalInterface(QStringLiteral("infocontent.do"))},
                                {"isNavgation", true},
                                {"resourceId", "211"},
                                {"titleName", QStringLiteral("机构设置")},
                                {"pageSize", "2"}};
        const auto list = [](const QString &commontype) {
            return QVariantMap{{"tStyle", "2"}, {"titleName", QStringLiteral("机构设置")}, {"commontype", commontype},
                               {"bannerid", "1001"}, {"resourceId", "211"}};
        };
        const QVariantMap page{{"urlString", "http://portal/hudong"}};
        const QVariantMap letters{{"sysid", "http://portal/hudong"}, {"nvName", QStringLiteral("机构设置")}};
        const QVariantMap reports{{"resourceid", "211"}, {"resourcename", QStringLiteral("机构设置")}};

        QTest::newRow("group with cached rows") << "1" << "" << "" << true << true << Target::ColumnGroup << group;
        QTest::newRow("group never cached") << "1" << "" << "" << false << true << Target::None << QVariantMap();
        QTest::newRow("group with a web page") << "1" << "" << "4" << true << true << Target::WebPage << page;
        QTest::newRow("group with an unknown interaction") << "1" << "" << "7" << true << true << Target::ColumnGroup << group;
        QTest::newRow("card list") << "2" << "3" << "" << false << true << Target::CardList << cards;
        QTest::newRow("list with banner") << "2" << "2" << "" << false << true << Target::ColumnList << list("2");
        QTest::newRow("plain list") << "2" << "1" << "" << false << true << Target::ColumnList << list("1");
        QTest::newRow("list without kind") << "2" << "null" << "" << false << true << Target::ColumnList << list("");
        QTest::newRow("list ignores interaction") << "2" << "1" << "4" << false << true << Target::ColumnList << list("1");
        QTest::newRow("weather") << "3" << "" << "5" << false << true << Target::Weather << QVariantMap{{"resourceId", "211"}};
        QTest::newRow("solicitation") << "3" << "" << "2" << false << true << Target::Survey << QVariantMap();
        QTest::newRow("questionnaires") << "3" << "" << "3" << false << true << Target::Online << QVariantMap();
        QTest::newRow("web page") << "3" << "" << "4" << false << true << Target::WebPage << page;
        QTest::newRow("letters hub") << "3" << "" << "1" << false << true << Target::LettersHub << letters;
        QTest::newRow("letters hub, subscription copy") << "3" << "" << "1" << false << false << Target::None << QVariantMap();
        QTest::newRow("reports") << "3" << "" << "6" << false << true << Target::ReportList << reports;
        QTest::newRow("interaction 7") << "3" << "" << "7" << false << true << Target::None << QVariantMap();
        QTest::newRow("interaction 101") << "3" << "" << "101" << false << true << Target::None << QVariantMap();
        QTest::newRow("no kind, no interaction") << "null" << "" << "null" << false << true << Target::None << QVariantMap();
        QTest::newRow("padded kind") << " 2" << "1" << "" << true << true << Target::None << QVariantMap();
    }

    void routeFollowsKindsAndInteraction()
    {
        QFETCH(QString, resourceType);
        QFETCH(QString, commontype);
        QFETCH(QString, hudongtype);
        QFETCH(bool, cached);
        QFETCH(bool, lettersHub);
        QFETCH(Target, target);
        QFETCH(QVariantMap, values);

        MultiColumnEntity column;
        column.resourceId = QStringLiteral("211");
        column.resourceName = QStringLiteral("机构设置");
        column.resourceType = field(resourceType);
        column.commontype = field(commontype);
        column.hudongtype = field(hudongtype);
        column.hudongurl = QStringLiteral("http://portal/hudong");
        column.bannerid = QStringLiteral("1001");
        QStringList asked;
        const auto hasSubColumns = [&](const QString &id) {
            asked << id;
            return cached;
        };
        const ColumnRouter::Route route = ColumnRouter::route(column, hasSubColumns, lettersHub);
        QCOMPARE(route.target, target);
        QCOMPARE(route.values, values);
        QCOMPARE(asked, resourceType == QLatin1String("1") ? QStringList{"211"} : QStringList());
    }

    // The cached-rows test reads the group's own COLUMN rows, not rows filed under another group.
    void groupTestReadsTheCache()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        JdbcDataSource::resetForTests();
        MultiColumnEntity row;
        row.resourceId = QStringLiteral("201");
        row.resourceName = QStringLiteral("人事信息");
        row.parentsID = QStringLiteral("211");
        QVERIFY(MultiColumnDao().doInsert(row));

        QVERIFY(ColumnRouter::groupHasSubColumns(QStringLiteral("211")));
        QVERIFY(!ColumnRouter::groupHasSubColumns(QStringLiteral("201")));
        QVERIFY(!ColumnRouter::groupHasSubColumns(QStringLiteral("21")));
    }
};

PORTAL_TEST(ColumnRouterTest)
#include "ColumnRouterTest.moc"
