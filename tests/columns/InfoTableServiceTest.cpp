/*
 * Tests the article list from the posted form fields through the merge into the TITLE table to the
 * rows read back from it. Most tests send a request with ListRequests::infoList, hand the reply
 * text to InfoListMerge and then look at TITLE and the stored flag. That flag decides the merge:
 * the same flag adds new ids to the kept rows, another one replaces the list. Some tests swap the
 * portal's route for a fixed reply or feed the merge directly, while the paging test runs against
 * the sample portal's own data.
 */
#include "ColumnFixtures.h"
#include "ListRequests.h"
#include "TestHarness.h"
#include "DatabaseTest.h"
#include "TestRegistry.h"

#include "columns/InfoListMerge.h"
#include "columns/InfoTableService.h"
#include "columns/ListItemReply.h"
#include "columns/TitleDao.h"
#include "platform/core/Values.h"
#include "util/FlagDao.h"
#include "util/JdbcDataSource.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>

using ListRequests::column;

namespace {

const QString infolist = QStringLiteral("/app/interfaces/infolist.do");


// A record without an order id gives an empty string instead of being skipped, so positions still
// line up with the expected list.
QStringList orderIds(const QList<TitleEntity> &records)
{
    QStringList ids;
    for (const TitleEntity &record : records)
        ids.append(record.strOrderId.value_or(QString()));
    return ids;
}

// Both ends are included: numbers(21, 40) gives twenty strings, "21" to "40". If from is greater
// than to, the list is empty.
QStringList numbers(int from, int to)
{
    QStringList list;
    for (int n = from; n <= to; ++n)
        list.append(QString::number(n));
    return list;
}

} // namespace

// An article list's request and merge, against the sample portal.
class InfoTableServiceTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void postsTheListFields_data()
    {
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QStringList>("expected"); // orderid, time, topid, flag
        QTest::newRow("no anchor, no flag") << QVariantMap{{QStringLiteral("resourceid"), QStringLiteral("101")}}
                                            << QStringList{"", "", "", ""};
        // The single max_id of 350 is expected in both orderid and time, whichever of the two the
        // list is sorted by.
        QTest::newRow("the anchor goes out twice")
            << QVariantMap{{QStringLiteral("resourceid"), QStringLiteral("101")}, {QStringLiteral("max_id"), QStringLiteral("350")},
                           {QStringLiteral("topid"), QStringLiteral("0")}, {QStringLiteral("flag"), QStringLiteral("abc")}}
            << QStringList{"350", "350", "0", "abc"};
    }

    void postsTheListFields()
    {
        QFETCH(QVariantMap, params);
        QFETCH(QStringList, expected);
        QVERIFY(ListRequests::infoList(params));
        // value(0) gives a default-constructed request when nothing was posted, so the comparisons
        // below fail instead of reading past the end.
        const PostedRequest posted = m_harness->portal().posted(infolist).value(0);
        // Comparing the whole list of names pins the order as well: an extra, missing or moved
        // field fails here.
        QCOMPARE(posted.fieldNames(), (QStringList{"uuid", "siteid", "clienttype", "version", "resourceid", "ordertype", "topid",
                                                   "orderid", "time", "page", "type", "flag"}));
        QCOMPARE(posted.field(QStringLiteral("siteid")) + posted.field(QStringLiteral("clienttype")) + posted.field(QStringLiteral("version")),
                 QStringLiteral("121.0"));
        const QStringList sent{posted.field(QStringLiteral("orderid")), posted.field(QStringLiteral("time")),
                               posted.field(QStringLiteral("topid")), posted.field(QStringLiteral("flag"))};
        QCOMPARE(sent, expected);
    }

    void exactlyOneCallbackRuns_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("completed") << "" << true;
        // A server's error page is a failure, whatever its body.
        QTest::newRow("HTTP 500 fails") << "http500" << false;
        QTest::newRow("dropped connection") << "drop" << false;
    }

    void exactlyOneCallbackRuns()
    {
        QFETCH(QString, behaviour);
        QFETCH(bool, succeeds);
        m_harness->portal().setBehaviour(infolist, RouteBehaviour::fromName(behaviour));
        // The callbacks capture the counters by reference. The counters are declared before the
        // owner, so the owner is destroyed first and takes its request along while they still
        // exist.
        int successes = 0;
        int failures = 0;
        QObject owner;
        InfoTableService(&owner).requsetInfoList(
            {{QStringLiteral("url"), ServerAddresses::portalInterface(QStringLiteral("infolist.do"))},
             {QStringLiteral("resourceid"), QStringLiteral("101")}},
            [&](const QString &) { ++successes; }, [&](const Failure &) { ++failures; });
        // Waiting for the sum accepts either callback. The extra 50 ms then gives a second,
        // unwanted callback time to show up before the counts are checked.
        QTRY_COMPARE(successes + failures, 1);
        QTest::qWait(50);
        QCOMPARE(successes, succeeds ? 1 : 0);
        QCOMPARE(failures, succeeds ? 0 : 1);
    }

    void mergeFollowsTheStoredFlag_data()
    {
        // Each row starts from list 12 holding ids 1 and 2, with 2 marked read. The flagAfter
        // column is the flag of list 12, even where the reply also fills list 13.
        QTest::addColumn<QString>("stored"); // "<none>": never stamped
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("rows"); // resource:id, with "*" for read
        QTest::addColumn<QString>("flagAfter");

        // This reply repeats id 2 and brings id 3, which tells the two kinds of merge apart.
        // Replacing drops 1 and brings 2 back without its star; adding keeps 1 and the star on 2,
        // and appends 3.
        const QByteArray f2 = R"({"resource":[{"resourceid":"12","resname":"要闻","flag":"f2","resourcetitle":[{"titleid":"2","orderid":"2"},{"titleid":"3","orderid":"3"}]}]})";
        QTest::newRow("never stamped: the reply replaces the list") << "<none>" << f2 << QStringList{"12:2", "12:3"} << "f2";
        QTest::newRow("same flag: new ids only, marks kept") << "f2" << f2 << QStringList{"12:1", "12:2*", "12:3"} << "f2";
        QTest::newRow("new flag: the reply replaces the list") << "f1" << f2 << QStringList{"12:2", "12:3"} << "f2";
        // A single space counts as a stored flag, but it neither clears the list nor gives way to
        // f2: new ids are added and the space stays.
        QTest::newRow("blank stored flag never clears") << " " << f2 << QStringList{"12:1", "12:2*", "12:3"} << " ";
        // The errorCode wins although the group beside it is well formed and has a new flag. Here
        // and in the next two rows, the list and its flag stay as they were.
        QTest::newRow("errorCode") << "f1" << QByteArray(R"({"errorCode":"1","resource":[{"resourceid":"12","flag":"f2","resourcetitle":[{"titleid":"3"}]}]})")
                                   << QStringList{"12:1", "12:2*"} << "f1";
        QTest::newRow("broken JSON") << "f1" << QByteArray("{\"resource\":[{\"resourceid\":\"12\",") << QStringList{"12:1", "12:2*"} << "f1";
        QTest::newRow("group without resourcetitle") << "f1" << QByteArray(R"({"resource":[{"resourceid":"12","flag":"f2"}]})")
                                                     << QStringList{"12:1", "12:2*"} << "f1";
        // An empty resourcetitle array is a valid answer, unlike a missing one: with a new flag it
        // empties the list and the flag moves on to f2.
        QTest::newRow("new flag, no items") << "f1" << QByteArray(R"({"resource":[{"resourceid":"12","flag":"f2","resourcetitle":[]}]})")
                                            << QStringList{} << "f2";
        // Ids are unique within a list, not across the table. List 13 has no rows yet, so it
        // stores its own 2 beside the read 12:2.
        QTest::newRow("a first list stores an id another list holds too")
            << "f1" << QByteArray(R"({"resource":[{"resourceid":"13","flag":"g","resourcetitle":[{"titleid":"2"},{"titleid":"5"}]}]})")
            << QStringList{"12:1", "12:2*", "13:2", "13:5"} << "f1";
        // Each group is judged by its own list's flag. List 12 still has f1, so it keeps its rows
        // and adds 5, while list 13 is new and stores both of its items.
        QTest::newRow("one reply: a kept list adds new ids, a first list stores all")
            << "f1" << QByteArray(R"({"resource":[{"resourceid":"12","flag":"f1","resourcetitle":[{"titleid":"5"}]},)"
                                  R"({"resourceid":"13","flag":"g","resourcetitle":[{"titleid":"2"},{"titleid":"6"}]}]})")
            << QStringList{"12:1", "12:2*", "12:5", "13:2", "13:6"} << "f1";
        // Group 13 comes first and stores id 5. Replacing list 12 afterwards must neither skip its
        // own 5 nor remove the one in list 13.
        QTest::newRow("new flag stores its items even when another list holds them")
            << "f1" << QByteArray(R"({"resource":[{"resourceid":"13","flag":"g","resourcetitle":[{"titleid":"5"}]},)"
                                  R"({"resourceid":"12","flag":"f2","resourcetitle":[{"titleid":"5"},{"titleid":"3"}]}]})")
            << QStringList{"12:3", "12:5", "13:5"} << "f2";
        // Quotes in an id and in a flag must come back unchanged, which holds only if these values
        // reach SQL as data and not as part of the statement.
        QTest::newRow("quoted ids are stored and found")
            << "<none>" << QByteArray("{\"resource\":[{\"resourceid\":\"12\",\"flag\":\"f'2\",\"resourcetitle\":[{\"titleid\":\"1\"},"
                          "{\"titleid\":\"7'); DROP TABLE TITLE; --\"}]}]}")
            << QStringList{"12:1", "12:7'); DROP TABLE TITLE; --"} << "f'2";
        // The first item has a title but no titleid, so its infoid is NULL. In SQL, joining text
        // with NULL gives NULL, so the whole row reads as "<null>", and SQLite sorts it first.
        const QByteArray withoutId = R"({"resource":[{"resourceid":"12","flag":"f2","resourcetitle":[{"titletext":"无编号"},{"titleid":"3"}]}]})";
        QTest::newRow("an item without an id is stored when the list is replaced")
            << "f1" << withoutId << QStringList{"<null>", "12:3"} << "f2";
        QTest::newRow("an item without an id is never added under the same flag")
            << "f2" << withoutId << QStringList{"12:1", "12:2*", "12:3"} << "f2";
    }

    void mergeFollowsTheStoredFlag()
    {
        QFETCH(QString, stored);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, rows);
        QFETCH(QString, flagAfter);

        // Seeds list 12 with two records, then marks the second as read, so that a lost mark can
        // be seen after the merge.
        TitleDao titles;
        for (const char *id : {"1", "2"}) {
            TitleEntity record;
            record.strInfoId = QString::fromLatin1(id);
            record.strInfoResourceId = QStringLiteral("12");
            QVERIFY(titles.doInsert(record));
        }
        QVERIFY(titles.executeUpdate(QStringLiteral("UPDATE TITLE SET infoisread='YES' WHERE infoid='2'"), QVariantList()));
        if (stored != QLatin1String("<none>"))
            QVERIFY(FlagDao().doInsert(FlagEntity{stored, QStringLiteral("3"), QStringLiteral("12")}));
        m_harness->portal().addRoute(infolist, [reply](const PostedRequest &) {
            return RouteReply{200, reply, "application/json;charset=UTF-8"};
        });

        const std::optional<QString> text = ListRequests::infoList({{QStringLiteral("resourceid"), QStringLiteral("12")}});
        QVERIFY(text);
        // Replies that change nothing, such as broken JSON, are among the rows, so the outcome is
        // only required not to be a write failure. The rows and the flag show what really
        // happened.
        QVERIFY(InfoListMerge().insertInfoTable(*text) != CacheMerge::Outcome::WriteFailed);

        // Sorting is by the composed text, so the expected rows must be listed in that order:
        // "12:3", "12:5", "13:5".
        QCOMPARE(column(QStringLiteral("SELECT inforesourceid || ':' || infoid || CASE WHEN infoisread='YES' THEN '*' ELSE '' END "
                                       "FROM TITLE ORDER BY 1")),
                 rows);
        QCOMPARE(ColumnFixtures::storedFlag(FlagKind::ArticleList, QStringLiteral("12")), flagAfter);
    }

    // A merge cut off half-way keeps the list and its flag, so the same reply fills it later.
    void failedInsertKeepsTheListAndItsFlag()
    {
        const QString first = QStringLiteral(R"({"resource":[{"resourceid":"12","flag":"f1","resourcetitle":[{"titleid":"1"},{"titleid":"2"}]}]})");
        QCOMPARE(InfoListMerge().insertInfoTable(first), CacheMerge::Outcome::Stored);
        BaseDAO dao;
        // The trigger makes the insert of id 5 fail, the third of four items. In SQLite, ABORT
        // undoes only the failing statement, so anything the merge did in earlier statements is
        // left for the merge to take back.
        QVERIFY(dao.executeUpdate(QStringLiteral("CREATE TRIGGER planted BEFORE INSERT ON TITLE WHEN NEW.infoid = '5' "
                                                 "BEGIN SELECT RAISE(ABORT, 'planted'); END")));
        const QString second = QStringLiteral(R"({"resource":[{"resourceid":"12","flag":"f2","resourcetitle":[)"
                                              R"({"titleid":"3"},{"titleid":"4"},{"titleid":"5"},{"titleid":"6"}]}]})");
        QCOMPARE(InfoListMerge().insertInfoTable(second), CacheMerge::Outcome::WriteFailed);
        QCOMPARE(column(QStringLiteral("SELECT infoid FROM TITLE ORDER BY infoid")), (QStringList{"1", "2"}));
        // The flag must not run ahead of the rows. Had f2 been stored here, the same reply would
        // next count as unchanged, and the outdated ids 1 and 2 would stay in the list.
        QCOMPARE(ColumnFixtures::storedFlag(FlagKind::ArticleList, QStringLiteral("12")), QStringLiteral("f1"));

        QVERIFY(dao.executeUpdate(QStringLiteral("DROP TRIGGER planted")));
        // With f1 still stored, the repeated reply differs from it and replaces the whole list.
        QCOMPARE(InfoListMerge().insertInfoTable(second), CacheMerge::Outcome::Stored);
        QCOMPARE(column(QStringLiteral("SELECT infoid FROM TITLE ORDER BY infoid")), (QStringList{"3", "4", "5", "6"}));
        QCOMPARE(ColumnFixtures::storedFlag(FlagKind::ArticleList, QStringLiteral("12")), QStringLiteral("f2"));
    }

    // The list screen's cycle: refresh, then more from the last row, then refresh from the first.
    void pagesByAnchorAgainstTheSamplePortal_data()
    {
        QTest::addColumn<QString>("orderType");
        QTest::newRow("by order number") << "1";
        QTest::newRow("by time") << "2";
    }

    void pagesByAnchorAgainstTheSamplePortal()
    {
        QFETCH(QString, orderType);
        const bool byNumber = orderType == QLatin1String("1");
        // The anchor is the value the list is sorted by: the order number for type "1", the time
        // otherwise. A missing value becomes an empty string.
        auto anchorOf = [byNumber](const TitleEntity &row) { return (byNumber ? row.strOrderId : row.strInfoTime).value_or(QString()); };
        QVariantMap params{{QStringLiteral("resourceid"), QStringLiteral("102")}, {QStringLiteral("ordertype"), orderType},
                           {QStringLiteral("page"), QStringLiteral("20")}, {QStringLiteral("type"), QStringLiteral("1")}};

        std::optional<QString> reply = ListRequests::infoList(params);
        QVERIFY(reply);
        QVERIFY(InfoListMerge().insertInfoTable(*reply) != CacheMerge::Outcome::WriteFailed);
        // The page is read back from the database, not taken from the reply, so this checks the
        // merge and the read together.
        const QList<TitleEntity> first = InfoTableService::findInfoList(params);
        QCOMPARE(orderIds(first), numbers(1, 20));
        QCOMPARE(first.first().strTopId, QStringLiteral("2"));
        const QString flag = ColumnFixtures::storedFlag(FlagKind::ArticleList, QStringLiteral("102"));
        // Only the length is checked, as the text of the flag is the portal's own. The requests
        // below send it back unchanged.
        QCOMPARE(flag.size(), 32);

        // Asks for the rows after the last one shown: row 20 gives the anchor and the topid, and
        // rows 21 to 40 are expected. The flag has not changed, so the merge adds them to the
        // first twenty.
        QVariantMap more = params;
        more.insert(QStringLiteral("type"), QStringLiteral("2"));
        more.insert(QStringLiteral("max_id"), anchorOf(first.last()));
        more.insert(QStringLiteral("topid"), first.last().strTopId.value_or(QString()));
        more.insert(QStringLiteral("flag"), flag);
        reply = ListRequests::infoList(more);
        QVERIFY(reply);
        QVERIFY(InfoListMerge().insertInfoTable(*reply) != CacheMerge::Outcome::WriteFailed);
        const QList<TitleEntity> second = InfoTableService::findInfoList(more);
        QCOMPARE(orderIds(second), numbers(21, 40));

        // Nothing sorts above the first (pinned) row: the server sends no items and the page stays.
        QVariantMap refresh = params;
        refresh.insert(QStringLiteral("max_id"), anchorOf(first.first()));
        refresh.insert(QStringLiteral("topid"), first.first().strTopId.value_or(QString()));
        refresh.insert(QStringLiteral("flag"), flag);
        reply = ListRequests::infoList(refresh);
        QVERIFY(reply);
        // The raw reply is inspected because an empty group is harmless only while its flag stays
        // the same. With a new flag, an empty group would clear the stored list.
        const QJsonObject group = QJsonDocument::fromJson(reply->toUtf8()).object().value(QStringLiteral("resource")).toArray().at(0).toObject();
        QCOMPARE(group.value(QStringLiteral("resourcetitle")).toArray().size(), 0);
        QCOMPARE(group.value(QStringLiteral("flag")).toString(), flag);
        QVERIFY(InfoListMerge().insertInfoTable(*reply) != CacheMerge::Outcome::WriteFailed);
        // The read takes the same map as the request, so the anchor is removed to read the first
        // page from the top.
        refresh.remove(QStringLiteral("max_id"));
        QCOMPARE(orderIds(InfoTableService::findInfoList(refresh)), numbers(1, 20));
        // Two pages of twenty: the empty refresh has neither dropped nor doubled a row.
        QCOMPARE(column(QStringLiteral("SELECT COUNT(*) FROM TITLE")), QStringList{QStringLiteral("40")});
    }

    void samplePortalAnswersBadInputWithErrorCode_data()
    {
        QTest::addColumn<QString>("resourceId");
        QTest::newRow("unknown resource") << "777";
        QTest::newRow("a path instead of an id") << "../channels";
    }

    void samplePortalAnswersBadInputWithErrorCode()
    {
        QFETCH(QString, resourceId);
        const std::optional<QString> reply = ListRequests::infoList({{QStringLiteral("resourceid"), resourceId}});
        // The portal reports bad input in the body of an ordinary reply, so the request itself
        // still succeeds. It is ListItemReply::resourceGroups that turns such a body into no
        // value.
        QVERIFY(reply);
        QVERIFY(QJsonDocument::fromJson(reply->toUtf8()).object().contains(QStringLiteral("errorCode")));
        QVERIFY(!ListItemReply::resourceGroups(*reply));
    }

    // A list without an id (the catalogue's samples) is answered with the sample rows under the
    // empty id, and reads back exactly the rows its reply filed; lists with ids stay apart.
    void aListWithoutAnIdReadsBackItsOwnRows()
    {
        // List 12 is stored first so that there is another list, with a stamp of its own, that
        // filing rows under the empty id could disturb.
        QVERIFY(InfoListMerge().insertInfoTable(*ListRequests::infoList({{QStringLiteral("resourceid"), QStringLiteral("12")}}))
                == CacheMerge::Outcome::Stored);
        const QString stampOf12 = FlagDao::storedStamp(FlagKind::ArticleList, QStringLiteral("12"));
        const std::optional<QString> reply = ListRequests::infoList({{QStringLiteral("ordertype"), QStringLiteral("1")}});
        QVERIFY(reply);
        const QVariantList groups = ListItemReply::resourceGroups(*reply).value_or(QVariantList());
        QCOMPARE(groups.size(), 1);
        const QVariantMap group = groups.first().toMap();
        QCOMPARE(group.value(QStringLiteral("resourceid")).toString(), QString());
        const QVariantList items = ListItemReply::items(group).value_or(QVariantList());
        QVERIFY(items.size() >= 6);
        // Exactly two commas means three comma-separated parts in every sample's imageurl.
        for (const QVariant &item : items)
            QCOMPARE(item.toMap().value(QStringLiteral("imageurl")).toString().count(QLatin1Char(',')), 2);
        QCOMPARE(InfoListMerge().insertInfoTable(*reply), CacheMerge::Outcome::Stored);

        const QList<TitleEntity> shown = InfoTableService::findInfoList({{QStringLiteral("ordertype"), QStringLiteral("1")}});
        // The sizes must match before the loop, which indexes both lists with the same n. A read
        // without a pagesize returns at most 20 rows, so this also relies on the samples fitting
        // in one page.
        QCOMPARE(shown.size(), items.size());
        for (qsizetype n = 0; n < shown.size(); ++n)
            QCOMPARE(shown.at(n).strInfoId, items.at(n).toMap().value(QStringLiteral("titleid")).toString());
        QCOMPARE(FlagDao::storedStamp(FlagKind::ArticleList, QStringLiteral("12")), stampOf12);
        const QList<TitleEntity> other = InfoTableService::findInfoList({{QStringLiteral("resourceid"), QStringLiteral("12")}});
        // none_of is true for an empty list, so the rows have to be there before their resource id
        // proves anything.
        QVERIFY(!other.isEmpty());
        QVERIFY(std::none_of(other.cbegin(), other.cend(), [](const TitleEntity &row) { return row.strInfoResourceId != QStringLiteral("12"); }));
    }

    void pageSizeOfTheRead_data()
    {
        QTest::addColumn<QVariant>("pageSize");
        QTest::addColumn<int>("rows");
        QTest::newRow("absent") << QVariant() << 20;
        QTest::newRow("blank") << QVariant(QStringLiteral(" ")) << 20;
        QTest::newRow("five") << QVariant(QStringLiteral("5")) << 5;
    }

    void pageSizeOfTheRead()
    {
        QFETCH(QVariant, pageSize);
        QFETCH(int, rows);
        TitleDao dao;
        // Thirty records are more than the default page of 20, so the limit shows in the count.
        for (int n = 1; n <= 30; ++n) {
            TitleEntity record;
            record.strInfoId = QString::number(n);
            record.strInfoResourceId = QStringLiteral("12");
            QVERIFY(dao.doInsert(record));
        }
        QVariantMap params{{QStringLiteral("resourceid"), QStringLiteral("12")}};
        // An invalid QVariant stands for a key that is left out entirely, which is a different
        // case from a key with a blank value.
        if (pageSize.isValid())
            params.insert(QStringLiteral("pagesize"), pageSize);
        QCOMPARE(InfoTableService::findInfoList(params).size(), rows);
    }

};

PORTAL_TEST(InfoTableServiceTest)
#include "InfoTableServiceTest.moc"
