#include "DatabaseTest.h"
#include "TestRegistry.h"

#include "platform/core/Values.h"
#include "util/BaseDAO.h"
#include "util/CacheMerge.h"
#include "util/FlagDao.h"

#include <QTest>

using Outcome = CacheMerge::Outcome;
Q_DECLARE_METATYPE(CacheMerge::Outcome)
Q_DECLARE_METATYPE(std::optional<CacheMerge::Outcome>)
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// A small cached resource: rows of one list ("res") in a table of the test's own.
const QString listId = QStringLiteral("12");

FlagEntity listStamp(const QString &stamp)
{
    return FlagEntity::of(FlagKind::ArticleList, listId, stamp);
}

QString storedStamp()
{
    return platform::Values::text(FlagDao().getFlag(listStamp({}))).value_or(QStringLiteral("<null>"));
}

QStringList cachedItems()
{
    QStringList items;
    for (const BaseDAO::Row &row : BaseDAO().executeQuery(QStringLiteral("SELECT item FROM cache ORDER BY rowid"), QVariantList()))
        items.append(row.value(0).toString());
    return items;
}

// The merge a cached feature runs: clear the list, then insert the reply's items.
Outcome mergeItems(const QString &stamp, const QStringList &items)
{
    BaseDAO dao;
    return CacheMerge::merge(
        listStamp(stamp), [&] { return dao.executeUpdate(QStringLiteral("DELETE FROM cache WHERE res = ?"), QVariantList{listId}); },
        [&](bool) {
            for (const QString &item : items) {
                if (!dao.executeUpdate(QStringLiteral("INSERT INTO cache (res, item) VALUES (?, ?)"), QVariantList{listId, item}))
                    return false;
            }
            return true;
        });
}

} // namespace

// The one merge step of every cache: the flag rule, the clear, the stamp and the rows commit
// together or not at all.
class CacheMergeTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void init()
    {
        DatabaseTest::init();
        QVERIFY(BaseDAO().executeUpdate(QStringLiteral("CREATE TABLE cache (res TEXT, item TEXT)")));
    }

    void flagRuleFollowsTheStoredStamp_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QVariant>("storedFlag");
        QTest::addColumn<QString>("replyFlag");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("flagAfter");
        QTest::newRow("never stamped") << false << QVariant() << "new" << Outcome::Stored << "new";
        QTest::newRow("another stamp") << true << QVariant(QStringLiteral("old")) << "new" << Outcome::Stored << "new";
        QTest::newRow("the same stamp") << true << QVariant(QStringLiteral("new")) << "new" << Outcome::Unchanged << "new";
        QTest::newRow("empty stored stamp") << true << QVariant(QString()) << "new" << Outcome::Unchanged << "";
        QTest::newRow("blank stored stamp") << true << QVariant(QStringLiteral(" \n")) << "new" << Outcome::Unchanged << " \n";
        QTest::newRow("NULL stored stamp") << true << platform::Values::nullMarker() << "new" << Outcome::Unchanged << "<null>";
        QTest::newRow("stamps differ in case") << true << QVariant(QStringLiteral("ABC")) << "abc" << Outcome::Stored << "abc";
    }

    void flagRuleFollowsTheStoredStamp()
    {
        QFETCH(bool, stored);
        QFETCH(QVariant, storedFlag);
        QFETCH(QString, replyFlag);
        QFETCH(Outcome, outcome);
        QFETCH(QString, flagAfter);

        BaseDAO dao;
        if (stored) {
            QVERIFY(dao.executeUpdate(QStringLiteral("INSERT INTO FLAGS (flag,type,resourcesid) VALUES (?,?,?)"),
                                      QVariantList{storedFlag, QStringLiteral("3"), listId}));
        }
        int clears = 0;
        std::optional<bool> storedAfterClear;
        const Outcome merged = CacheMerge::merge(
            listStamp(replyFlag),
            [&] {
                ++clears;
                return true;
            },
            [&](bool cleared) {
                storedAfterClear = cleared;
                return true;
            });
        QCOMPARE(merged, outcome);
        const bool replaced = outcome == Outcome::Stored;
        QCOMPARE(clears, replaced ? 1 : 0);
        QCOMPARE(storedAfterClear, std::optional<bool>(replaced));
        QCOMPARE(storedStamp(), flagAfter);
        QCOMPARE(dao.executeQuery(QStringLiteral("SELECT COUNT(*) FROM FLAGS"), QVariantList()), (BaseDAO::Rows{{qint64(1)}}));
    }

    void failedStatementLeavesRowsAndStamp_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("the third insert fails")
            << "CREATE TRIGGER planted BEFORE INSERT ON cache WHEN NEW.item = 'c3' BEGIN SELECT RAISE(ABORT, 'planted'); END";
        QTest::newRow("the clear fails") << "CREATE TRIGGER planted BEFORE DELETE ON cache BEGIN SELECT RAISE(ABORT, 'planted'); END";
        QTest::newRow("the stamp fails")
            << "CREATE TRIGGER planted BEFORE UPDATE ON FLAGS BEGIN SELECT RAISE(ABORT, 'planted'); END";
    }

    void failedStatementLeavesRowsAndStamp()
    {
        QFETCH(QString, trigger);
        QCOMPARE(mergeItems(QStringLiteral("old"), {QStringLiteral("a1"), QStringLiteral("a2")}), Outcome::Stored);
        BaseDAO dao;
        QVERIFY(dao.executeUpdate(trigger));

        const QStringList reply{QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3"), QStringLiteral("c4")};
        QCOMPARE(mergeItems(QStringLiteral("new"), reply), Outcome::WriteFailed);
        QCOMPARE(cachedItems(), (QStringList{QStringLiteral("a1"), QStringLiteral("a2")}));
        QCOMPARE(storedStamp(), QStringLiteral("old"));

        // Once the fault is gone the same reply fills the list: the old stamp did not hide it.
        QVERIFY(dao.executeUpdate(QStringLiteral("DROP TRIGGER planted")));
        QCOMPARE(mergeItems(QStringLiteral("new"), reply), Outcome::Stored);
        QCOMPARE(cachedItems(), reply);
        QCOMPARE(storedStamp(), QStringLiteral("new"));
    }

    void mergesOfOneReplyCommitTogether()
    {
        // The second resource's insert fails: the first one's rows and stamp go back too.
        BaseDAO dao;
        QVERIFY(dao.executeUpdate(
            QStringLiteral("CREATE TRIGGER planted BEFORE INSERT ON cache WHEN NEW.item = 'b1' BEGIN SELECT RAISE(ABORT, 'x'); END")));
        const QList<QStringList> parts{{QStringLiteral("a1")}, {QStringLiteral("b1")}};
        const Outcome outcome = CacheMerge::mergeEach(parts.size(), [&](qsizetype index) { return mergeItems(QStringLiteral("s"), parts.at(index)); });
        QCOMPARE(outcome, Outcome::WriteFailed);
        QVERIFY(cachedItems().isEmpty());
        QCOMPARE(storedStamp(), QString());
    }

    // Rows without a stamp: all written or none, Stored only when a row was written.
    void rowsWithoutAStampCommitTogether_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QStringList>("itemsAfter");
        QTest::newRow("every row written") << QStringList{"b1", "b2"} << Outcome::Stored << QStringList{"a1", "b1", "b2"};
        QTest::newRow("nothing to write") << QStringList() << Outcome::Unchanged << QStringList{"a1"};
        QTest::newRow("the third write fails") << QStringList{"b1", "b2", "c3", "b4"} << Outcome::WriteFailed << QStringList{"a1"};
    }

    void rowsWithoutAStampCommitTogether()
    {
        QFETCH(QStringList, items);
        QFETCH(Outcome, outcome);
        QFETCH(QStringList, itemsAfter);
        BaseDAO dao;
        QVERIFY(dao.executeUpdate(QStringLiteral("INSERT INTO cache (res, item) VALUES (?, 'a1')"), QVariantList{listId}));
        QVERIFY(dao.executeUpdate(
            QStringLiteral("CREATE TRIGGER planted BEFORE INSERT ON cache WHEN NEW.item = 'c3' BEGIN SELECT RAISE(ABORT, 'planted'); END")));
        const Outcome merged = CacheMerge::mergeRows([&](bool &wrote) {
            for (const QString &item : std::as_const(items)) {
                if (!dao.executeUpdate(QStringLiteral("INSERT INTO cache (res, item) VALUES (?, ?)"), QVariantList{listId, item}))
                    return false;
                wrote = true;
            }
            return true;
        });
        QCOMPARE(merged, outcome);
        QCOMPARE(cachedItems(), itemsAfter);
    }

    void nestedScopesJoinTheOuterOne_data()
    {
        QTest::addColumn<bool>("innerSucceeds");
        QTest::addColumn<bool>("outerSucceeds");
        QTest::addColumn<QStringList>("itemsAfter");
        QTest::newRow("both succeed") << true << true << QStringList{QStringLiteral("outer"), QStringLiteral("inner")};
        QTest::newRow("the inner one fails") << false << true << QStringList();
        QTest::newRow("the outer one fails") << true << false << QStringList();
    }

    void nestedScopesJoinTheOuterOne()
    {
        QFETCH(bool, innerSucceeds);
        QFETCH(bool, outerSucceeds);
        QFETCH(QStringList, itemsAfter);
        BaseDAO dao;
        const auto insert = [&dao](const char *item) {
            return dao.executeUpdate(QStringLiteral("INSERT INTO cache (res, item) VALUES ('1', ?)"), QVariantList{QString::fromLatin1(item)});
        };
        std::optional<bool> innerCommitted;
        const bool committed = BaseDAO::inTransaction([&] {
            if (!insert("outer"))
                return false;
            innerCommitted = BaseDAO::inTransaction([&] {
                // The outer scope's rows are visible inside: one connection, one transaction.
                return cachedItems() == QStringList{QStringLiteral("outer")} && insert("inner") && innerSucceeds;
            });
            return outerSucceeds;
        });
        QCOMPARE(innerCommitted, std::optional<bool>(innerSucceeds));
        QCOMPARE(committed, innerSucceeds && outerSucceeds);
        QCOMPARE(cachedItems(), itemsAfter);
    }

    // A reply that can store nothing says why, and each outcome stands for its failure.
    void aReplyThatStoresNothingSaysWhy_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<std::optional<Outcome>>("unusable");
        QTest::addColumn<std::optional<int>>("reason");

        const std::optional<Outcome> usable;
        QTest::newRow("an object") << R"({"flag":"f1","resource":[]})" << usable << std::optional<int>();
        QTest::newRow("errorCode") << R"({"errorCode":"1","errorMsg":"参数错误"})" << std::optional(Outcome::ErrorCodeReply)
                                   << std::optional(int(Failure::Reason::ErrorCode));
        QTest::newRow("errorCode beside the rows") << R"({"errorCode":"","resource":[{"resourceid":"12"}]})"
                                                   << std::optional(Outcome::ErrorCodeReply) << std::optional(int(Failure::Reason::ErrorCode));
        QTest::newRow("broken JSON") << R"({"resource":[)" << std::optional(Outcome::UnparseableReply)
                                     << std::optional(int(Failure::Reason::Unparseable));
        QTest::newRow("an array") << R"([{"resourceid":"12"}])" << std::optional(Outcome::UnparseableReply)
                                  << std::optional(int(Failure::Reason::Unparseable));
        QTest::newRow("empty text") << "" << std::optional(Outcome::UnparseableReply) << std::optional(int(Failure::Reason::Unparseable));
    }

    void aReplyThatStoresNothingSaysWhy()
    {
        QFETCH(QString, reply);
        QFETCH(std::optional<Outcome>, unusable);
        QFETCH(std::optional<int>, reason);

        const CacheMerge::Reply parsed = CacheMerge::parse(reply);
        QCOMPARE(parsed.unusable, unusable);
        QCOMPARE(parsed.object.isEmpty(), unusable.has_value());
        const std::optional<Failure> failure = CacheMerge::failureOf(parsed.unusable.value_or(Outcome::Unchanged));
        QCOMPARE(failure.has_value(), reason.has_value());
        if (failure) {
            QCOMPARE(int(failure->reason), *reason);
            QVERIFY(failure->isUnusableReply());
        }
    }

    void outcomesStandForTheirFailures_data()
    {
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<bool>("done");
        QTest::addColumn<std::optional<int>>("reason");
        QTest::newRow("stored") << Outcome::Stored << true << std::optional<int>();
        QTest::newRow("unchanged") << Outcome::Unchanged << true << std::optional<int>();
        // A reply that stored nothing still completed its request.
        QTest::newRow("refused") << Outcome::ErrorCodeReply << true << std::optional(int(Failure::Reason::ErrorCode));
        QTest::newRow("unparseable") << Outcome::UnparseableReply << true << std::optional(int(Failure::Reason::Unparseable));
        QTest::newRow("not written") << Outcome::WriteFailed << false << std::optional(int(Failure::Reason::WriteFailed));
    }

    void outcomesStandForTheirFailures()
    {
        QFETCH(Outcome, outcome);
        QFETCH(bool, done);
        QFETCH(std::optional<int>, reason);

        const std::optional<Failure> failure = CacheMerge::failureOf(outcome);
        QCOMPARE(failure ? std::optional(int(failure->reason)) : std::nullopt, reason);
        QStringList steps;
        CacheMerge::handOn(outcome, [&] { steps << QStringLiteral("done"); },
                           [&](const Failure &failed) { steps << Failure::name(failed.reason); });
        QCOMPARE(steps, QStringList{done ? QStringLiteral("done") : QStringLiteral("write failed")});
        // Either step may be missing.
        CacheMerge::handOn(outcome, {}, {});
    }

    void failedQueryFailsTheScope()
    {
        BaseDAO dao;
        const bool committed = BaseDAO::inTransaction([&] {
            const bool inserted = dao.executeUpdate(QStringLiteral("INSERT INTO cache (res, item) VALUES ('1', 'x')"));
            dao.executeQuery(QStringLiteral("SELECT nothing FROM missing"), QVariantList());
            return inserted;
        });
        QVERIFY(!committed);
        QVERIFY(cachedItems().isEmpty());
    }
};

PORTAL_TEST(CacheMergeTest)
#include "CacheMergeTest.moc"
