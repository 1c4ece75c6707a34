#include "DatabaseTest.h"
#include "TestRegistry.h"

#include "platform/core/Values.h"
#include "util/FlagDao.h"
#include "util/JdbcDataSource.h"

#include <QTest>

using Outcome = FlagDao::FlagOutcome;
Q_DECLARE_METATYPE(FlagDao::FlagOutcome)

namespace {
FlagEntity stamp(const char *type, const char *id, const std::optional<QString> &flag = std::nullopt)
{
    return FlagEntity{flag, QString::fromLatin1(type), QString::fromLatin1(id)};
}

QString storedFlag(const char *type, const char *id)
{
    return platform::Values::text(FlagDao().getFlag(stamp(type, id))).value_or(QStringLiteral("<null>"));
}
} // namespace

// The update-flag table and the flag rule that every cached feature applies.
class FlagDaoTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void freshResourceIsStampedOnce()
    {
        FlagDao dao;
        const FlagEntity menu = stamp("1", "222222222", QStringLiteral("m1"));
        QVERIFY(dao.checkSame(menu));
        QCOMPARE(dao.getFlag(menu), QVariant(QString()));
        QVERIFY(dao.doInsert(menu));
        QVERIFY(!dao.checkSame(menu));
        QCOMPARE(storedFlag("1", "222222222"), QStringLiteral("m1"));
    }

    void flagRuleFollowsTheStoredStamp_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QVariant>("storedFlag");
        QTest::addColumn<QString>("replyFlag");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("flagAfter");
        QTest::newRow("never stamped") << false << QVariant() << "new" << Outcome::FirstStamp << "new";
        QTest::newRow("another stamp") << true << QVariant(QStringLiteral("old")) << "new" << Outcome::Changed << "new";
        QTest::newRow("the same stamp") << true << QVariant(QStringLiteral("new")) << "new" << Outcome::Unchanged << "new";
        QTest::newRow("empty stored stamp") << true << QVariant(QString()) << "new" << Outcome::Unchanged << "";
        QTest::newRow("blank stored stamp") << true << QVariant(QStringLiteral(" \n")) << "new" << Outcome::Unchanged << " \n";
        QTest::newRow("NULL stored stamp") << true << platform::Values::nullMarker() << "new" << Outcome::Unchanged << "<null>";
        QTest::newRow("stamps differ in case") << true << QVariant(QStringLiteral("ABC")) << "abc" << Outcome::Changed << "abc";
    }

    void flagRuleFollowsTheStoredStamp()
    {
        QFETCH(bool, stored);
        QFETCH(QVariant, storedFlag);
        QFETCH(QString, replyFlag);
        QFETCH(Outcome, outcome);
        QFETCH(QString, flagAfter);

        FlagDao dao;
        if (stored) {
            QVERIFY(dao.executeUpdate(QStringLiteral("INSERT INTO FLAGS (flag,type,resourcesid) VALUES (?,?,?)"),
                                      QVariantList{storedFlag, QStringLiteral("3"), QStringLiteral("12")}));
        }
        int cleared = 0;
        QCOMPARE(dao.applyFlagRule(stamp("3", "12", replyFlag), [&] { ++cleared; }), outcome);
        QCOMPARE(cleared, outcome == Outcome::Changed ? 1 : 0);
        QCOMPARE(::storedFlag("3", "12"), flagAfter);
        QCOMPARE(dao.executeQuery(QStringLiteral("SELECT COUNT(*) FROM FLAGS"), QVariantList()), (BaseDAO::Rows{{qint64(1)}}));
    }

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
