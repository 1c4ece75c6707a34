/*
 * Tests the DAO for the FLAGS table, in which a resource's update stamp is stored under its kind
 * and its id. The tests insert stamps, change them and read them back through FlagDao, with two
 * helpers that build entities and turn a stored flag into text. They pin down how the lookups
 * differ in their conditions and what a caller receives when there is no stamp.
 */
#include "DatabaseTest.h"
#include "TestRegistry.h"

#include "platform/core/Values.h"
#include "util/FlagDao.h"
#include "util/JdbcDataSource.h"

#include <QTest>

namespace {
// The flag can be left out for lookups, which go by kind and id alone.
FlagEntity stamp(const char *type, const char *id, const std::optional<QString> &flag = std::nullopt)
{
    return FlagEntity{flag, QString::fromLatin1(type), QString::fromLatin1(id)};
}

QString storedFlag(const char *type, const char *id)
{
    // A flag without a text value appears as "<null>", so it cannot pass for an empty one.
    return platform::Values::text(FlagDao().getFlag(stamp(type, id))).value_or(QStringLiteral("<null>"));
}
} // namespace

// The update-flag table.
class FlagDaoTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void freshResourceIsStampedOnce()
    {
        FlagDao dao;
        const FlagEntity menu = stamp("1", "222222222", QStringLiteral("m1"));
        // checkSame returns true when no matching row exists, so true here means the resource has
        // yet to be stamped. getFlag then gives an empty text, not an invalid value.
        QVERIFY(dao.checkSame(menu));
        QCOMPARE(dao.getFlag(menu), QVariant(QString()));
        QVERIFY(dao.doInsert(menu));
        QVERIFY(!dao.checkSame(menu));
        QCOMPARE(storedFlag("1", "222222222"), QStringLiteral("m1"));
    }

    // The same id is stored under two kinds, so an update that matched by id alone would overwrite
    // both.
    void updateTouchesOnlyItsOwnKind()
    {
        FlagDao dao;
        QVERIFY(dao.doInsert(stamp("2", "12", QStringLiteral("channel"))));
        QVERIFY(dao.doInsert(stamp("3", "12", QStringLiteral("list"))));
        QVERIFY(dao.doUpdate(stamp("3", "12", QStringLiteral("list2"))));
        QCOMPARE(storedFlag("3", "12"), QStringLiteral("list2"));
        QCOMPARE(storedFlag("2", "12"), QStringLiteral("channel"));
        QVERIFY(!dao.checkSame(stamp("2", "12")));
    }

    void updateBindsTheResourceId()
    {
        FlagDao dao;
        QVERIFY(dao.doInsert(stamp("3", "12", QStringLiteral("list"))));
        QVERIFY(dao.doInsert(stamp("3", "13", QStringLiteral("other"))));
        FlagEntity hostile = stamp("3", "12", QStringLiteral("forged"));
        // Bound as a value, this text equals no stored id, so nothing changes, and doUpdate still
        // returns true for zero rows. Pasted into the SQL, its quotes would make the condition
        // true for both rows.
        hostile.resourcesID = QStringLiteral("12' OR '1'='1");
        QVERIFY(dao.doUpdate(hostile));
        QCOMPARE(storedFlag("3", "12"), QStringLiteral("list"));
        QCOMPARE(storedFlag("3", "13"), QStringLiteral("other"));
        // Nothing to set: the statement fails.
        QVERIFY(!dao.doUpdate(FlagEntity{QStringLiteral(" "), QString(), QStringLiteral("12")}));
    }

    void lookupsGuardTheirConditionsDifferently_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("neverStamped");
        QTest::addColumn<QString>("flag");
        // A kind "7" row exists with id 111111111; the entity asks for kind "7" and the id below.
        QTest::newRow("the stored id") << "111111111" << false << "msg";
        QTest::newRow("another id") << "5" << true << "";
        QTest::newRow("id 0: checkSame looks at the kind alone") << "0" << false << "";
        QTest::newRow("non-numeric id: checkSame looks at the kind alone") << "abc" << false << "";
    }

    // For "abc" or "0", checkSame drops the id condition, finds the kind 7 row and returns false,
    // while getFlag keeps the condition and finds nothing. For "5" both use the id, so checkSame
    // returns true.
    void lookupsGuardTheirConditionsDifferently()
    {
        QFETCH(QString, id);
        QFETCH(bool, neverStamped);
        QFETCH(QString, flag);
        FlagDao dao;
        QVERIFY(dao.doInsert(stamp("7", "111111111", QStringLiteral("msg"))));
        const FlagEntity asked{std::nullopt, QStringLiteral("7"), id};
        QCOMPARE(dao.checkSame(asked), neverStamped);
        QCOMPARE(dao.getFlag(asked), QVariant(flag));
    }

    void storedStampIsWhatARequestSends_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("sent");
        QTest::newRow("a stamp") << QVariant(QStringLiteral("s1")) << "s1";
        QTest::newRow("none") << QVariant() << "";
        QTest::newRow("NULL") << platform::Values::nullMarker() << "";
    }

    void storedStampIsWhatARequestSends()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, sent);
        FlagDao dao;
        // An invalid value means that no row is written, which separates a missing row from a row
        // holding NULL; both must be sent as an empty text.
        if (stored.isValid()) {
            QVERIFY(dao.executeUpdate(QStringLiteral("INSERT INTO FLAGS (flag,type,resourcesid) VALUES (?,?,?)"),
                                      QVariantList{stored, FlagEntity::code(FlagKind::CardList), QStringLiteral("23")}));
        }
        QCOMPARE(FlagDao::storedStamp(FlagKind::CardList, QStringLiteral("23")), sent);
        // Another kind with the same id has no stamp.
        QCOMPARE(FlagDao::storedStamp(FlagKind::ArticleList, QStringLiteral("23")), QString());
    }

    // The table accepts a second row for the same kind and id, and getFlag returns the later one.
    // Callers that want a single row have to ask checkSame before inserting.
    void lastRowWinsForDuplicates()
    {
        FlagDao dao;
        QVERIFY(dao.doInsert(stamp("5", "5", QStringLiteral("first"))));
        QVERIFY(dao.doInsert(stamp("5", "5", QStringLiteral("second"))));
        QCOMPARE(storedFlag("5", "5"), QStringLiteral("second"));
    }
};

PORTAL_TEST(FlagDaoTest)
#include "FlagDaoTest.moc"
