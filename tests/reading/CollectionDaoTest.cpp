/*
 * Puts favourites into the COLLECTION table, reads them back and takes them out, both through
 * CollectionDao directly and through FavouriteToggle. The two builders at the end supply the
 * records, and storedIds() reads the table with plain SQL, so the DAO's answers are checked
 * against the rows themselves. Several tests compare the whole list of ids or the exact row count,
 * so each must begin with an empty table; whatever a test saves may not outlive its cleanup().
 */
#include "DatabaseTest.h"
#include "TestRegistry.h"

#include "platform/core/Values.h"
#include "reading/CollectionDao.h"
#include "reading/FavouriteToggle.h"
#include "util/Clock.h"

#include <QTest>

// The favourites store and the toggle the reading screens share.
class CollectionDaoTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test row, even one that failed halfway. The clock source is a
    // static setting, so a time fixed by one test would otherwise reach the next.
    void cleanup()
    {
        Clock::resetSource();
        DatabaseTest::cleanup();
    }

    // Ids are told apart by their text; another favourite is always there, so an id that
    // matched every row, or a delete without a condition, would show.
    void aFavouriteIsFoundByItsIdText_data()
    {
        QTest::addColumn<QString>("infoId");
        QTest::addColumn<bool>("storable");
        QTest::newRow("number") << "101" << true;
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("no leading number") << "abc" << true;
        // The empty id is refused on insert, so in this row 555 stays the only favourite
        // throughout and cleanResource() has nothing to remove.
        QTest::newRow("empty") << "" << false;
    }

    void aFavouriteIsFoundByItsIdText()
    {
        QFETCH(QString, infoId);
        QFETCH(bool, storable);
        CollectionDao dao;
        QVERIFY(dao.doInsert(favourite(QStringLiteral("555"))));

        // checksame() answers true while no favourite has the id, so true means free to save. That
        // is why the expectation after the insert is the negated storable.
        QVERIFY(dao.checksame(infoId));
        QCOMPARE(dao.doInsert(favourite(infoId)), storable);
        QCOMPARE(dao.checksame(infoId), !storable);
        QCOMPARE(storedIds(), (storable ? QStringList{"555", infoId} : QStringList{"555"}));

        QCOMPARE(dao.cleanResource(infoId), storable);
        QVERIFY(dao.checksame(infoId));
        QVERIFY(!dao.checksame(QStringLiteral("555")));
        QCOMPARE(storedIds(), QStringList{"555"});
    }

    void aFavouriteKeepsTheItemsFields()
    {
        TitleEntity item = listItem(QStringLiteral("101003"));
        item.strInfoIsRead = QStringLiteral("1");
        item.downurl = QStringLiteral("http://127.0.0.1/share/101003.html");
        // The clock counts in seconds and the stored time is text in milliseconds: 1797030540.25
        // becomes "1797030540250". A quarter second is exact in binary, so no rounding blurs the
        // comparison.
        Clock::setSource([] { return 1797030540.25; });
        const CollectionEntity saved = FavouriteToggle::changeEntity(item);
        QCOMPARE(saved.collectionTime, QStringLiteral("1797030540250"));
        // The converted entity still carries the read mark; it is lost only on the way through the
        // table.
        QCOMPARE(saved.strInfoIsRead, QStringLiteral("1"));
        QVERIFY(CollectionDao().doInsert(saved));

        const QList<TitleEntity> read = CollectionDao().findTitles({}, 1, 20);
        QCOMPARE(read.size(), 1);
        TitleEntity expected = item;
        // The read mark and the article links are not kept; the moment of saving is.
        expected.strInfoIsRead.reset();
        expected.downurl.reset();
        expected.collectionTime = QStringLiteral("1797030540250");
        QCOMPARE(read.first(), expected);
    }

    void aMissingFieldReadsBackEmpty()
    {
        CollectionEntity bare;
        bare.strInfoId = QStringLiteral("7");
        QVERIFY(CollectionDao().doInsert(bare));
        // value(0) gives a default record when the list is empty, so an unread row fails at the id
        // comparison instead of going out of range.
        const TitleEntity read = CollectionDao().findTitles({}, 1, 20).value(0);
        QCOMPARE(read.strInfoId, QStringLiteral("7"));
        QVERIFY(!read.strInfoPic.has_value());
        QVERIFY(!read.strInfoIsRead.has_value());
        QVERIFY(!read.collectionTime.has_value());
    }

    // Sorts by TOPID, then COLLECTIONTIME, then ORDERID, each descending. Here c leads with 10, f
    // precedes b by one millisecond under the shared 9, and e has the latest time among the zeros.
    // The tie of d and a is settled by 12 over 5, which a text comparison would turn round.
    void favouritesReadPinnedThenLatestThenByOrder()
    {
        // id, TOPID, COLLECTIONTIME, ORDERID; numbers compare as numbers (10 above 9).
        const QList<QStringList> rows{
            {"a", "0", "1797000000000", "5"}, {"b", "9", "1797000000000", "1"}, {"c", "10", "1796000000000", "1"},
            {"d", "0", "1797000000000", "12"}, {"e", "0", "1798000000000", "0"}, {"f", "9", "1797000000001", "0"},
        };
        CollectionDao dao;
        for (const QStringList &row : rows) {
            CollectionEntity entity = favourite(row.at(0));
            entity.strTopId = row.at(1);
            entity.collectionTime = row.at(2);
            entity.strOrderId = row.at(3);
            QVERIFY(dao.doInsert(entity));
        }
        const QList<TitleEntity> read = dao.findTitles({}, 1, 20);
        QStringList order;
        for (const TitleEntity &record : read)
            order.append(*record.strInfoId);
        QCOMPARE(order, (QStringList{"c", "f", "b", "e", "d", "a"}));
        QCOMPARE(read.first().strTopId, QStringLiteral("10"));
        QCOMPARE(read.last().strOrderId, QStringLiteral("5"));
    }

    void everyFavouriteIsRead_data()
    {
        QTest::addColumn<int>("pageNo");
        QTest::addColumn<int>("pageSize");
        QTest::newRow("first page of 20") << 1 << 20;
        QTest::newRow("second page of 10") << 2 << 10;
    }

    void everyFavouriteIsRead()
    {
        QFETCH(int, pageNo);
        QFETCH(int, pageSize);
        CollectionDao dao;
        for (int n = 1; n <= 25; ++n)
            QVERIFY(dao.doInsert(favourite(QString::number(n))));
        // The paging arguments don't cut the result: the first row would otherwise read 20 records
        // and the second 10, yet both expect 25.
        QCOMPARE(dao.findTitles({{QStringLiteral("page"), pageNo}}, pageNo, pageSize).size(), 25);
    }

    void theToggleSavesAndTakesOut()
    {
        const TitleEntity item = listItem(QStringLiteral("230101"));
        QVERIFY(!FavouriteToggle::isSaved(item));
        // toggle() returns the state it leaves behind: true once saved, false once taken out.
        QVERIFY(FavouriteToggle::toggle(item));
        QVERIFY(FavouriteToggle::isSaved(item));
        QCOMPARE(storedIds(), QStringList{"230101"});
        QVERIFY(!FavouriteToggle::toggle(item));
        QVERIFY(!FavouriteToggle::isSaved(item));
        QVERIFY(storedIds().isEmpty());
    }

    void anItemWithoutIdIsNeverSaved()
    {
        QVERIFY(CollectionDao().doInsert(favourite(QStringLiteral("555"))));
        TitleEntity item = listItem(QString());
        // Leaves the optional without a value, which differs from the null string listItem() has
        // just put in it.
        item.strInfoId.reset();
        QVERIFY(!FavouriteToggle::isSaved(item));
        QVERIFY(!FavouriteToggle::toggle(item));
        QVERIFY(!FavouriteToggle::isSaved(item));
        QCOMPARE(storedIds(), QStringList{"555"});
    }

private:
    static CollectionEntity favourite(const QString &infoId)
    {
        CollectionEntity entity;
        entity.strInfoId = infoId;
        entity.strInfoTitle = QStringLiteral("收藏的文章%1").arg(infoId);
        return entity;
    }

    // Leaves the read mark, downurl and collectionTime unset; a test that needs them sets them
    // itself.
    static TitleEntity listItem(const QString &infoId)
    {
        TitleEntity item;
        item.strInfoId = infoId;
        item.strTopId = QStringLiteral("1");
        item.strOrderId = QStringLiteral("3");
        item.strInfoPic = QStringLiteral("http://127.0.0.1/pictures/source/survey.jpg,http://127.0.0.1/pictures/source/city.jpg");
        item.strInfoTitleUrl = QStringLiteral("http://127.0.0.1/pages/1.html");
        item.strInfoTitle = QStringLiteral("部领导赴远漠调研耕地保护工作");
        item.strSubtitle = QStringLiteral("——远漠山河资源系统扎实推进重点工作");
        item.strInfoSubtext = QStringLiteral("晨风通讯社讯 近日，部领导赴远漠调研。");
        item.strInfoResourceId = QStringLiteral("101");
        item.strInfoTime = QStringLiteral("1796992980000");
        item.strInfoFrom = QStringLiteral("要闻");
        item.strPoiLocation = QStringLiteral("39.9130,116.4070");
        item.strPoiType = QStringLiteral("2");
        item.strPoiName = QStringLiteral("岩溪省山河资源厅不动产登记服务大厅");
        item.strSource = QStringLiteral("岩脉地质调查署");
        item.ztname = QStringLiteral("政策法规");
        item.ztid = QStringLiteral("104");
        item.infoType = QStringLiteral("2");
        item.listType = QStringLiteral("3");
        return item;
    }

    // Goes round CollectionDao on purpose. Ordering by rowid lists the ids as inserted, and a NULL
    // id shows up as "<null>" instead of vanishing.
    static QStringList storedIds()
    {
        QStringList ids;
        for (const BaseDAO::Row &row : BaseDAO().executeQuery(QStringLiteral("SELECT INFOID FROM COLLECTION ORDER BY rowid")))
            ids.append(platform::Values::text(row.value(0)).value_or(QStringLiteral("<null>")));
        return ids;
    }
};

PORTAL_TEST(CollectionDaoTest)
#include "CollectionDaoTest.moc"
