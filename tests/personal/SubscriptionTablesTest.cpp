/*
 * Checks what the subscription DAOs store and in which order they hand it back. The tests fill the
 * tables through the DAOs' own inserts, read them again and compare ids, ranks or whole entities,
 * so a write and its read are checked together. tablesSubscribe and tablesColumn build the rows,
 * and tablesIdsOf reduces a result to its ids so that one comparison covers both order and
 * content. The expected counts and orders hold only when a test, and each data row of it, starts
 * with empty tables.
 */
#include "DatabaseTest.h"
#include "TestRegistry.h"

#include "personal/MySubListDao.h"
#include "personal/SubClassDao.h"
#include "personal/SubListDao.h"

#include <QTest>

namespace {

// A subscription stored, then pinned at the rank ("0" leaves it unpinned).
void tablesSubscribe(const QString &id, const QString &oprtime, const QString &rank = QStringLiteral("0"))
{
    // Pinning takes two steps because the insert passes no rank. A failing QVERIFY in here returns
    // only from this helper: the test is marked failed, yet the caller runs on with the row
    // missing or unpinned.
    MySubListDao dao;
    QVERIFY(dao.doInsert({id, std::nullopt, oprtime}));
    if (rank != QLatin1String("0"))
        QVERIFY(dao.doUpdate({id, rank, std::nullopt}));
}

QStringList tablesIdsOf(const QList<MySubListEntity> &rows)
{
    QStringList ids;
    for (const MySubListEntity &row : rows)
        ids.append(row.resourceid.value_or(QString()));
    return ids;
}

SubListEntity tablesColumn(const QString &id, const QString &classId, const QString &orderid)
{
    SubListEntity entity;
    entity.resourceid = id;
    entity.resourcename = QStringLiteral("栏目") + id;
    entity.resourcetype = QStringLiteral("2");
    entity.classid = classId;
    entity.orderid = orderid;
    return entity;
}

} // namespace

// SUBCLASS, SUBLIST and MYSUBLIST on the real database file.
class SubscriptionTablesTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    // Pinned rows by rank as numbers (10 above 9), then the others by subscription time.
    void findTitlesListsPinnedByRankThenTheLatest()
    {
        // The times are chosen to disagree with the ranks: f has the oldest time, 500, but rank 9
        // puts it second, while e has the newest, 9000, and comes fifth because it is not pinned.
        tablesSubscribe(QStringLiteral("a"), QStringLiteral("1000"), QStringLiteral("3"));
        tablesSubscribe(QStringLiteral("b"), QStringLiteral("3000"));
        tablesSubscribe(QStringLiteral("c"), QStringLiteral("1500"), QStringLiteral("10"));
        tablesSubscribe(QStringLiteral("d"), QStringLiteral("2000"), QStringLiteral("5"));
        tablesSubscribe(QStringLiteral("e"), QStringLiteral("9000"));
        tablesSubscribe(QStringLiteral("f"), QStringLiteral("500"), QStringLiteral("9"));
        const QList<MySubListEntity> rows = MySubListDao().findTitles();
        // The ranks run 10, 9, 5, 3. Compared as text, "10" would fall behind the other three and
        // c would come fourth. Then e at 9000 goes before b at 3000.
        QCOMPARE(tablesIdsOf(rows), (QStringList{"c", "f", "d", "a", "e", "b"}));
        QCOMPARE(rows.first().topid, QStringLiteral("10"));
        QCOMPARE(rows.last().topid, QStringLiteral("0"));
        QCOMPARE(rows.last().oprtime, QStringLiteral("3000"));
    }

    void theNextRankIsOneAboveTheHighest_data()
    {
        QTest::addColumn<QStringList>("ranks");
        QTest::addColumn<QString>("next");
        QTest::newRow("empty table") << QStringList{} << "1";
        QTest::newRow("all unpinned") << QStringList{"0", "0", "0"} << "1";
        // The ranks 1 and 3 to 6 are free here, but the next one is 7 + 1 = 8, so a new pin lands
        // above those present.
        QTest::newRow("gaps stay") << QStringList{"0", "7", "2"} << "8";
    }

    void theNextRankIsOneAboveTheHighest()
    {
        QFETCH(QStringList, ranks);
        QFETCH(QString, next);
        for (qsizetype index = 0; index < ranks.size(); ++index)
            tablesSubscribe(QString::number(index + 1), QString::number(index), ranks.at(index));
        // An empty table still yields an entity, only with no topid in it; nextRank turns that
        // missing rank into "1".
        const std::optional<MySubListEntity> highest = MySubListDao().getMAXorderid();
        QVERIFY(highest);
        QCOMPARE(highest->topid.has_value(), !ranks.isEmpty());
        QCOMPARE(MySubListDao::nextRank(highest), next);
    }

    // Ids compare by their text: a non-numeric id is one column among others, and a blank one
    // is never stored, matches nothing and deletes nothing.
    void idsAreComparedByText_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("subscribed");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("stored numeric") << "101" << true << true;
        QTest::newRow("stored text") << "zt-01" << true << true;
        QTest::newRow("text not stored") << "zt-02" << false << false;
        // Were ids compared as numbers, a text such as "zt-01" could count as 0 and match this
        // one.
        QTest::newRow("zero not stored") << "0" << false << false;
        QTest::newRow("blank") << "  " << false << false;
        // Spliced into the SQL text, this id would make the condition true for both rows; as a
        // plain value it equals neither stored id.
        QTest::newRow("quote") << "1' OR '1'='1" << false << false;
    }

    void idsAreComparedByText()
    {
        QFETCH(QString, id);
        QFETCH(bool, subscribed);
        QFETCH(bool, deleted);
        tablesSubscribe(QStringLiteral("101"), QStringLiteral("1"));
        tablesSubscribe(QStringLiteral("zt-01"), QStringLiteral("2"));
        MySubListDao dao;
        // findResource answers true when the id is not subscribed. checkSame agrees with it except
        // for a blank id, where it answers false.
        QCOMPARE(dao.findResource(id), !subscribed);
        QCOMPARE(dao.checkSame({id, std::nullopt, std::nullopt}), !subscribed && !id.trimmed().isEmpty());
        // The result tells that the id was usable, not that a row went: "zt-02" gives true and
        // both rows stay.
        QCOMPARE(dao.cleanOFList(id), !id.trimmed().isEmpty());
        QCOMPARE(dao.findTitles().size(), deleted ? 1 : 2);
        QCOMPARE(dao.findResource(id), true);
    }

    // The pin rank goes to the row of its id only, the id bound rather than written in.
    void aPinChangesItsOwnRowOnly()
    {
        tablesSubscribe(QStringLiteral("1' OR '1'='1"), QStringLiteral("1"));
        tablesSubscribe(QStringLiteral("2"), QStringLiteral("2"));
        MySubListDao dao;
        QVERIFY(dao.doUpdate({QStringLiteral("1' OR '1'='1"), QStringLiteral("4"), std::nullopt}));
        const QList<MySubListEntity> rows = dao.findTitles();
        QCOMPARE(tablesIdsOf(rows), (QStringList{"1' OR '1'='1", "2"}));
        QCOMPARE(rows.at(0).topid, QStringLiteral("4"));
        QCOMPARE(rows.at(1).topid, QStringLiteral("0"));
        // Without a rank there is nothing to write.
        QVERIFY(!dao.doUpdate({QStringLiteral("2"), QStringLiteral(" "), std::nullopt}));
    }

    void theCatalogueReadsByClassAndOrder()
    {
        SubListDao dao;
        QVERIFY(dao.doInsert(tablesColumn(QStringLiteral("30"), QStringLiteral("2"), QStringLiteral("3"))));
        QVERIFY(dao.doInsert(tablesColumn(QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("10"))));
        QVERIFY(dao.doInsert(tablesColumn(QStringLiteral("20"), QStringLiteral("1"), QStringLiteral("2"))));
        auto ids = [](const QList<SubListEntity> &rows) {
            QStringList list;
            for (const SubListEntity &row : rows)
                list.append(row.resourceid.value_or(QString()) + QLatin1Char('@') + row.orderid.value_or(QString()));
            return list;
        };
        QCOMPARE(ids(dao.findSublistArray(QStringLiteral("1"))), (QStringList{"20@2", "10@10"}));
        // No class means all classes in one run by order, so column 30 of class 2 falls between
        // the two of class 1.
        QCOMPARE(ids(dao.findSublistArray(std::nullopt)), (QStringList{"20@2", "30@3", "10@10"}));
        QVERIFY(dao.findSublistArray(QStringLiteral("9")).isEmpty());
        QCOMPARE(dao.findSubListDao(std::nullopt)->resourceid, QStringLiteral("20"));
        QCOMPARE(dao.findOfMySubList(QStringLiteral("30"))->resourcename, QStringLiteral("栏目30"));
        QVERIFY(!dao.findOfMySubList(QStringLiteral("40")));
        QVERIFY(!dao.findSubListDao(QStringLiteral("40")).has_value());
        // tablesColumn sets no topid, and it reads back as unset, not as "0".
        QVERIFY(!dao.findSubListDao(QStringLiteral("30"))->topid);
        QVERIFY(dao.cleanResource());
        QVERIFY(dao.findSublistArray(std::nullopt).isEmpty());
    }

    void classesComeInInsertionOrder()
    {
        SubClassDao dao;
        // The class stored first has the higher id and the higher third value, so sorting by
        // either would swap the two.
        QVERIFY(dao.doInsert({QStringLiteral("2"), QStringLiteral("政务公开"), QStringLiteral("9"), QStringLiteral("#2E8B57")}));
        QVERIFY(dao.doInsert({QStringLiteral("1"), QStringLiteral("新闻资讯"), QStringLiteral("1"), std::nullopt}));
        const QList<SubClassEntity> classes = dao.findSubClass();
        QCOMPARE(classes.size(), 2);
        QCOMPARE(classes.at(0), (SubClassEntity{"2", "政务公开", "9", "#2E8B57"}));
        QCOMPARE(classes.at(1).classbgcolor, std::nullopt);
        QVERIFY(dao.cleanResource());
        QVERIFY(dao.findSubClass().isEmpty());
    }
};

PORTAL_TEST(SubscriptionTablesTest)
#include "SubscriptionTablesTest.moc"
