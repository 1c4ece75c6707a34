/*
 * Checks how a channel's columns get from the server into MULTCOLUMN and back out. The request
 * yields the reply text, the merge compares its flag with the stored one and either replaces the
 * channel's rows or leaves them, and the service or plain SQL reads the result. One test scripts
 * the replies and seeds the tables itself, others use the sample portal, and the last calls the
 * DAO directly. The checks compare whole tables, so each run counts on starting with an empty one.
 */
#include "ColumnFixtures.h"
#include "ListRequests.h"
#include "TestHarness.h"
#include "DatabaseTest.h"
#include "TestRegistry.h"

#include "columns/ScrollColumnDao.h"
#include "columns/ScrollColumnMerge.h"
#include "columns/ScrollColumnService.h"
#include "platform/core/Values.h"
#include "util/FlagDao.h"
#include "util/JdbcDataSource.h"

#include <QTest>

using ListRequests::column;

namespace {


// The channel goes into parentsID, which the table keeps as channelid: channel 1 with id 101 reads
// back as "1:101". Fields not set here stay at their defaults.
ScrollColumnEntity columnOf(const QString &channel, const QString &id, const QString &orderId)
{
    ScrollColumnEntity entity;
    entity.resourceId = id;
    entity.resourceName = QStringLiteral("栏目%1").arg(id);
    entity.orderid = orderId;
    entity.parentsID = channel;
    return entity;
}


// A column without a name gives an empty text instead of being skipped, so the list keeps the
// length and order of the columns.
QStringList columnNames(const QList<ScrollColumnEntity> &columns)
{
    QStringList list;
    for (const ScrollColumnEntity &entity : columns)
        list.append(entity.resourceName.value_or(QString()));
    return list;
}

} // namespace

// A channel's columns: the chancates.do request, its merge under the channel's flag, the read.
class ScrollColumnServiceTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void mergeFollowsTheStoredFlag_data()
    {
        QTest::addColumn<QString>("stored"); // "<none>": never stamped
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("rows"); // channel:column
        QTest::addColumn<QString>("flagAfter");

        // Before: channel 1 holds 101 and 102, channel 9 holds 901.
        const QByteArray c2 = R"({"flag":"c2","resource":[{"resourceid":"103","resourcename":"地方动态","orderid":"1"},)"
                              R"({"resourceid":"102","resourcename":"政务公开","orderid":"2"},{"resourceid":"901","orderid":"3"}]})";
        // 101 goes because the reply lacks it, and 102 and 103 are stored. 901 is now held twice,
        // under channels 1 and 9, so replacing one channel leaves the other's row with the same id
        // alone.
        QTest::newRow("never stamped: the reply replaces the channel") << "<none>" << c2 << QStringList{"1:102", "1:103", "1:901", "9:901"} << "c2";
        // The reply does not list 101, so its survival shows that the rows were not rewritten.
        QTest::newRow("same flag writes nothing") << "c2" << c2 << QStringList{"1:101", "1:102", "9:901"} << "c2";
        QTest::newRow("new flag replaces the channel") << "c1" << c2 << QStringList{"1:102", "1:103", "1:901", "9:901"} << "c2";
        // A blank flag is not the same as a missing one: without a flag row the reply is stored,
        // with a blank one it is ignored.
        QTest::newRow("blank stored flag writes nothing") << " " << c2 << QStringList{"1:101", "1:102", "9:901"} << " ";
        // The error wins over a new flag and a filled list.
        QTest::newRow("errorCode") << "c1" << QByteArray(R"({"errorCode":"1","flag":"c2","resource":[{"resourceid":"103"}]})")
                                   << QStringList{"1:101", "1:102", "9:901"} << "c1";
        QTest::newRow("broken JSON") << "c1" << QByteArray("{\"flag\":\"c2\",\"resource\":[") << QStringList{"1:101", "1:102", "9:901"} << "c1";
        // An empty list does not clear the channel, and the flag stays at c1, so a later reply
        // with c2 and columns still counts as new.
        QTest::newRow("no columns, new flag") << "c1" << QByteArray(R"({"flag":"c2","resource":[]})")
                                              << QStringList{"1:101", "1:102", "9:901"} << "c1";
        // Both the id and the flag contain a single quote, which would end an SQL literal early if
        // the text were pasted into the statement.
        QTest::newRow("quoted ids are bound")
            << "c1" << QByteArray("{\"flag\":\"c'2\",\"resource\":[{\"resourceid\":\"1'05\",\"orderid\":\"1\"}]}") << QStringList{"1:1'05", "9:901"} << "c'2";
    }

    void mergeFollowsTheStoredFlag()
    {
        QFETCH(QString, stored);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, rows);
        QFETCH(QString, flagAfter);

        ScrollColumnDao dao;
        QVERIFY(dao.doInsert(columnOf(QStringLiteral("1"), QStringLiteral("101"), QStringLiteral("1"))));
        QVERIFY(dao.doInsert(columnOf(QStringLiteral("1"), QStringLiteral("102"), QStringLiteral("2"))));
        // Channel 9 is the bystander: its row must survive in every case.
        QVERIFY(dao.doInsert(columnOf(QStringLiteral("9"), QStringLiteral("901"), QStringLiteral("1"))));
        if (stored != QLatin1String("<none>"))
            QVERIFY(FlagDao().doInsert(FlagEntity{stored, QStringLiteral("2"), QStringLiteral("1")}));
        // The handler copies the reply because the portal outlives this function's local variable.
        m_harness->portal().addRoute(ColumnFixtures::chancatesPath, [reply](const PostedRequest &) {
            return RouteReply{200, reply, "application/json;charset=UTF-8"};
        });

        const std::optional<QString> text = ListRequests::channelColumns(QStringLiteral("1"));
        QVERIFY(text);
        // The cases end in different outcomes, so only a failed write is ruled out here; the table
        // and the flag below decide the rest.
        QVERIFY(ScrollColumnMerge().insertInfoTable(*text, QStringLiteral("1")) != CacheMerge::Outcome::WriteFailed);

        // Sorting by the joined text makes the result independent of insertion order: 1:102 comes
        // before 1:103 although the reply lists 103 first.
        QCOMPARE(column(QStringLiteral("SELECT channelid || ':' || resourceid FROM MULTCOLUMN ORDER BY 1")), rows);
        QCOMPARE(ColumnFixtures::storedFlag(FlagKind::ChannelColumns, QStringLiteral("1")), flagAfter);
    }

    void channelOfTheSamplePortal()
    {
        const std::optional<QString> reply = ListRequests::channelColumns(QStringLiteral("1"));
        QVERIFY(reply);
        const PostedRequest posted = m_harness->portal().posted(ColumnFixtures::chancatesPath).value(0);
        // The comparison covers the order of the posted fields as well as their names.
        QCOMPARE(posted.fieldNames(), (QStringList{"uuid", "siteid", "clienttype", "version", "channelid"}));
        QCOMPARE(posted.field(QStringLiteral("channelid")), QStringLiteral("1"));

        QCOMPARE(ScrollColumnMerge().insertInfoTable(*reply, QStringLiteral("1")), CacheMerge::Outcome::Stored);
        const QList<ScrollColumnEntity> columns = ScrollColumnService::findInfoList({{QStringLiteral("channelid"), QStringLiteral("1")}});
        QCOMPARE(columnNames(columns), (QStringList{"要闻", "政务公开", "通知公告", "政策法规", "地方动态", "图片新闻", "视频", "专题"}));
        const ScrollColumnEntity news = columns.first();
        QCOMPARE(news.parentsID, QStringLiteral("1"));
        QCOMPARE(news.commontype, QStringLiteral("2"));
        QCOMPARE(news.bannerid, QStringLiteral("1001"));
        QVERIFY(news.cateimgUrl->startsWith(m_harness->portalUrl() + QStringLiteral("/pictures/source/")));
        // Channel 2 has not been merged in this test, so any row here would mean that the read
        // ignores its channel filter.
        QVERIFY(ScrollColumnService::findInfoList({{QStringLiteral("channelid"), QStringLiteral("2")}}).size() == 0);

        // The same reply again: the stored flag is the server's, so nothing is written twice.
        QCOMPARE(ScrollColumnMerge().insertInfoTable(*ListRequests::channelColumns(QStringLiteral("1")), QStringLiteral("1")),
                 CacheMerge::Outcome::Unchanged);
        // The eight names above are all there is; a second insert would raise the count.
        QCOMPARE(column(QStringLiteral("SELECT COUNT(*) FROM MULTCOLUMN")), QStringList{QStringLiteral("8")});
    }

    void failedRequestLeavesTheTable()
    {
        m_harness->portal().setBehaviour(ColumnFixtures::chancatesPath, RouteBehaviour::fromName(QStringLiteral("drop")));
        QVERIFY(!ListRequests::channelColumns(QStringLiteral("1")));
        QVERIFY(column(QStringLiteral("SELECT resourceid FROM MULTCOLUMN")).isEmpty());
        // Without this the next request would be dropped as well.
        m_harness->portal().clearBehaviours();
        // An unknown channel still gives a reply, with the error in its body; the optional is
        // empty when the request itself fails.
        const std::optional<QString> unknown = ListRequests::channelColumns(QStringLiteral("404"));
        QVERIFY(unknown && unknown->contains(QStringLiteral("errorCode")));
    }

    // checkSame answers true when no row has the id yet. It ignores the channel: once 101 is
    // stored under channel 1, asking for it under channel 7 gives false.
    void presenceTestAndOtherStatements()
    {
        ScrollColumnDao dao;
        QVERIFY(dao.checkSame(columnOf(QStringLiteral("1"), QStringLiteral("101"), QStringLiteral("1"))));
        QVERIFY(dao.doInsert(columnOf(QStringLiteral("1"), QStringLiteral("101"), QStringLiteral("1"))));
        QVERIFY(!dao.checkSame(columnOf(QStringLiteral("7"), QStringLiteral("101"), QStringLiteral("1"))));
        QVERIFY(dao.checkSame(columnOf(QStringLiteral("1"), QStringLiteral("102"), QStringLiteral("1"))));
        // An id whose number is 0 matches any row.
        QVERIFY(!dao.checkSame(columnOf(QStringLiteral("1"), QStringLiteral("abc"), QStringLiteral("1"))));

        // The blank orderid must not overwrite the stored one: the name changes but the 1 stays,
        // hence "要闻1" below.
        ScrollColumnEntity renamed = columnOf(QStringLiteral("1"), QStringLiteral("101"), QStringLiteral(" "));
        renamed.resourceName = QStringLiteral("要闻");
        QVERIFY(dao.doUpdate(renamed));
        QCOMPARE(column(QStringLiteral("SELECT resourcename || orderid FROM MULTCOLUMN")), QStringList{QStringLiteral("要闻1")});
        QVERIFY(dao.deleteById(101));
        QVERIFY(dao.findResourceByFirstParesId(QStringLiteral("1")).isEmpty());
        // The row is put back so that cleanResource has something to remove; on an empty table the
        // last check would prove nothing.
        QVERIFY(dao.doInsert(columnOf(QStringLiteral("1"), QStringLiteral("101"), QStringLiteral("1"))));
        QVERIFY(dao.cleanResource());
        QVERIFY(column(QStringLiteral("SELECT resourceid FROM MULTCOLUMN")).isEmpty());
    }

};

PORTAL_TEST(ScrollColumnServiceTest)
#include "ScrollColumnServiceTest.moc"
