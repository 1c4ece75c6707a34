/*
 * Checks how a cates.do reply changes the COLUMN table and the group's stored flag, and what the
 * reads return afterwards. requestGroup sends the request to the harness's portal, and both
 * callbacks write into one shared Outcome; the tests then look at the tables. The merge test seeds
 * rows and a flag, then puts its own reply on the route before asking. The remaining tests use the
 * portal's sample data, a dropped answer, or the DAO without a request.
 */
#include "ColumnFixtures.h"
#include "ListRequests.h"
#include "TestHarness.h"
#include "DatabaseTest.h"
#include "TestRegistry.h"

#include "columns/MultiColumn.h"
#include "columns/MultiColumnDao.h"
#include "platform/core/Values.h"
#include "util/FlagDao.h"
#include "util/JdbcDataSource.h"

#include <QTest>

using ListRequests::column;

namespace {


// The name is made from the id, 栏目201 for 201, so a list of names tells which rows came back.
MultiColumnEntity subColumn(const QString &group, const QString &id)
{
    MultiColumnEntity entity;
    entity.resourceId = id;
    entity.resourceName = QStringLiteral("栏目%1").arg(id);
    entity.parentsID = group;
    return entity;
}


// A sub-column without a name gives an empty string, so the list keeps one entry per row, in the
// order received.
QStringList subColumnNames(const QList<MultiColumnEntity> &subColumns)
{
    QStringList list;
    for (const MultiColumnEntity &entity : subColumns)
        list.append(entity.resourceName.value_or(QString()));
    return list;
}

// When the wait runs out, both flags stay false; a failure sets ended alone and fills cached.
struct Outcome
{
    bool ended = false;
    bool succeeded = false;
    QList<MultiColumnEntity> cached;
};

// Posts cates.do for the group and waits for either callback.
std::shared_ptr<Outcome> requestGroup(const QString &group)
{
    // Both callbacks hold a share of it, so an answer that comes after the wait gave up still has
    // somewhere to write.
    auto outcome = std::make_shared<Outcome>();
    // The MultiColumn is a temporary, gone before the wait below begins, so the callbacks hold the
    // outcome and nothing of the object.
    MultiColumn(nullptr).requsetMultiColumnList(
        {{QStringLiteral("cateid"), group}}, [outcome] { outcome->succeeded = outcome->ended = true; },
        [outcome](const Failure &, const QList<MultiColumnEntity> &cached) { outcome->cached = cached, outcome->ended = true; });
    // The wait's result is not needed: a time-out leaves ended and succeeded false, which the
    // callers check.
    static_cast<void>(Touch::waitFor([outcome] { return outcome->ended; }, 10000));
    return outcome;
}

} // namespace

// Column groups: the cates.do request, its merge into COLUMN under the group's flag, the reads.
class MultiColumnDataTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void mergeFollowsTheStoredFlag_data()
    {
        QTest::addColumn<QString>("stored"); // "<none>": never stamped
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("rows"); // parid:resourceid
        QTest::addColumn<QString>("flagAfter");

        // Before: group 21 holds 201 and 202, group 9 holds 901.
        const QByteArray g2 = R"({"flag":"g2","resource":[{"resourceid":"202","resourcename":"规划计划","parid":"21"},)"
                              R"({"resourceid":"jg","resourcename":"机构设置","parid":"21"},{"resourceid":"203","parid":"7"}]})";
        // 201 goes, 202 is stored anew and jg is added. 203 lands under its own parid 7 although
        // group 21 was asked for, and group 9 is untouched.
        QTest::newRow("never stamped: the reply replaces the group, each sub-column once")
            << "<none>" << g2 << QStringList{"21:202", "21:jg", "7:203", "9:901"} << "g2";
        // Rows and flag stay as they were, so neither jg nor 203 from the reply appears.
        QTest::newRow("same flag writes nothing") << "g2" << g2 << QStringList{"21:201", "21:202", "9:901"} << "g2";
        QTest::newRow("new flag replaces the group") << "g1" << g2 << QStringList{"21:202", "21:jg", "7:203", "9:901"} << "g2";
        // A reply may carry the sub-columns of nested groups, which the group's clear leaves alone.
        const QByteArray nested = R"({"flag":"g2","resource":[{"resourceid":"202","parid":"21"},{"resourceid":"901","parid":"9"},)"
                                  R"({"resourceid":"902","parid":"9"},{"resourcename":"无编号","parid":"9"}]})";
        // Clearing group 21 removes 201 and 202 and leaves 901 in place. The reply brings 901
        // again, which is not doubled, and 902, which is new; the entry without a resourceid is
        // dropped.
        QTest::newRow("new flag: a nested group's sub-column is stored once, never without an id")
            << "g1" << nested << QStringList{"21:202", "9:901", "9:902"} << "g2";
        // A blank flag differs from none at all: the reply is not merged, and the two spaces stay
        // stored.
        QTest::newRow("blank stored flag writes nothing") << "  " << g2 << QStringList{"21:201", "21:202", "9:901"} << "  ";
        // An empty array is a valid reply, so 201 and 202 go and the flag moves to g2. Compare the
        // last row, where resource is missing and nothing changes.
        QTest::newRow("new flag, empty resource empties the group")
            << "g1" << QByteArray(R"({"flag":"g2","resource":[]})") << QStringList{"9:901"} << "g2";
        // errorCode outweighs the new flag and the resource in the same reply.
        QTest::newRow("errorCode") << "g1" << QByteArray(R"({"errorCode":"1","flag":"g2","resource":[{"resourceid":"5"}]})")
                                   << QStringList{"21:201", "21:202", "9:901"} << "g1";
        // The old rows survive and the flag stays g1, so a later complete reply with g2 still
        // counts as new.
        QTest::newRow("broken JSON") << "g1" << QByteArray("{\"flag\":\"g2\",\"resource\":[") << QStringList{"21:201", "21:202", "9:901"} << "g1";
        QTest::newRow("no resource") << "g1" << QByteArray(R"({"flag":"g2"})") << QStringList{"21:201", "21:202", "9:901"} << "g1";
    }

    void mergeFollowsTheStoredFlag()
    {
        QFETCH(QString, stored);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, rows);
        QFETCH(QString, flagAfter);

        MultiColumnDao dao;
        QVERIFY(dao.doInsert(subColumn(QStringLiteral("21"), QStringLiteral("201"))));
        QVERIFY(dao.doInsert(subColumn(QStringLiteral("21"), QStringLiteral("202"))));
        QVERIFY(dao.doInsert(subColumn(QStringLiteral("9"), QStringLiteral("901"))));
        // Skipping the insert leaves the group without a stamp, which the merge treats differently
        // from a blank one.
        if (stored != QLatin1String("<none>"))
            QVERIFY(FlagDao().doInsert(FlagEntity{stored, QStringLiteral("4"), QStringLiteral("21")}));
        m_harness->portal().addRoute(ColumnFixtures::catesPath, [reply](const PostedRequest &) {
            return RouteReply{200, reply, "application/json;charset=UTF-8"};
        });

        // Succeeded is expected for each data row, the errorCode and broken JSON ones included: a
        // reply that arrived but could not be merged does not reach the failure callback. The
        // tables alone tell the cases apart.
        QVERIFY(requestGroup(QStringLiteral("21"))->succeeded);

        // Sorted by the joined text, so the expected lists are in text order: "21:202" comes
        // before "7:203".
        QCOMPARE(column(QStringLiteral("SELECT parid || ':' || resourceid FROM COLUMN ORDER BY 1")), rows);
        QCOMPARE(ColumnFixtures::storedFlag(FlagKind::ColumnGroup, QStringLiteral("21")), flagAfter);
    }

    void groupOfTheSamplePortal()
    {
        QVERIFY(requestGroup(QStringLiteral("21"))->succeeded);
        const PostedRequest posted = m_harness->portal().posted(ColumnFixtures::catesPath).value(0);
        // Compares the order of the posted fields as well as their names. The parentheses keep the
        // list's commas from splitting the macro's arguments.
        QCOMPARE(posted.fieldNames(), (QStringList{"uuid", "siteid", "clienttype", "version", "cateid"}));
        // Joined so that one comparison covers both fields: 1 and 2 give 12.
        QCOMPARE(posted.field(QStringLiteral("siteid")) + posted.field(QStringLiteral("clienttype")), QStringLiteral("12"));

        // Sends no request of its own; these are the rows the merge has just stored.
        const QList<MultiColumnEntity> subColumns = MultiColumn::findInfoList({{QStringLiteral("cateid"), QStringLiteral("21")}});
        QCOMPARE(subColumnNames(subColumns), (QStringList{"机构设置", "政策文件", "规划计划", "统计信息", "图片新闻", "专题专栏"}));
        QCOMPARE(subColumns.first().resourceType, QStringLiteral("1"));
        QCOMPARE(subColumns.last().commontype, QStringLiteral("3"));
        QCOMPARE(subColumns.value(4).bannerid, QStringLiteral("2201"));
        QCOMPARE(subColumns.value(1).parentsID, QStringLiteral("21"));
        // The picture address comes back complete, starting with the URL the portal has in this
        // run.
        QVERIFY(subColumns.value(1).cateimgUrl->startsWith(m_harness->portalUrl() + QStringLiteral("/pictures/source/")));
        // The nested group's sub-columns come with the group's, under their own group.
        const QStringList nestedNames{"人事信息", "通知公告", "地方动态", "意见征集", "网上调查", "群众随手拍", "信访举报"};
        QCOMPARE(subColumnNames(MultiColumnDao().findResourceByFirstParesId(QStringLiteral("211"))), nestedNames);

        // The nested group is a group of its own; a repeated reply carries the stored flag's
        // stamp and writes nothing twice.
        QVERIFY(requestGroup(QStringLiteral("211"))->succeeded);
        QVERIFY(requestGroup(QStringLiteral("21"))->succeeded);
        QCOMPARE(subColumnNames(MultiColumnDao().findResourceByFirstParesId(QStringLiteral("211"))), nestedNames);
        // Six sub-columns of group 21 and seven of group 211 make 13; a row stored twice by the
        // repeated requests would raise the count.
        QCOMPARE(column(QStringLiteral("SELECT COUNT(*) FROM COLUMN")), QStringList{QStringLiteral("13")});

        // An unknown group is refused and stores nothing.
        QVERIFY(requestGroup(QStringLiteral("404"))->succeeded);
        QVERIFY(MultiColumnDao().findResourceByFirstParesId(QStringLiteral("404")).isEmpty());
    }

    void failureHandsOverTheCachedRows()
    {
        // Gives the failure callback a row to hand over; with an empty table the last check would
        // prove nothing.
        QVERIFY(MultiColumnDao().doInsert(subColumn(QStringLiteral("21"), QStringLiteral("201"))));
        m_harness->portal().setBehaviour(ColumnFixtures::catesPath, RouteBehaviour::fromName(QStringLiteral("drop")));
        const auto outcome = requestGroup(QStringLiteral("21"));
        // ended is checked too, since a wait that ran out would also leave succeeded false.
        QVERIFY(outcome->ended && !outcome->succeeded);
        QCOMPARE(subColumnNames(outcome->cached), QStringList{QStringLiteral("栏目201")});
    }

    void statementsBindTheirValues()
    {
        MultiColumnDao dao;
        // Pasted into the SQL text, this value would close its literal and add a condition true
        // for every row. Bound, it is just an odd group id.
        const QString quoted = QStringLiteral("2' OR '1'='1");
        // True means that no row with this id is stored yet, so the insert may go ahead.
        QVERIFY(dao.checkSame(subColumn(quoted, QStringLiteral("a'b"))));
        QVERIFY(dao.doInsert(subColumn(quoted, QStringLiteral("a'b"))));
        QVERIFY(dao.doInsert(subColumn(QStringLiteral("21"), QStringLiteral("201"))));
        // One name comes back although group 21 has a row too, so the quotes did not widen the
        // query.
        QCOMPARE(subColumnNames(dao.findResourceByFirstParesId(quoted)), QStringList{QStringLiteral("栏目a'b")});
        // Ids are compared as text, so one that is not a number is told apart from the others.
        QVERIFY(!dao.checkSame(subColumn(QStringLiteral("21"), QStringLiteral("a'b"))));
        QVERIFY(dao.checkSame(subColumn(QStringLiteral("21"), QStringLiteral("xyz"))));
        // An empty id is turned down although no such row exists, in line with the merge never
        // storing an entry without an id.
        QVERIFY(!dao.checkSame(subColumn(QStringLiteral("21"), QString())));

        // The blank parent must not overwrite the stored one: after the update the row is still
        // found under group 21, with its new name.
        MultiColumnEntity renamed = subColumn(QStringLiteral(" "), QStringLiteral("201"));
        renamed.resourceName = QStringLiteral("人事信息");
        QVERIFY(dao.doUpdate(renamed));
        QCOMPARE(subColumnNames(dao.findResourceByFirstParesId(QStringLiteral("21"))), QStringList{QStringLiteral("人事信息")});
        // Removes the oddly named group's row and leaves 201, so the clear is bound as well.
        QVERIFY(dao.cleanResource(quoted));
        QCOMPARE(column(QStringLiteral("SELECT resourceid FROM COLUMN")), QStringList{QStringLiteral("201")});
        QVERIFY(dao.deleteById(201));
        // 201 has just been deleted, so without this row the table would be empty before the clear
        // below is tried.
        QVERIFY(dao.doInsert(subColumn(QStringLiteral("9"), QStringLiteral("901"))));
        // Without a group the clear takes the whole table, so the row of group 9 goes too.
        QVERIFY(dao.cleanResource(std::nullopt));
        QVERIFY(column(QStringLiteral("SELECT resourceid FROM COLUMN")).isEmpty());
    }

};

PORTAL_TEST(MultiColumnDataTest)
#include "MultiColumnDataTest.moc"
