/*
 * Checks that the THELOGIN table keeps one login record, which a new sign-in replaces and a
 * sign-out removes. The tests write through LoginDao, read back through its getters and
 * findOfUserInfo(), and count rows with a direct query, so a leftover row can't hide behind a
 * getter. Each case that needs a record inserts it itself. The replacement cases run from a data
 * table that varies an earlier account, a reset of the data source and the account type.
 */
#include "TestHarness.h"
#include "DatabaseTest.h"
#include "TestRegistry.h"

#include "personal/LoginDao.h"
#include "util/JdbcDataSource.h"
#include "util/StringUtil.h"

#include <QTest>

#include <optional>

namespace {

// Fills the entity by position, so the values follow the field order of LoginEntity and not that
// of the parameters: type goes in before name.
LoginEntity account(const QString &loginid, const QString &name, const QString &type)
{
    const QString empty = QStringLiteral("");
    return LoginEntity{loginid, empty, type, name, QStringLiteral("http://avatar.example.test/%1.jpg").arg(loginid), empty, empty, empty};
}

// Gives -1 when the query returns no row at all, so a failed query can't pass for an empty table,
// which counts 0.
qint64 rowCount()
{
    const BaseDAO::Rows rows = BaseDAO().executeQuery(QStringLiteral("SELECT COUNT(*) FROM THELOGIN"), QVariantList());
    return rows.isEmpty() ? -1 : rows.first().value(0).toLongLong();
}

} // namespace

// The login record: who is signed in, across launches.
class LoginDaoTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void nobodySignedIn()
    {
        LoginDao dao;
        QCOMPARE(dao.getLoginID(), QString());
        // Checked apart from the comparison above, because QString treats a null and an empty
        // string as equal.
        QVERIFY(!dao.getLoginID().isNull());
        QCOMPARE(dao.getUserName(), QString());
        QVERIFY(dao.findOfUserInfo().isEmpty());
        QCOMPARE(dao.getLoginPlatform(), std::nullopt);
        // Signing out with no record stored still has to report success.
        QVERIFY(dao.cleanTheLogin());
    }

    void signInReplacesTheRecord_data()
    {
        QTest::addColumn<bool>("signedInBefore");
        QTest::addColumn<bool>("relaunch");
        QTest::addColumn<QString>("type");
        QTest::addColumn<std::optional<int>>("platform");
        // The stored type maps to another number for the platform: "2" gives 6, "3" gives 1 and
        // "4" gives 2. Type "1", the phone account, gives no platform at all.
        QTest::newRow("first sign-in, QQ") << false << false << "2" << std::optional<int>(6);
        QTest::newRow("over an earlier account, Sina Weibo") << true << false << "3" << std::optional<int>(1);
        QTest::newRow("read after a relaunch, Tencent Weibo") << true << true << "4" << std::optional<int>(2);
        QTest::newRow("phone account") << true << true << "1" << std::optional<int>();
    }

    void signInReplacesTheRecord()
    {
        QFETCH(bool, signedInBefore);
        QFETCH(bool, relaunch);
        QFETCH(QString, type);
        QFETCH(std::optional<int>, platform);

        if (signedInBefore)
            QVERIFY(LoginDao().doInsert(account(QStringLiteral("old-user"), QStringLiteral("旧用户"), QStringLiteral("3"))));
        QVERIFY(LoginDao().doInsert(account(QStringLiteral("2854310"), QStringLiteral("山河小编"), type)));
        // The reset falls between the write and the reads, and the DAO used for reading is made
        // after it.
        if (relaunch)
            JdbcDataSource::resetForTests();

        LoginDao dao;
        // With an earlier account, an insert that only added its record would leave 2 rows here.
        QCOMPARE(rowCount(), 1);
        QCOMPARE(dao.getLoginID(), QStringLiteral("2854310"));
        QCOMPARE(dao.getUserName(), QStringLiteral("山河小编"));
        QCOMPARE(dao.getLoginPlatform(), platform);
        const QList<LoginEntity> users = dao.findOfUserInfo();
        QCOMPARE(users.size(), 1);
        const LoginEntity &user = users.first();
        QCOMPARE(user.loginid, std::optional<QString>(QStringLiteral("2854310")));
        QCOMPARE(user.name, std::optional<QString>(QStringLiteral("山河小编")));
        QCOMPARE(user.type, std::optional<QString>(type));
        QCOMPARE(user.headurl, std::optional<QString>(QStringLiteral("http://avatar.example.test/2854310.jpg")));
        // An empty text must come back as a value that is present; a missing optional would not
        // compare equal.
        QCOMPARE(user.password, std::optional<QString>(QString()));
        QCOMPARE(user.phone, std::optional<QString>(QString()));

        QVERIFY(dao.cleanTheLogin());
        QCOMPARE(rowCount(), 0);
        QCOMPARE(LoginDao().getLoginID(), QString());
    }

    void failedSignInKeepsTheEarlierAccount()
    {
        QVERIFY(LoginDao().doInsert(account(QStringLiteral("old-user"), QStringLiteral("旧用户"), QStringLiteral("3"))));
        // The trigger makes the next insert into THELOGIN fail inside SQLite. ABORT undoes only
        // the failing statement, so an old row deleted before it comes back only if doInsert()
        // rolls that deletion back too.
        QVERIFY(BaseDAO().executeUpdate(QStringLiteral("CREATE TRIGGER refuse_login BEFORE INSERT ON THELOGIN "
                                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                                        QVariantList()));

        QVERIFY(!LoginDao().doInsert(account(QStringLiteral("2854310"), QStringLiteral("山河小编"), QStringLiteral("2"))));
        QCOMPARE(rowCount(), 1);
        QCOMPARE(LoginDao().getLoginID(), QStringLiteral("old-user"));
    }

    void blankOrMissingIdMeansSignedOut_data()
    {
        QTest::addColumn<std::optional<QString>>("loginid");
        QTest::newRow("NULL") << std::optional<QString>();
        QTest::newRow("blanks and a line break") << std::optional<QString>(QStringLiteral("  \n"));
    }

    void blankOrMissingIdMeansSignedOut()
    {
        QFETCH(std::optional<QString>, loginid);
        LoginEntity record = account(QString(), QStringLiteral("无名"), QStringLiteral("2"));
        // Set afterwards because account() takes a plain QString and so can't build a record whose
        // id is missing.
        record.loginid = loginid;
        QVERIFY(LoginDao().doInsert(record));
        QVERIFY(StringUtil::isEmpty(LoginDao().getLoginID(), true));
        // A missing id has to read as an empty string, not a null one, just as with no record at
        // all.
        QVERIFY(!LoginDao().getLoginID().isNull());
    }

};

PORTAL_TEST(LoginDaoTest)
#include "LoginDaoTest.moc"
