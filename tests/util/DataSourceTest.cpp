/*
 * Exercises the database set-up from start to finish: a start weighs the installed-version record
 * against the shipped version, runs the creation script, the update script or neither, and then
 * brings the record up to date. Most tests prepare scripted resources, install them, trigger the
 * set-up and inspect the result through BaseDAO. Rows in a marks table show which scripts ran.
 * Other tests look at the installed schema: columns, number ordering, indexes and the upgrade from
 * the first release. The shared data source is kept between calls, so resources must be installed
 * before the first access that should see them.
 */
#include "DatabaseTest.h"
#include "ScriptedResources.h"
#include "TestRegistry.h"

#include "platform/core/AppHome.h"
#include "platform/core/PropertyList.h"
#include "util/BaseDAO.h"
#include "util/JdbcDataSource.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
// The helpers and the version test's removal all go through this path, so it must stay the one
// where the set-up keeps its record.
QString recordPath()
{
    return platform::AppHome::documentsPath() + QStringLiteral("/dbconfig.plist");
}

// Keeps two cases apart: no value when no record can be read, and an empty text when the record
// exists but lacks a version. The set-up treats them differently, creating the database for the
// first and updating it for the second.
std::optional<QString> recordedVersion()
{
    const std::optional<QVariant> record = platform::PropertyList::read(recordPath());
    if (!record)
        return std::nullopt;
    return record->toMap().value(QStringLiteral("version")).toString();
}

// Without a version, the record holds only the database name. QVERIFY returns from the function it
// stands in, which is why this helper is void; by default a failure here marks the test as failed
// but does not stop the caller.
void writeRecord(const std::optional<QString> &version)
{
    QVariantMap record{{QStringLiteral("dbname"), QStringLiteral("portal")}};
    if (version)
        record.insert(QStringLiteral("version"), *version);
    QVERIFY(platform::PropertyList::write(recordPath(), record));
}

// The indexes of the first released schema, which the update script replaces.
const QByteArray firstReleaseIndexes = "CREATE INDEX IF NOT EXISTS FLAGS_RESOURCE ON FLAGS (resourcesid, type);\n"
                                       "CREATE INDEX IF NOT EXISTS TITLE_INFOID ON TITLE (infoid);\n"
                                       "CREATE INDEX IF NOT EXISTS TITLE_RESOURCE ON TITLE (inforesourceid);\n"
                                       "CREATE INDEX IF NOT EXISTS MESSAGE_INFOID ON MESSAGE (infoid);\n"
                                       "CREATE INDEX IF NOT EXISTS MULTIDOFLIST_TAG ON MULTIDOFLIST (tagid);\n";

// The names of the database's tables or indexes.
QStringList names(const QString &type)
{
    QStringList found;
    // The NOT LIKE condition leaves out SQLite's own objects, such as automatic indexes, which
    // would otherwise turn up beside those the scripts create. Using a BaseDAO is enough to
    // trigger the set-up, so this can be a test's first access.
    const BaseDAO::Rows rows = BaseDAO().executeQuery(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite_%' ORDER BY name"), QVariantList{type});
    for (const BaseDAO::Row &row : rows)
        found.append(row.value(0).toString());
    return found;
}

// Gives one count per table, in the order of the given list, so the result can be compared with a
// list of expected numbers. A table name cannot be bound as a parameter, so it is inserted as a
// quoted identifier. A query without a result counts as 0, which shows up as a mismatch where 1 is
// expected.
QList<qint64> rowCounts(const QStringList &tables)
{
    QList<qint64> counts;
    for (const QString &table : tables)
        counts.append(BaseDAO().executeQuery(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table), QVariantList()).value(0).value(0).toLongLong());
    return counts;
}

// What the scripts have left in the marks table, in order.
QStringList marks()
{
    QStringList found;
    BaseDAO dao;
    // Ordering by rowid gives the order of insertion, so a test can check the sequence of
    // statements as well as their presence. Several tests call this straight after installing
    // resources and rely on it to start the set-up.
    for (const BaseDAO::Row &row : dao.executeQuery(QStringLiteral("SELECT what FROM marks ORDER BY rowid"), QVariantList()))
        found.append(row.value(0).toString());
    return found;
}
} // namespace

// The database set-up: which installed scripts run at a start, and the installed-version record.
class DataSourceTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. It hides the base class's
    // slot of the same name, so the base version has to be called explicitly.
    void init()
    {
        DatabaseTest::init();
        // The fixture object outlives a single test, so without this a script or version set by
        // one test would carry over into the next.
        m_resources = ScriptedResources();
    }

    // Each row gives the state before a start and what must follow. An empty mark list means that
    // neither script ran, and recordAfter is the version the record must then hold.
    void versionDecidesWhichScriptsRun_data()
    {
        QTest::addColumn<bool>("hasRecord");
        QTest::addColumn<QString>("installed"); // a null text: the record has no version
        QTest::addColumn<QString>("shipped");
        QTest::addColumn<QStringList>("expectedMarks");
        QTest::addColumn<QString>("recordAfter");

        const QStringList created{QStringLiteral("init")};
        const QStringList updated{QStringLiteral("update")};
        const QStringList none;
        // Without a record the creation script runs alone; the update script does not follow it,
        // although the shipped version is new to this database.
        QTest::newRow("no record: first start") << false << QString() << "1.0" << created << "1.0";
        QTest::newRow("equal versions") << true << "1.0" << "1.0" << none << "1.0";
        // Version parts compare as numbers: 10 is greater than 2, so this is an update. Compared
        // as text, "1.10" would sort before "1.2" and the update would be skipped.
        QTest::newRow("1.2 to 1.10 updates") << true << "1.2" << "1.10" << updated << "1.10";
        // An older shipped version runs nothing and does not lower the record, so 2.0 stays in
        // place.
        QTest::newRow("2.0 to 1.9 does not") << true << "2.0" << "1.9" << none << "2.0";
        // When the leading parts are equal, the additional part decides: 1.0.1 is newer than 1.0,
        // and the next row checks the reverse.
        QTest::newRow("1.0 to 1.0.1 updates") << true << "1.0" << "1.0.1" << updated << "1.0.1";
        QTest::newRow("1.0.1 to 1.0 does not") << true << "1.0.1" << "1.0" << none << "1.0.1";
        // This text is blank but not null, so the record really contains it, unlike the next row,
        // where the version key is left out. Both count as older than 1.0.
        QTest::newRow("blank record updates") << true << " \n" << "1.0" << updated << "1.0";
        QTest::newRow("record without version updates") << true << QString() << "1.0" << updated << "1.0";
        // The x counts as 0, so 1.x compares like 1.0 and is below 1.1.
        QTest::newRow("non-numeric part counts as 0") << true << "1.x" << "1.1" << updated << "1.1";
    }

    // Rows with a record need two starts: one that creates the database and one that meets it with
    // the shipped version. Rows without a record go directly to the second part, which is then the
    // first start.
    void versionDecidesWhichScriptsRun()
    {
        QFETCH(bool, hasRecord);
        QFETCH(QString, installed);
        QFETCH(QString, shipped);
        QFETCH(QStringList, expectedMarks);
        QFETCH(QString, recordAfter);

        if (hasRecord) {
            writeRecord(installed.isNull() ? std::nullopt : std::optional<QString>(installed));
            // An existing database of the earlier version.
            m_resources.install();
            // With no record in place, the next call counts as a first start and runs the creation
            // script, whatever version the row names.
            QFile::remove(recordPath());
            JdbcDataSource::sharedJdbcDataSource();
            // Clears the mark left by the creation script, so that only marks from the start under
            // test are compared.
            QVERIFY(BaseDAO().executeUpdate(QStringLiteral("DELETE FROM marks"), QVariantList()));
            // The start above wrote its own version, so the row's version has to be put in place
            // after it and before the next one.
            writeRecord(installed.isNull() ? std::nullopt : std::optional<QString>(installed));
        }
        m_resources.setConfiguration(shipped);
        // Installing again after the configuration change makes the next access run the set-up
        // anew with the shipped version.
        m_resources.install();
        JdbcDataSource::sharedJdbcDataSource();

        QCOMPARE(marks(), expectedMarks);
        // The record is checked as well as the marks, since a script could run without the version
        // being noted, or the reverse.
        QCOMPARE(recordedVersion(), std::optional<QString>(recordAfter));
    }

    void recordIsWrittenOnlyAfterTheScriptsCommitted_data()
    {
        QTest::addColumn<bool>("update");
        QTest::newRow("first start") << false;
        QTest::newRow("update") << true;
    }

    // Makes the first start fail by blocking the database file, then clears the way and starts
    // again. If the record were written before the commit, the second start would find equal
    // versions and run nothing, leaving the database without its scripts for good.
    void recordIsWrittenOnlyAfterTheScriptsCommitted()
    {
        QFETCH(bool, update);
        if (update)
            writeRecord(QStringLiteral("1.0"));
        // A folder where the database file belongs: no connection opens, no transaction commits.
        const QString database = platform::AppHome::documentsPath() + QStringLiteral("/portal.db");
        // SQLite cannot open a directory as a database file, so this blocks the set-up without
        // touching the scripts or the record.
        QVERIFY(QDir().mkpath(database));
        m_resources.setConfiguration(QStringLiteral("1.1"));
        m_resources.install();
        JdbcDataSource::sharedJdbcDataSource();
        // The record must be exactly as before the failed start: still 1.0 for an update, still
        // absent for a first start.
        QCOMPARE(recordedVersion(), update ? std::optional<QString>(QStringLiteral("1.0")) : std::nullopt);

        // The next start finds the set-up undone and runs it again.
        QVERIFY(QDir(database).removeRecursively());
        m_resources.install();
        // In the update case no database has ever been opened, yet only the update mark is
        // expected: the record decides which script runs, not whether a database file exists. In
        // the other branch marks() itself triggers the set-up, so it has to come before the record
        // is read.
        if (update) {
            JdbcDataSource::sharedJdbcDataSource();
            QCOMPARE(marks(), QStringList{QStringLiteral("update")});
        } else {
            QCOMPARE(marks(), QStringList{QStringLiteral("init")});
        }
        QCOMPARE(recordedVersion(), std::optional<QString>(QStringLiteral("1.1")));
    }

    // Builds a database at 1.0 with the old indexes, lets an upgrade fail at its last statement,
    // then starts again and expects a complete upgrade. One row per table is followed through both
    // starts to show that no data is lost.
    void upgradeKeepsRowsAndIsAllOrNothing()
    {
        // A database of the first released version, with a row in every table.
        ScriptedResources earlier = ScriptedResources::installed();
        earlier.setConfiguration(QStringLiteral("1.0"));
        earlier.setScript(QStringLiteral("initsql"), firstReleaseIndexes);
        earlier.install();
        BaseDAO dao;
        const QStringList tables = names(QStringLiteral("table"));
        // Guards against an empty table list, with which the loop and the row counts below would
        // pass without checking anything.
        QVERIFY(tables.contains(QStringLiteral("TITLE")));
        for (const QString &table : tables)
            QVERIFY(dao.executeUpdate(QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(table)));

        // An upgrade that fails half-way leaves the database and its version for the next start.
        ScriptedResources broken = ScriptedResources::installed();
        // The appended statement is a syntax error placed after the whole regular script, so the
        // earlier statements have already run when it fails and must be rolled back.
        broken.setScript(QStringLiteral("update"), broken.script(QStringLiteral("update")) + "CREATE TABLE broken (;");
        broken.install();
        JdbcDataSource::sharedJdbcDataSource();
        QCOMPARE(recordedVersion(), std::optional<QString>(QStringLiteral("1.0")));
        // The old index is still there and the new one is not, which shows that both the drops and
        // the creations were undone.
        QVERIFY(names(QStringLiteral("index")).contains(QStringLiteral("TITLE_RESOURCE")));
        QVERIFY(!names(QStringLiteral("index")).contains(QStringLiteral("TITLE_BY_ORDER")));
        QCOMPARE(rowCounts(tables), QList<qint64>(tables.size(), 1));

        // Repeated calls return the existing data source, so it has to be reset before a second
        // set-up can take place in the same process.
        JdbcDataSource::resetForTests();
        JdbcDataSource::sharedJdbcDataSource();
        QCOMPARE(recordedVersion(), std::optional<QString>(QStringLiteral("1.1")));
        QCOMPARE(rowCounts(tables), QList<qint64>(tables.size(), 1));
        const QStringList indexes = names(QStringLiteral("index"));
        for (const char *index : {"TITLE_BY_ORDER", "TITLE_BY_TIME", "MESSAGE_BY_TIME", "MULTIDOFCARD_RESOURCE", "COLUMN_PARENT",
                                  "MULTCOLUMN_CHANNEL", "TOPIC_ID", "FLAGS_RESOURCE"})
            QVERIFY2(indexes.contains(QString::fromLatin1(index)), index);
        // The new indexes alone would not prove a full upgrade; the replaced one must also be
        // gone.
        QVERIFY(!indexes.contains(QStringLiteral("TITLE_RESOURCE")));
    }

    // Both orders start with topid, but one page continues by order number and the other by time,
    // so each needs an index of its own.
    void listPagesReadThroughTheirIndex_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("index");
        QTest::newRow("by order number") << " AND orderid > ? ORDER BY topid desc , orderid asc , infotime desc" << "TITLE_BY_ORDER";
        QTest::newRow("by time") << " AND infotime < ? ORDER BY topid desc , infotime desc , orderid desc " << "TITLE_BY_TIME";
    }

    // Asks SQLite for its query plan rather than for rows, so the tables can stay empty. The plan
    // must name the expected index and must not contain a sorting step.
    void listPagesReadThroughTheirIndex()
    {
        QFETCH(QString, order);
        QFETCH(QString, index);
        BaseDAO dao;
        const BaseDAO::Rows plan = dao.executeQuery(
            QStringLiteral("EXPLAIN QUERY PLAN SELECT infoid FROM title WHERE inforesourceid in ( ? )") + order + QStringLiteral(" LIMIT 20 OFFSET 0"),
            QVariantList{QStringLiteral("12"), QStringLiteral("5")});
        QStringList steps;
        // The fourth column of EXPLAIN QUERY PLAN holds the readable description of a step.
        for (const BaseDAO::Row &row : plan)
            steps.append(row.value(3).toString());
        const QString described = steps.join(QLatin1Char('|'));
        QVERIFY2(described.contains(index), qPrintable(described));
        // SQLite reports a temporary B-tree when it has to sort rows itself. An index may serve
        // the filter and still not the order, so the check above is not enough.
        QVERIFY2(!described.contains(QStringLiteral("TEMP B-TREE")), qPrintable(described));
    }

    // Line feeds are removed, not replaced by a space. "marks\nVALUES" becomes "marksVALUES" and
    // that statement fails, while "marks \nVALUES" keeps its blank and "marks\r\nVALUES" keeps the
    // carriage return as a separator. In the creation script a failing statement does not stop the
    // following ones, unlike in an update.
    void scriptsLoseTheirLineFeeds_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QStringList>("expectedMarks");
        QTest::newRow("two statements and a blank line")
            << QByteArray("INSERT INTO marks VALUES ('a');\nINSERT INTO marks VALUES ('b');\n\n")
            << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("blank at the line end continues")
            << QByteArray("INSERT INTO marks \nVALUES ('c');") << QStringList{QStringLiteral("c")};
        QTest::newRow("words joined across the line fail alone")
            << QByteArray("INSERT INTO marks\nVALUES ('lost');\nINSERT INTO marks VALUES ('kept');")
            << QStringList{QStringLiteral("kept")};
        QTest::newRow("carriage returns stay as white space")
            << QByteArray("INSERT INTO marks\r\nVALUES ('d');") << QStringList{QStringLiteral("d")};
    }

    void scriptsLoseTheirLineFeeds()
    {
        QFETCH(QByteArray, script);
        QFETCH(QStringList, expectedMarks);
        m_resources.setScript(QStringLiteral("initsql"), script);
        m_resources.install();
        QCOMPARE(marks(), expectedMarks);
    }

    // Creating two DAOs and asking for the source again must give the same object and a single
    // "init" mark; a set-up per DAO would leave more.
    void setUpRunsOncePerProcess()
    {
        m_resources.install();
        JdbcDataSource *first = JdbcDataSource::sharedJdbcDataSource();
        BaseDAO one;
        BaseDAO two;
        QCOMPARE(JdbcDataSource::sharedJdbcDataSource(), first);
        QCOMPARE(marks(), QStringList{QStringLiteral("init")});
        QCOMPARE(first->dbName(), platform::AppHome::documentsPath() + QStringLiteral("/portal.db"));
        QVERIFY(QFile::exists(first->dbName()));
    }

    // With a maximum of one, the outer inDatabase call holds the only connection, so the DAO calls
    // inside it cannot get one. They must report failure and an empty result instead of waiting,
    // which would never end here.
    void exhaustedPoolRunsNothing()
    {
        m_resources.setConfiguration(QStringLiteral("1.0"), 1);
        m_resources.install();
        BaseDAO dao;
        std::shared_ptr<SqlitePool> pool = JdbcDataSource::sharedJdbcDataSource()->pool();
        QCOMPARE(pool->maxConnections(), 1);
        // Both variables start with the opposite of what is expected, so the checks fail if the
        // calls inside do not set them.
        bool inner = true;
        BaseDAO::Rows rows{{QStringLiteral("untouched")}};
        QVERIFY(pool->inDatabase([&](SqliteConnection &) {
            inner = dao.executeUpdate(QStringLiteral("INSERT INTO marks VALUES ('busy')"), QVariantList());
            rows = dao.executeQuery(QStringLiteral("SELECT what FROM marks"), QVariantList());
        }));
        QVERIFY(!inner);
        QVERIFY(rows.isEmpty());
        // The connection is back in the pool by now, so this query works and shows that the "busy"
        // row was not stored.
        QCOMPARE(marks(), QStringList{QStringLiteral("init")});
    }

    // A maximum of 0 means unlimited. Each nested call takes another connection while the outer
    // ones are still held; the function calls itself until depth reaches 6, so six are in use at
    // once.
    void noMaximumMeansNoLimit()
    {
        m_resources.install();
        BaseDAO dao;
        std::shared_ptr<SqlitePool> pool = JdbcDataSource::sharedJdbcDataSource()->pool();
        QCOMPARE(pool->maxConnections(), 0);
        int depth = 0;
        std::function<void(SqliteConnection &)> nest = [&](SqliteConnection &) {
            if (++depth < 6)
                QVERIFY(pool->inDatabase(nest));
        };
        QVERIFY(pool->inDatabase(nest));
        QCOMPARE(depth, 6);
    }

    // The lists are in the order of the table definition and in lower case, as the test compares
    // them exactly; adding, moving or renaming a column means changing its row here.
    void installedCreationScriptBuildsEveryTable_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        const auto columns = [](const char *list) { return QString::fromLatin1(list).split(QLatin1Char(',')); };
        QTest::newRow("FLAGS") << "FLAGS" << columns("flag,type,resourcesid");
        QTest::newRow("DESKTOP") << "DESKTOP"
                                 << columns("id,name,type,coltype,hudongtype,hudongurl,firstpic,islogin,havenew,orderid,commontype,bannerid");
        QTest::newRow("TITLE") << "TITLE"
                               << columns("infoid,inforesourceid,infotitle,infofrom,infopic,infosubtext,infotime,infotitleurl,"
                                          "infosubtitle,infoisread,poilocation,poitype,poiname,source,orderid,topid,ztname,ztid,"
                                          "infotype,listtype,downurl,originalurl");
        QTest::newRow("MULTCOLUMN") << "MULTCOLUMN"
                                    << columns("resourceid,resourcename,resourcetype,cateimgurl,islogin,orderid,hudongtype,"
                                               "channelid,weibotype,commontype,bannerid,hudongurl");
        QTest::newRow("COLUMN") << "COLUMN"
                                << columns("resourceid,resourcename,resourcetype,cateimgurl,islogin,orderid,hudongtype,parid,"
                                           "hudongurl,commontype,bannerid");
        QTest::newRow("MULTIDOFCARD") << "MULTIDOFCARD" << columns("resourceid,tagid,tagname,time,orderid");
        QTest::newRow("MULTIDOFLIST") << "MULTIDOFLIST"
                                      << columns("tagid,infoid,inforesourceid,infotitle,infofrom,infopic,infosubtext,infotime,"
                                                 "infotitleurl,infosubtitle,poilocation,poitype,poiname,source,orderid,topid,ztname,"
                                                 "ztid,infotype,listtype,infoisread");
        QTest::newRow("topic") << "topic"
                               << columns("topicid,topicname,topicpic,topicbackgroundpic,topickey,showtype,nexttype,orderid,detail");
        QTest::newRow("COLLECTION") << "COLLECTION"
                                    << columns("infoid,inforesourceid,infotitle,infofrom,infopic,infosubtext,infotime,infotitleurl,"
                                               "infosubtitle,infoisread,poilocation,poitype,poiname,source,orderid,topid,ztname,ztid,"
                                               "infotype,listtype,collectiontime");
        QTest::newRow("THELOGIN") << "THELOGIN" << columns("loginid,password,type,name,headurl,phone,email,extraattrs");
        QTest::newRow("MESSAGE") << "MESSAGE"
                                 << columns("infoid,inforesourceid,infotitle,infofrom,infopic,infosubtext,infotime,infotitleurl,"
                                            "infosubtitle,infoisread,poilocation,poitype,poiname,source,orderid,topid,ztname,ztid,"
                                            "infotype,listtype");
        QTest::newRow("SUBCLASS") << "SUBCLASS" << columns("classid,classname,orderid,classbgcolor");
        QTest::newRow("SUBLIST") << "SUBLIST"
                                 << columns("resourceid,resourcename,resourcetype,commontype,hudongtype,hudongurl,weibotype,"
                                            "cateimgurl,islogin,orderid,parid,classid,bannerid");
        QTest::newRow("MYSUBLIST") << "MYSUBLIST" << columns("resourceid,topid,oprtime");
        QTest::newRow("ONLINE") << "ONLINE"
                                << columns("orderid,topid,time,surveyid,titlestr,starttime,endtime,surveystate");
        QTest::newRow("SURVEY") << "SURVEY"
                                << columns("solicitationid,titlestr,starttime,endtime,state,orderid,topid,time");
        QTest::newRow("WEATHER") << "WEATHER" << columns("cityname,cityid,firstletter,state,acronym");
    }

    void installedCreationScriptBuildsEveryTable()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        BaseDAO dao;
        QStringList found;
        for (const BaseDAO::Row &row : dao.executeQuery(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table), QVariantList()))
            found.append(row.value(1).toString().toLower());
        QCOMPARE(found, columns);
    }

    void installedSchemaOrdersNumbersAsNumbers_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::newRow("TITLE orderid") << "TITLE" << "orderid";
        QTest::newRow("TITLE infotime") << "TITLE" << "infotime";
        QTest::newRow("TITLE topid") << "TITLE" << "topid";
        QTest::newRow("MESSAGE infotime") << "MESSAGE" << "infotime";
        QTest::newRow("MULTIDOFCARD ORDERID") << "MULTIDOFCARD" << "ORDERID";
        QTest::newRow("MYSUBLIST TOPID") << "MYSUBLIST" << "TOPID";
        QTest::newRow("SURVEY time") << "SURVEY" << "time";
        QTest::newRow("DESKTOP orderid") << "DESKTOP" << "orderid";
    }

    // Values are bound as text, so the column's type must turn them into numbers. As text, "10"
    // and "120" sort before "9" and the condition would return nothing; as numbers, 10 and 120
    // come back in that order, and 9 itself is excluded.
    void installedSchemaOrdersNumbersAsNumbers()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        BaseDAO dao;
        for (const char *value : {"9", "10", "120"})
            QVERIFY(dao.executeUpdate(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, column), QVariantList{QString::fromLatin1(value)}));
        const BaseDAO::Rows rows = dao.executeQuery(
            QStringLiteral("SELECT %2 FROM %1 WHERE %2 > ? ORDER BY %2 asc").arg(table, column), QVariantList{QStringLiteral("9")});
        QCOMPARE(rows, (BaseDAO::Rows{{qint64(10)}, {qint64(120)}}));
    }

    // The insert leaves TOPID out, so the schema's default has to supply a real 0. A NULL would
    // not match comparisons with 0.
    void newSubscriptionIsUnpinned()
    {
        BaseDAO dao;
        QVERIFY(dao.executeUpdate(QStringLiteral("INSERT INTO MYSUBLIST (resourceid,oprtime) VALUES (?,?)"),
                                  QVariantList{QStringLiteral("7"), QStringLiteral("1418630400000")}));
        QCOMPARE(dao.executeQuery(QStringLiteral("SELECT TOPID FROM MYSUBLIST"), QVariantList()), (BaseDAO::Rows{{qint64(0)}}));
    }

private:
    ScriptedResources m_resources;
};

PORTAL_TEST(DataSourceTest)
#include "DataSourceTest.moc"
