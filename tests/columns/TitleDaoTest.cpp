/*
 * Checks the article cache in the TITLE table: how pages are ordered and cut at an anchor, and
 * which fields and rows the updates and deletions touch. Each test fills the table through
 * TitleDao and then reads it either through the DAO or with plain SQL, the latter where the stored
 * value itself matters and not what the DAO makes of it. Order values and times travel as text in
 * the entities but are compared as numbers in the table, and many of the expected lists depend on
 * that.
 */
#include "ListRequests.h"
#include "TestHarness.h"
#include "DatabaseTest.h"
#include "TestRegistry.h"

#include "columns/ReadMark.h"
#include "columns/TitleDao.h"
#include "util/JdbcDataSource.h"

#include <QTest>

using ListRequests::column;

namespace {

// Builds a full record whose title and subtitle derive from the id, so a test can tell from the
// text which row it got. A topId above 0 pins the record in these tests, and time is kept as
// decimal text.
TitleEntity titleItem(const QString &id, const QString &resourceId, const QString &orderId, const QString &topId, qint64 time)
{
    TitleEntity record;
    record.strInfoId = id;
    record.strInfoResourceId = resourceId;
    record.strInfoTitle = QStringLiteral("山河资源部要闻 %1").arg(id);
    record.strSubtitle = QStringLiteral("副标题 %1").arg(id);
    record.strOrderId = orderId;
    record.strTopId = topId;
    record.strInfoTime = QString::number(time);
    return record;
}

QStringList infoIds(const QList<TitleEntity> &records)
{
    QStringList result;
    for (const TitleEntity &record : records)
        result.append(record.strInfoId.value_or(QStringLiteral("<none>")));
    return result;
}

} // namespace

// The cache of the article lists: pages by anchor, the read mark, links, hostile ids.
class TitleDaoTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void pagesFollowTheOrderTypeAndAnchor_data()
    {
        QTest::addColumn<QString>("resourceId");
        QTest::addColumn<QString>("orderType");
        QTest::addColumn<QString>("maxId");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<QStringList>("expected");
        // Resource 12: p (pinned, orderid 50), a..e with orderid 9, 10, 100, 120, 121 and times
        // falling as the order number rises; resource 13: x (orderid 11); the empty id: n.
        QTest::newRow("by number, first page") << "12" << "1" << "" << 20 << QStringList{"p", "a", "b", "c", "d", "e"};
        // The anchor 10 is exclusive, so b is left out. As text, 9 would sort after 10 and let a
        // in. As numbers, only 50, 100, 120 and 121 pass, with the pinned p in front.
        QTest::newRow("by number compares numerically") << "12" << "1" << "10" << 20 << QStringList{"p", "c", "d", "e"};
        // The pin moves p to the front but does not exempt it from the anchor: its order number 50
        // is below 120, so only e with 121 remains.
        QTest::newRow("by number after 120") << "12" << "1" << "120" << 20 << QStringList{"e"};
        QTest::newRow("by time, first page") << "12" << "2" << "" << 20 << QStringList{"p", "a", "b", "c", "d", "e"};
        // The anchor is exactly the time of c, 1418630400000 - 400000, and older rows follow it.
        // So c itself is out, d and e are in, and p, the oldest of all, still comes first because
        // it is pinned.
        QTest::newRow("by time before c") << "12" << "2" << "1418630000000" << 20 << QStringList{"p", "d", "e"};
        QTest::newRow("no order type reads by time") << "12" << "" << "" << 3 << QStringList{"p", "a", "b"};
        QTest::newRow("page size") << "12" << "1" << "" << 2 << QStringList{"p", "a"};
        // The id may be a comma-separated list. Rows of both resources are merged into one order,
        // so x with 11 falls between b with 10 and c with 100.
        QTest::newRow("two resources") << "12,13" << "1" << "" << 20 << QStringList{"p", "a", "b", "x", "c", "d", "e"};
        QTest::newRow("a quoted list id finds nothing") << "12' OR '1'='1" << "1" << "" << 20 << QStringList{};
        // A list without an id reads the rows filed under the empty id, n, and no other.
        QTest::newRow("no id") << "" << "1" << "" << 20 << QStringList{"n"};
        QTest::newRow("only commas") << " , " << "2" << "" << 20 << QStringList{"n"};
    }

    void pagesFollowTheOrderTypeAndAnchor()
    {
        QFETCH(QString, resourceId);
        QFETCH(QString, orderType);
        QFETCH(QString, maxId);
        QFETCH(int, pageSize);
        QFETCH(QStringList, expected);

        TitleDao dao;
        const qint64 base = Q_INT64_C(1418630400000);
        // The rows go in out of order on purpose: a result in the right order can then come only
        // from the query's sorting, not from the order of insertion.
        QVERIFY(dao.doInsert(titleItem("e", "12", "121", "0", base - 500000)));
        QVERIFY(dao.doInsert(titleItem("a", "12", "9", "0", base - 100000)));
        QVERIFY(dao.doInsert(titleItem("c", "12", "100", "0", base - 400000)));
        QVERIFY(dao.doInsert(titleItem("p", "12", "50", "3", base - 900000)));
        QVERIFY(dao.doInsert(titleItem("d", "12", "120", "0", base - 450000)));
        QVERIFY(dao.doInsert(titleItem("b", "12", "10", "0", base - 200000)));
        QVERIFY(dao.doInsert(titleItem("x", "13", "11", "0", base - 300000)));
        QVERIFY(dao.doInsert(titleItem("n", "", "12", "0", base - 350000)));

        QVariantMap params{{QStringLiteral("resourceid"), resourceId}, {QStringLiteral("ordertype"), orderType}};
        // An empty max_id in the table of cases means that the key is not sent at all, as on a
        // first page.
        if (!maxId.isEmpty())
            params.insert(QStringLiteral("max_id"), maxId);
        QCOMPARE(infoIds(dao.findTitles(params, 1, pageSize)), expected);
    }

    void laterPagesAndBannerReadFromTheTop()
    {
        TitleDao dao;
        for (int n = 1; n <= 25; ++n)
            QVERIFY(dao.doInsert(titleItem(QString::number(n), QStringLiteral("12"), QString::number(n), QStringLiteral("0"), 1000 - n)));
        const QVariantMap params{{QStringLiteral("resourceid"), QStringLiteral("12")}, {QStringLiteral("ordertype"), QStringLiteral("1")}};
        // Pages count from 1, so page 2 of 10 skips the first ten rows. Page 3 has just the five
        // that are left of 25.
        QCOMPARE(infoIds(dao.findTitles(params, 2, 10)), (QStringList{"11", "12", "13", "14", "15", "16", "17", "18", "19", "20"}));
        QCOMPARE(infoIds(dao.findTitles(params, 3, 10)), (QStringList{"21", "22", "23", "24", "25"}));

        QVariantMap banner = params;
        banner.insert(QStringLiteral("page"), QStringLiteral("6"));
        // The anchor would cut off the first twenty rows if findBanner() obeyed it. The banner
        // ignores it and reads from the top, taking its number of rows from "page".
        banner.insert(QStringLiteral("max_id"), QStringLiteral("20"));
        QCOMPARE(infoIds(dao.findBanner(banner)), (QStringList{"1", "2", "3", "4", "5", "6"}));
        // Here page and size are passed as text: page 2 of 4 skips (2 - 1) * 4 = 4 rows and
        // returns 5 to 8.
        QCOMPARE(infoIds(dao.findByResId({{QStringLiteral("dbResIds"), QStringLiteral("12")}}, QStringLiteral("2"), QStringLiteral("4"))),
                 (QStringList{"5", "6", "7", "8"}));
    }

    void recordsReadBackAsTheyWereStored()
    {
        TitleDao dao;
        TitleEntity stored = titleItem(QStringLiteral("501"), QStringLiteral("12"), QStringLiteral("7"), QStringLiteral("0"), 42);
        stored.strInfoFrom = QStringLiteral("要闻");
        stored.strInfoPic = QStringLiteral("http://127.0.0.1/pictures/source/a.jpg,http://127.0.0.1/pictures/source/b.jpg");
        stored.strPoiLocation = QStringLiteral("39.9,116.4");
        stored.infoType = QStringLiteral("7");
        stored.listType = QStringLiteral("4");
        QVERIFY(dao.doInsert(stored));
        // A record with nothing but its two ids: the fields left absent have to survive the round
        // trip, so that it compares equal below.
        TitleEntity bare;
        bare.strInfoId = QStringLiteral("502");
        bare.strInfoResourceId = QStringLiteral("12");
        QVERIFY(dao.doInsert(bare));

        const QList<TitleEntity> page = dao.findTitles({{QStringLiteral("resourceid"), QStringLiteral("12")}, {QStringLiteral("ordertype"), QStringLiteral("1")}}, 1, 20);
        QCOMPARE(page.size(), 2);
        // A NULL pin sorts below every number.
        QCOMPARE(page.at(0), stored);
        QCOMPARE(page.at(1), bare);
        // The entity holds these three as text, yet they have to be stored as integers. Stored as
        // text, 100 would sort before 9 in the pages.
        QCOMPARE(column(QStringLiteral("SELECT typeof(topid) || typeof(orderid) || typeof(infotime) FROM TITLE WHERE infoid='501'")),
                 QStringList{QStringLiteral("integerintegerinteger")});
    }

    void readMarkIsWrittenOnce()
    {
        TitleDao dao;
        QVERIFY(dao.doInsert(titleItem(QStringLiteral("7"), QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("0"), 1)));
        TitleEntity shown = dao.findTitles({{QStringLiteral("resourceid"), QStringLiteral("12")}}, 1, 20).value(0);
        QVERIFY(!shown.strInfoIsRead);
        // Changed in memory only. If markRead() wrote the whole record back, this text would reach
        // the table, and the check below would find it in place of the original subtitle.
        shown.strSubtitle = QStringLiteral("不写回的副标题");

        QVERIFY(ReadMark::markRead(shown));
        QCOMPARE(shown.strInfoIsRead, QStringLiteral("YES"));
        QCOMPARE(column(QStringLiteral("SELECT infoisread || '|' || infosubtitle FROM TITLE")), QStringList{QStringLiteral("YES|副标题 7")});

        // The server renames the item meanwhile; a second open writes nothing back.
        QVERIFY(dao.executeUpdate(QStringLiteral("UPDATE TITLE SET infotitle='新标题'"), QVariantList()));
        // The record in hand already says YES from the first call, so this call returns false
        // without a write. Writing it back would undo the new title with the old one in memory.
        QVERIFY(!ReadMark::markRead(shown));
        QCOMPARE(column(QStringLiteral("SELECT infotitle FROM TITLE")), QStringList{QStringLiteral("新标题")});
    }

    void updatesTouchOnlyTheirRow_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("digits") << "1234";
        QTest::newRow("quoted id") << "12'34";
        QTest::newRow("injection") << "0 OR 1=1";
    }

    void updatesTouchOnlyTheirRow()
    {
        QFETCH(QString, id);
        TitleDao dao;
        QVERIFY(dao.doInsert(titleItem(id, QStringLiteral("12'"), QStringLiteral("1"), QStringLiteral("0"), 1)));
        QVERIFY(dao.doInsert(titleItem(QStringLiteral("999"), QStringLiteral("13"), QStringLiteral("1"), QStringLiteral("0"), 1)));
        // checksame() answers true when the id is not stored yet, so the stored id gives false and
        // the same id with an x added gives true.
        QVERIFY(!dao.checksame(id));
        QVERIFY(dao.checksame(id + QLatin1Char('x')));

        TitleEntity read;
        read.strInfoId = id;
        read.strInfoIsRead = QStringLiteral("YES");
        // Two partial updates of one row: this one carries only the read mark, the next one only a
        // link. Each has to leave the other's column alone, and originalurl, set by neither, stays
        // NULL.
        QVERIFY(dao.doUpdate(read));
        TitleEntity links;
        links.strInfoId = id;
        links.downurl = QStringLiteral("http://127.0.0.1/share/1");
        QVERIFY(dao.doUpdateOfArticle(links));
        QCOMPARE(column(QStringLiteral("SELECT infoid || ':' || ifnull(infoisread,'-') || ':' || ifnull(downurl,'-') || ':' || ifnull(originalurl,'-') FROM TITLE ORDER BY infoid")),
                 (QStringList{id + QStringLiteral(":YES:http://127.0.0.1/share/1:-"), QStringLiteral("999:-:-:-")}));
        QCOMPARE(dao.findUrl(read).value(0).downurl, QStringLiteral("http://127.0.0.1/share/1"));
        QCOMPARE(dao.findTitles(read).size(), 1);

        QVERIFY(dao.cleanResource(QStringLiteral("12'")));
        QCOMPARE(column(QStringLiteral("SELECT infoid FROM TITLE")), QStringList{QStringLiteral("999")});
        // Without a resource id the whole table is emptied. The call above, given an id, took only
        // the rows of that resource and left 999 in place.
        QVERIFY(dao.cleanResource(std::nullopt));
        QVERIFY(column(QStringLiteral("SELECT infoid FROM TITLE")).isEmpty());
    }

    void emptyUpdatesChangeNothing()
    {
        TitleDao dao;
        QVERIFY(dao.doInsert(titleItem(QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("0"), 1)));
        TitleEntity blank;
        blank.strInfoId = QStringLiteral("1");
        blank.downurl = QStringLiteral("  ");
        // A link of spaces counts as no link, so there is nothing to write and the update returns
        // false. The same goes for a record with no id and no fields.
        QVERIFY(!dao.doUpdateOfArticle(blank));
        QVERIFY(!dao.doUpdate(TitleEntity{}));
        QVERIFY(dao.deleteById(QStringLiteral("1")));
        QVERIFY(dao.checksame(QStringLiteral("1")));
    }

};

PORTAL_TEST(TitleDaoTest)
#include "TitleDaoTest.moc"
