#include "DatabaseTest.h"
#include "TestRegistry.h"

#include "platform/core/Values.h"
#include "util/BaseDAO.h"
#include "util/JdbcDataSource.h"
#include "util/SqlTemplate.h"

#include <QTest>

using platform::Values;

namespace {
// name|text lines of the fixture.
QHash<QString, QString> goldenTemplates()
{
    QHash<QString, QString> golden;
    const QString text = QString::fromUtf8(TestHarness::dataFile(QStringLiteral("util/sql_templates.txt")));
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        golden.insert(line.left(bar), line.mid(bar + 1));
    }
    return golden;
}

SqlTemplate buildTemplate(const QString &name)
{
    if (name == QStringLiteral("flags insert")) {
        SqlTemplate insert(QStringLiteral("FLAGS"), SqlTemplate::InsertMode);
        insert.addField(QStringLiteral("flag"), QStringLiteral("f1"));
        insert.addField(QStringLiteral("type"), QStringLiteral("1"));
        insert.addField(QStringLiteral("resourcesid"), QStringLiteral("222222222"));
        return insert;
    }
    if (name == QStringLiteral("update with condition")) {
        SqlTemplate update(QStringLiteral("FLAGS"), SqlTemplate::UpdateMode);
        update.addField(QStringLiteral("flag"), QStringLiteral("f2"));
        update.addField(QStringLiteral("type"), QStringLiteral("3"));
        update.addWhere(QStringLiteral("resourcesid=?"), {QStringLiteral("12")});
        return update;
    }
    if (name == QStringLiteral("update with blank condition")) {
        SqlTemplate update(QStringLiteral("TITLE"), SqlTemplate::UpdateMode);
        update.addField(QStringLiteral("infoid"), QStringLiteral("1234"));
        update.addField(QStringLiteral("infoisread"), QStringLiteral("YES"));
        update.addWhere(QStringLiteral(" \n "), {QStringLiteral("ignored")});
        return update;
    }
    if (name == QStringLiteral("update keeps condition untrimmed")) {
        SqlTemplate update(QStringLiteral("TITLE"), SqlTemplate::UpdateMode);
        update.addField(QStringLiteral("infoisread"), QStringLiteral("YES"));
        update.addWhere(QStringLiteral(" infoid=? "), {QStringLiteral("1234")});
        return update;
    }
    SqlTemplate other(QStringLiteral("FLAGS"), 2);
    other.addField(QStringLiteral("flag"), QStringLiteral("f3"));
    return other;
}

BaseDAO::Rows numbersFrom(int first, int last)
{
    BaseDAO::Rows rows;
    for (int i = first; i <= last; ++i)
        rows.append(BaseDAO::Row{qint64(i)});
    return rows;
}
} // namespace

// The statement builder and the DAO base on the real database file.
class BaseDaoTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void templateTextMatchesGolden_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("flags insert") << "flags insert"
                                      << QVariantList{QStringLiteral("f1"), QStringLiteral("1"), QStringLiteral("222222222")};
        QTest::newRow("update with condition") << "update with condition"
                                               << QVariantList{QStringLiteral("f2"), QStringLiteral("3"), QStringLiteral("12")};
        QTest::newRow("update with blank condition") << "update with blank condition"
                                                     << QVariantList{QStringLiteral("1234"), QStringLiteral("YES")};
        QTest::newRow("update keeps condition untrimmed") << "update keeps condition untrimmed"
                                                          << QVariantList{QStringLiteral("YES"), QStringLiteral("1234")};
        QTest::newRow("other mode builds nothing but keeps values") << "other mode" << QVariantList{QStringLiteral("f3")};
    }

    void templateTextMatchesGolden()
    {
        QFETCH(QString, name);
        QFETCH(QVariantList, values);
        const QHash<QString, QString> golden = goldenTemplates();
        QVERIFY(golden.contains(name));
        const SqlTemplate sqlTemplate = buildTemplate(name);
        QCOMPARE(sqlTemplate.sql(), golden.value(name));
        QCOMPARE(sqlTemplate.values(), values);
    }

    void addFieldSkipsBlankNamesAndBindsNilAsNull()
    {
        SqlTemplate insert(QStringLiteral("FLAGS"), SqlTemplate::InsertMode);
        insert.addField(QStringLiteral(" \t"), QStringLiteral("dropped"));
        insert.addField(QString(), QStringLiteral("dropped"));
        insert.addField(QStringLiteral("flag"), QVariant());
        insert.addField(QStringLiteral("type"), std::optional<QString>());
        insert.addField(QStringLiteral("resourcesid"), QStringLiteral("5"));
        QCOMPARE(insert.sql(), QStringLiteral("INSERT INTO FLAGS (flag,type,resourcesid) VALUES (?,?,?)"));
        QCOMPARE(insert.values().size(), 3);
        QVERIFY(Values::isNullMarker(insert.values().at(0)));
        QVERIFY(Values::isNullMarker(insert.values().at(1)));

        BaseDAO dao;
        QVERIFY(dao.doExecute(insert));
        QCOMPARE(dao.executeQuery(QStringLiteral("SELECT flag IS NULL, type IS NULL, resourcesid FROM FLAGS"), QVariantList()),
                 (BaseDAO::Rows{{qint64(1), qint64(1), QStringLiteral("5")}}));

        SqlTemplate empty(QStringLiteral("FLAGS"), SqlTemplate::InsertMode);
        QVERIFY(!dao.doExecute(empty));
        SqlTemplate unnamed(QString(), SqlTemplate::InsertMode);
        unnamed.addField(QStringLiteral("flag"), QStringLiteral("x"));
        QVERIFY(unnamed.values().isEmpty());
    }

    void columnValuesComeBackByKind()
    {
        BaseDAO dao;
        QVERIFY(dao.executeUpdate(QStringLiteral("CREATE TABLE kinds (t TEXT, i INTEGER, r REAL, b BLOB, n TEXT)"), QVariantList()));
        const QByteArray bytes("\x00\x01\xff", 3);
        QVERIFY(dao.executeUpdate(QStringLiteral("INSERT INTO kinds VALUES (?,?,?,?,?)"),
                                  QVariantList{QStringLiteral("文本"), 42, 1.5, bytes, Values::nullMarker()}));
        const BaseDAO::Rows rows = dao.executeQuery(QStringLiteral("SELECT t, i, r, b, n FROM kinds"), QVariantList());
        QCOMPARE(rows.size(), 1);
        const BaseDAO::Row row = rows.first();
        QCOMPARE(row.at(0).metaType().id(), QMetaType::QString);
        QCOMPARE(row.at(0).toString(), QStringLiteral("文本"));
        QCOMPARE(row.at(1).metaType().id(), QMetaType::LongLong);
        QCOMPARE(row.at(1).toLongLong(), 42);
        QCOMPARE(row.at(2).metaType().id(), QMetaType::Double);
        QCOMPARE(row.at(3).toByteArray(), bytes);
        QVERIFY(row.at(4).isValid());
        QVERIFY(Values::isNullMarker(row.at(4)));
    }

    void pagesCountFromOne_data()
    {
        QTest::addColumn<int>("pageNo");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("page 1 from offset 0") << 1 << 1 << 20;
        QTest::newRow("page 2 from offset 20") << 2 << 21 << 40;
        QTest::newRow("page 3 from offset 40, partial") << 3 << 41 << 45;
        QTest::newRow("page 0 reads like page 2") << 0 << 21 << 40;
        QTest::newRow("page past the end is empty") << 4 << 0 << -1;
    }

    void pagesCountFromOne()
    {
        QFETCH(int, pageNo);
        QFETCH(int, first);
        QFETCH(int, last);
        BaseDAO dao;
        for (int i = 45; i >= 1; --i)
            QVERIFY(dao.executeUpdate(QStringLiteral("INSERT INTO TITLE (infoid, orderid) VALUES (?, ?)"),
                                      QVariantList{QString::number(i), QString::number(i)}));
        const QString sql = QStringLiteral("SELECT orderid FROM TITLE WHERE orderid > ? ORDER BY orderid asc");
        QCOMPARE(dao.executeQuery(sql, QVariantList{0}, pageNo, 20), numbersFrom(first, last));
        QCOMPARE(dao.executeQuery(sql, pageNo, 20, {0}), numbersFrom(first, last));
        QCOMPARE(dao.executeQuery(QStringLiteral("SELECT orderid FROM TITLE WHERE orderid > :low ORDER BY orderid asc"),
                                  QVariantMap{{QStringLiteral("low"), 0}}, pageNo, 20),
                 numbersFrom(first, last));
        QCOMPARE(BaseDAO::pageClause(pageNo, 20), QStringLiteral(" LIMIT 20 OFFSET %1").arg((first > 0 ? first : 61) - 1));
    }

    void idWithQuoteIsStoredAndFound()
    {
        BaseDAO dao;
        const QString id = QStringLiteral("O'Brien");
        SqlTemplate insert(QStringLiteral("TITLE"), SqlTemplate::InsertMode);
        insert.addField(QStringLiteral("infoid"), id);
        insert.addField(QStringLiteral("inforesourceid"), QStringLiteral("1'3"));
        QVERIFY(dao.doExecute(insert));
        SqlTemplate other(QStringLiteral("TITLE"), SqlTemplate::InsertMode);
        other.addField(QStringLiteral("infoid"), QStringLiteral("plain"));
        other.addField(QStringLiteral("inforesourceid"), QStringLiteral("12"));
        QVERIFY(dao.doExecute(other));

        SqlTemplate markRead(QStringLiteral("TITLE"), SqlTemplate::UpdateMode);
        markRead.addField(QStringLiteral("infoisread"), QStringLiteral("YES"));
        markRead.addWhere(QStringLiteral("infoid=?"), {id});
        QVERIFY(dao.doExecute(markRead));
        QCOMPARE(dao.executeQuery(QStringLiteral("SELECT infoid FROM TITLE WHERE infoisread = ?"), QVariantList{QStringLiteral("YES")}),
                 (BaseDAO::Rows{{id}}));

        QVariantList args;
        const QString marks = SqlTemplate::idListPlaceholders(QStringLiteral("12, 1'3,,"), args);
        QCOMPARE(marks, QStringLiteral("?,?"));
        const QString inList = QStringLiteral("SELECT infoid FROM TITLE WHERE inforesourceid in ( %1 ) ORDER BY infoid");
        QCOMPARE(dao.executeQuery(inList.arg(marks), args), (BaseDAO::Rows{{id}, {QStringLiteral("plain")}}));

        QVariantList hostile;
        const QString one = SqlTemplate::idListPlaceholders(QStringLiteral("0) OR (1=1"), hostile);
        QVERIFY(dao.executeQuery(inList.arg(one), hostile).isEmpty());
    }

    void listFormStopsAtTheFirstNil()
    {
        BaseDAO dao;
        QVERIFY(dao.executeUpdate(QStringLiteral("INSERT INTO FLAGS (flag) VALUES (?)"),
                                  {QStringLiteral("first"), QVariant(), QStringLiteral("second")}));
        QCOMPARE(dao.executeQuery(QStringLiteral("SELECT flag FROM FLAGS")), (BaseDAO::Rows{{QStringLiteral("first")}}));
        // The array form binds every element, so three values for one placeholder fail.
        QVERIFY(!dao.executeUpdate(QStringLiteral("INSERT INTO FLAGS (flag) VALUES (?)"),
                                   QVariantList{QStringLiteral("first"), QVariant(), QStringLiteral("second")}));
        QVERIFY(dao.executeUpdate(QStringLiteral("UPDATE FLAGS SET type = :kind WHERE flag = :flag"),
                                  QVariantMap{{QStringLiteral("kind"), QStringLiteral("3")}, {QStringLiteral("flag"), QStringLiteral("first")}}));
        QCOMPARE(dao.executeQuery(QStringLiteral("SELECT type FROM FLAGS WHERE flag = :flag"),
                                  QVariantMap{{QStringLiteral("flag"), QStringLiteral("first")}}),
                 (BaseDAO::Rows{{QStringLiteral("3")}}));
        QVERIFY(dao.executeQuery(QStringLiteral("SELECT type FROM FLAGS WHERE flag = :flag"), QVariantMap()).isEmpty());
    }

    void missingTableGivesNothing()
    {
        BaseDAO dao;
        QVERIFY(dao.executeQuery(QStringLiteral("SELECT a FROM missing"), QVariantList()).isEmpty());
        QVERIFY(!dao.executeUpdate(QStringLiteral("DELETE FROM missing"), QVariantList()));
        QVERIFY(BaseDAO::resultToArray(nullptr).isEmpty());
    }
};

PORTAL_TEST(BaseDaoTest)
#include "BaseDaoTest.moc"
