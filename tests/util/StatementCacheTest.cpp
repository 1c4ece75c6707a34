#include "DatabaseTest.h"
#include "TestRegistry.h"

#include "util/JdbcDataSource.h"
#include "util/SqliteConnection.h"

#include <QTest>

namespace {
QStringList column(SqliteResult &result)
{
    QStringList values;
    while (result.next())
        values.append(result.value(0).toString());
    return values;
}
} // namespace

// Prepared statements kept per connection: compiled once, reset and unbound after each use,
// never shared between connections or between two open results.
class StatementCacheTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void statementsAreKeptPerConnection()
    {
        const QString path = JdbcDataSource::sharedJdbcDataSource()->dbName();
        const std::unique_ptr<SqliteConnection> first = SqliteConnection::open(path);
        const std::unique_ptr<SqliteConnection> second = SqliteConnection::open(path);
        QVERIFY(first && second);
        QVERIFY(first->executeUpdate(QStringLiteral("CREATE TABLE t (a TEXT)")));

        const QString insert = QStringLiteral("INSERT INTO t (a) VALUES (?)");
        for (int round = 0; round < 3; ++round) {
            QVERIFY(first->executeUpdate(insert, QVariantList{QStringLiteral("x%1").arg(round)}));
            QVERIFY(second->executeUpdate(insert, QVariantList{QStringLiteral("y%1").arg(round)}));
        }
        QCOMPARE(first->cachedStatementCount(), 2);
        QCOMPARE(second->cachedStatementCount(), 1);

        // A statement whose result is still open runs again on a copy of its own.
        const QString select = QStringLiteral("SELECT a FROM t ORDER BY rowid");
        const std::unique_ptr<SqliteResult> open = first->executeQuery(select);
        QVERIFY(open && open->next());
        QCOMPARE(open->value(0).toString(), QStringLiteral("x0"));
        const std::unique_ptr<SqliteResult> again = first->executeQuery(select);
        QCOMPARE(column(*again).size(), 6);
        QVERIFY(open->next());
        QCOMPARE(open->value(0).toString(), QStringLiteral("y0"));
        open->close();
        again->close();
        const std::unique_ptr<SqliteResult> reused = first->executeQuery(select);
        QCOMPARE(column(*reused).first(), QStringLiteral("x0"));
    }

    void keptStatementFollowsASchemaChange()
    {
        const QString path = JdbcDataSource::sharedJdbcDataSource()->dbName();
        const std::unique_ptr<SqliteConnection> reader = SqliteConnection::open(path);
        const std::unique_ptr<SqliteConnection> writer = SqliteConnection::open(path);
        QVERIFY(writer->executeUpdate(QStringLiteral("CREATE TABLE t (a TEXT)")));
        QVERIFY(writer->executeUpdate(QStringLiteral("INSERT INTO t (a) VALUES ('x')")));
        const QString select = QStringLiteral("SELECT * FROM t");
        std::unique_ptr<SqliteResult> result = reader->executeQuery(select);
        QVERIFY(result->next());
        QCOMPARE(result->columnCount(), 1);
        result->close();

        QVERIFY(writer->executeUpdate(QStringLiteral("ALTER TABLE t ADD COLUMN b TEXT DEFAULT 'z'")));
        result = reader->executeQuery(select);
        QVERIFY(result->next());
        QCOMPARE(result->columnCount(), 2);
        QCOMPARE(result->value(1).toString(), QStringLiteral("z"));
    }
};

PORTAL_TEST(StatementCacheTest)
#include "StatementCacheTest.moc"
