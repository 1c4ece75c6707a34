/*
 * Exercises the pushed-message service against the harness's portal: the fields a request posts,
 * the merge of a list reply into the MESSAGE table, and the paging of that table. The request
 * helpers send, wait until a success or failure block has run, and return a shared Outcome, while
 * the SQL helpers flatten the table into string lists that one comparison can check. Merge tests
 * skip the network and give reply text straight to insertInfoTable after seeding messages and a
 * flag. The tests count on an empty table at their start, and the stored flag is looked up under
 * one fixed pair of keys throughout.
 */
#include "DatabaseTest.h"
#include "TestRegistry.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "personal/MessageListService.h"
#include "personal/MessgaDao.h"
#include "platform/core/Values.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DeviceWindow.h"
#include "util/FlagDao.h"

#include <QTest>

#include <memory>
#include <optional>

using platform::Reachability;

namespace {

const QString listPath = QStringLiteral("/app/interfaces/pushinfolist.do");
const QString detailPath = QStringLiteral("/app/interfaces/infodetail.do");
// The quote would end an SQL string literal if the id were pasted into a statement; bound as a
// value it must come back unchanged.
const QString quotedId = QStringLiteral("7'); DROP TABLE MESSAGE; --");

// How one request ended; shared with callbacks that may outlive a wait that gave up.
struct Outcome
{
    // Counters instead of booleans, so a block that runs twice shows as 2 and fails the comparison
    // with 1.
    int successes = 0;
    int failures = 0;
    MessageListReply reply;
    TitleEntity entity;
    bool ended() const { return successes + failures > 0; }
};

// The blocks hold the shared pointer by value, so a reply arriving after the 10000 ms wait has
// given up still writes to a live Outcome. The wait's own result is dropped because both counters
// at 0 already tell the caller that nothing came back.
std::shared_ptr<Outcome> requestList(const QVariantMap &params)
{
    auto outcome = std::make_shared<Outcome>();
    QObject owner;
    // The service is a temporary, destroyed at the end of this statement while the request may
    // still be running; owner stays alive until the wait is over.
    MessageListService(&owner).requsetInfoList(
        params, [outcome](const MessageListReply &reply) { ++outcome->successes, outcome->reply = reply; },
        [outcome](const Failure &) { ++outcome->failures; });
    // A request that never ends shows as neither block having run.
    (void)Touch::waitFor([outcome] { return outcome->ended(); }, 10000);
    return outcome;
}

// Same waiting scheme as requestList, for a single message. The entity stays default-constructed
// unless the success block runs, which the failure rows rely on.
std::shared_ptr<Outcome> requestDetail(const QString &id)
{
    auto outcome = std::make_shared<Outcome>();
    QObject owner;
    MessageListService(&owner).requsetInfoListDetailed(
        {{QStringLiteral("titleid"), id}}, [outcome](const TitleEntity &entity) { ++outcome->successes, outcome->entity = entity; },
        [outcome](const Failure &) { ++outcome->failures; });
    // A request that never ends shows as neither block having run.
    (void)Touch::waitFor([outcome] { return outcome->ended(); }, 10000);
    return outcome;
}

QString storedFlag()
{
    // The entity serves as a lookup key here: its flag is left unset and the other two values
    // select the row. They must match those used when mergeFollowsTheFlagRule seeds a flag.
    const QVariant flag = FlagDao().getFlag(FlagEntity{std::nullopt, QStringLiteral("7"), QStringLiteral("111111111")});
    return platform::Values::text(flag).value_or(QStringLiteral("<null>"));
}

// One text column of a query, in row order ("<null>" for NULL).
QStringList column(const QString &sql)
{
    QStringList values;
    for (const BaseDAO::Row &row : BaseDAO().executeQuery(sql, QVariantList()))
        values.append(platform::Values::isNilOrNull(row.value(0)) ? QStringLiteral("<null>") : row.value(0).toString());
    return values;
}

// Messages as "id" with "*" when read, in table order of ids.
QStringList storedMessages()
{
    // A NULL read mark falls into ELSE and gives no star. A NULL infoid makes the whole
    // concatenation NULL, which column() then reports as "<null>".
    return column(QStringLiteral("SELECT infoid || CASE WHEN infoisread='YES' THEN '*' ELSE '' END FROM MESSAGE ORDER BY infoid"));
}

// Keeps the order of the records, since the paging tests compare order as well as content. An
// unset id becomes "<nil>", so it cannot pass for an empty one.
QStringList ids(const QList<TitleEntity> &records)
{
    QStringList list;
    for (const TitleEntity &record : records)
        list.append(record.strInfoId.value_or(QStringLiteral("<nil>")));
    return list;
}

// Fills just four fields; the read mark and the rest stay unset. The id is repeated in the title
// so that a row can be traced back to its message.
TitleEntity message(const QString &id, const QString &time, const QString &topId)
{
    TitleEntity record;
    record.strInfoId = id;
    record.strInfoTime = time;
    record.strTopId = topId;
    record.strInfoTitle = QStringLiteral("消息") + id;
    return record;
}

} // namespace

// The pushed-message service against the sample portal, and the MESSAGE table behind it.
class MessageListServiceTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    // This slot takes the place of the base class's cleanup, so that one has to be called by hand.
    // The override sits in a shared object and would otherwise keep later tests offline after
    // offlineAlertsAndFails, even when that test stops at a failed check.
    void cleanup()
    {
        Reachability::shared().clearOverride();
        DatabaseTest::cleanup();
    }

    void theListRequestPostsItsFields_data()
    {
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QStringList>("sent"); // sendtime, type, flag
        // Missing parameters are still posted, as empty fields.
        QTest::newRow("first load") << QVariantMap() << QStringList{"", "", ""};
        // "pagesize" is among the parameters but not among the expected fields: it matters to
        // findInfoList, not to the portal.
        QTest::newRow("further page, page size kept back")
            << QVariantMap{{"sendtime", "1797030000000"}, {"type", "2"}, {"flag", "abc"}, {"pagesize", "20"}}
            << QStringList{"1797030000000", "2", "abc"};
    }

    void theListRequestPostsItsFields()
    {
        QFETCH(QVariantMap, params);
        QFETCH(QStringList, sent);
        QCOMPARE(requestList(params)->successes, 1);
        // value(0) gives a default request when nothing was posted, so the next comparison fails
        // instead of reading past the end of the list.
        const PostedRequest posted = m_harness->portal().posted(listPath).value(0);
        // The whole list of names is compared, order included, so one extra field such as
        // "pagesize" is enough to fail.
        QCOMPARE(posted.fieldNames(), (QStringList{"uuid", "siteid", "clienttype", "version", "sendtime", "type", "flag"}));
        QCOMPARE(posted.field("siteid") + posted.field("clienttype") + posted.field("version"), QStringLiteral("121.0"));
        QCOMPARE((QStringList{posted.field("sendtime"), posted.field("type"), posted.field("flag")}), sent);
    }

    // The reply is merged before it is handed over; a failed transfer leaves MESSAGE alone.
    void theListReplyIsMergedThenHandedOver_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<int>("stored");
        QTest::newRow("completed") << "" << true << 8;
        // An errorCode reply counts as a completed transfer: the success block runs, yet no
        // message is stored.
        QTest::newRow("errorCode: handed over, not merged") << "errorCode" << true << 0;
        QTest::newRow("dropped connection") << "drop" << false << 0;
    }

    void theListReplyIsMergedThenHandedOver()
    {
        QFETCH(QString, behaviour);
        QFETCH(bool, succeeds);
        QFETCH(int, stored);
        m_harness->portal().setBehaviour(listPath, RouteBehaviour::fromName(behaviour));
        auto outcome = std::make_shared<Outcome>();
        // No table size can be -1, so this value shows that the success block did not run.
        int storedAtHandOver = -1;
        QObject owner;
        // The table is read inside the success block, at the moment of hand-over. For the
        // completed row it must already hold 8 messages; a merge done after the callback would
        // give 0 here even though the later count is right.
        MessageListService(&owner).requsetInfoList(
            {},
            [outcome, &storedAtHandOver](const MessageListReply &) {
                ++outcome->successes;
                storedAtHandOver = int(MessageListService::findInfoList({}).size());
            },
            [outcome](const Failure &) { ++outcome->failures; });
        QTRY_VERIFY(outcome->ended());
        // Leaves time for a second, unwanted callback, which the exact counts below would then
        // reveal.
        QTest::qWait(50);
        QCOMPARE(outcome->successes, succeeds ? 1 : 0);
        QCOMPARE(outcome->failures, succeeds ? 0 : 1);
        if (succeeds)
            QCOMPARE(storedAtHandOver, stored);
        QCOMPARE(storedMessages().size(), stored);
    }

    // Offline, the request tells the user and releases its caller through the failure block.
    void offlineAlertsAndFails()
    {
        // The alert is looked up among this window's views, so the window is shown before the
        // request is made.
        platform::DeviceWindow window;
        window.show();
        Reachability::shared().setOverride(Reachability::NotReachable);
        auto outcome = requestList({});
        QCOMPARE(outcome->failures, 1);
        QCOMPARE(outcome->successes, 0);
        // The failure must come from the reachability check itself, with no request reaching the
        // portal.
        QVERIFY(m_harness->portal().posted(listPath).isEmpty());
        platform::AlertView *alert = ViewQuery::first<platform::AlertView>(&window, false);
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("提示"));
        QCOMPARE(alert->message(), QStringLiteral("网络连接已断开！"));
        QCOMPARE(alert->numberOfButtons(), 1);
        QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("确定"));
    }

    // Every row starts from message 1 unread and message 2 read, that is "1", "2*". With f1 stored
    // and f2 in the reply, both are deleted and 2 and 3 inserted, so 2 loses its star. With f2
    // already stored, 1 and 2 stay as they are and just 3 is added.
    void mergeFollowsTheFlagRule_data()
    {
        QTest::addColumn<QString>("stored"); // "<none>": never stamped
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("rows"); // ids, "*" when read
        QTest::addColumn<QString>("flagAfter");

        const QByteArray f2 = R"({"resource":[{"flag":"f2","resourcetitle":[{"titleid":"2"},{"titleid":"3"}]}]})";
        QTest::newRow("never stamped: the reply replaces every message") << "<none>" << f2 << QStringList{"2", "3"} << "f2";
        QTest::newRow("same flag: new ids only, marks kept") << "f2" << f2 << QStringList{"1", "2*", "3"} << "f2";
        QTest::newRow("new flag: the reply replaces every message") << "f1" << f2 << QStringList{"2", "3"} << "f2";
        // A blank stored flag is treated like an equal one: id 3 is added, nothing is deleted, and
        // the blank is not overwritten with f2.
        QTest::newRow("blank stored flag never clears") << " " << f2 << QStringList{"1", "2*", "3"} << " ";
        // The first group swaps f1 for f2 and stores 3; the second then meets an equal flag and
        // adds 4. Comparing it with the old f1 would clear the table again and lose 3.
        QTest::newRow("a second group with the same new flag deletes nothing more")
            << "f1" << QByteArray(R"({"resource":[{"flag":"f2","resourcetitle":[{"titleid":"3"}]},{"flag":"f2","resourcetitle":[{"titleid":"4"}]}]})")
            << QStringList{"3", "4"} << "f2";
        QTest::newRow("an id repeated in the reply is stored once")
            << "f1" << QByteArray(R"({"resource":[{"flag":"f2","resourcetitle":[{"titleid":"5"},{"titleid":"5"}]}]})")
            << QStringList{"5"} << "f2";
        // From here to the row without "resourcetitle", the reply offers nothing usable, so
        // messages, read marks and the stored flag must all survive. Clearing before the reply is
        // checked would empty the user's list.
        QTest::newRow("errorCode") << "f1" << QByteArray(R"({"errorCode":"1","resource":[{"flag":"f2","resourcetitle":[{"titleid":"3"}]}]})")
                                   << QStringList{"1", "2*"} << "f1";
        QTest::newRow("broken JSON") << "f1" << QByteArray("{\"resource\":[{\"flag\":\"f2\",") << QStringList{"1", "2*"} << "f1";
        QTest::newRow("no resource") << "f1" << QByteArray(R"({"flag":"f2"})") << QStringList{"1", "2*"} << "f1";
        QTest::newRow("group without resourcetitle") << "f1" << QByteArray(R"({"resource":[{"flag":"f2"}]})") << QStringList{"1", "2*"} << "f1";
        // Both the flag and the second id contain a quote, so this covers the flag's statements as
        // well as the message's.
        QTest::newRow("quoted id stays data")
            << "<none>" << QByteArray("{\"resource\":[{\"flag\":\"f'2\",\"resourcetitle\":[{\"titleid\":\"2\"},{\"titleid\":\"7'); DROP TABLE MESSAGE; --\"}]}]}")
            << QStringList{"2", quotedId} << "f'2";
        // The same reply is used under two stored flags. On replacement the item without "titleid"
        // becomes a row with a NULL id, sorted first; under an equal flag, where ids decide what
        // is new, it is left out.
        const QByteArray withoutId = R"({"resource":[{"flag":"f2","resourcetitle":[{"titletext":"无编号"},{"titleid":"3"}]}]})";
        QTest::newRow("an item without an id is stored when the messages are replaced")
            << "f1" << withoutId << QStringList{"<null>", "3"} << "f2";
        QTest::newRow("an item without an id is never added under the same flag")
            << "f2" << withoutId << QStringList{"1", "2*", "3"} << "f2";
    }

    void mergeFollowsTheFlagRule()
    {
        QFETCH(QString, stored);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, rows);
        QFETCH(QString, flagAfter);

        MessgaDao messages;
        QVERIFY(messages.doInsert(message("1", "100", "0")));
        // The read mark takes an insert followed by an update, because doInsert does not store it.
        TitleEntity read = message("2", "200", "0");
        QVERIFY(messages.doInsert(read));
        read.strInfoIsRead = QStringLiteral("YES");
        QVERIFY(messages.doUpdate(read));
        if (stored != QLatin1String("<none>"))
            QVERIFY(FlagDao().doInsert(FlagEntity{stored, QStringLiteral("7"), QStringLiteral("111111111")}));

        // Unusable replies must pass this check too: they change nothing, but that is not a failed
        // write.
        QVERIFY(MessageListService::insertInfoTable(QString::fromUtf8(reply)) != CacheMerge::Outcome::WriteFailed);
        QCOMPARE(storedMessages(), rows);
        QCOMPARE(storedFlag(), flagAfter);
    }

    // A listed message takes its time from "sendtime", its column from its own keys, and a
    // null pin as 0.
    void listedItemsBecomeRecords()
    {
        // The first item is built to show which key wins: "sendtime" and "time" differ, and its
        // own "resourceid" 104 differs from the group's 99. The second item has just an id and a
        // title, to show what missing keys become.
        const QByteArray reply = R"({"resource":[{"flag":"f","resourceid":"99","resname":"组","resourcetitle":[)"
                                 R"({"titleid":"1","titletext":"部长会见代表团","sendtime":1797040800000,"time":"5","resourceid":"104","resname":"政策法规","topid":null,"orderid":3,"infotype":"8","ztid":"104","zname":"政策法规"},)"
                                 R"({"titleid":"2","titletext":"无置顶"}]}]})";
        QVERIFY(MessageListService::insertInfoTable(QString::fromUtf8(reply)) != CacheMerge::Outcome::WriteFailed);
        const QList<TitleEntity> records = MessageListService::findInfoList({});
        QCOMPARE(ids(records), (QStringList{"1", "2"}));
        const TitleEntity first = records.first();
        // The reply holds this as a JSON number, and it must come back as plain digits without
        // rounding or an exponent.
        QCOMPARE(first.strInfoTime, QStringLiteral("1797040800000"));
        QCOMPARE(first.strInfoResourceId, QStringLiteral("104"));
        QCOMPARE(first.strInfoFrom, QStringLiteral("政策法规"));
        // A "topid" that is present but null becomes "0", while the second item, which has no
        // "topid", keeps an unset value.
        QCOMPARE(first.strTopId, QStringLiteral("0"));
        QCOMPARE(first.strOrderId, QStringLiteral("3"));
        QCOMPARE(first.infoType, QStringLiteral("8"));
        QCOMPARE(first.ztid, QStringLiteral("104"));
        QCOMPARE(first.ztname, QStringLiteral("政策法规"));
        QCOMPARE(first.strInfoIsRead, std::nullopt);
        QCOMPARE(records.last().strTopId, std::nullopt);
        // The group's 99 is not passed down to an item that lacks its own "resourceid".
        QCOMPARE(records.last().strInfoResourceId, std::nullopt);
    }

    void pagesComePinnedFirstThenNewest_data()
    {
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QStringList>("page");
        // Pinned "p" leads although its time, 50, is the lowest; the others follow from 500 down
        // to 100.
        const QStringList all{"p", "e", "d", "c", "b", "a"};
        QTest::newRow("no anchor, whatever the type") << QVariantMap{{"type", "2"}} << all;
        QTest::newRow("blank anchor") << QVariantMap{{"sendtime", " "}, {"type", "1"}} << all;
        // Type 1 keeps times up to and including 300, so c stays; type 2 in the next row wants
        // times below 300, so c goes. "p" at 50 meets both conditions, and being pinned merely
        // moves it to the front.
        QTest::newRow("refresh keeps the anchor row") << QVariantMap{{"sendtime", "300"}, {"type", "1"}} << QStringList{"p", "c", "b", "a"};
        QTest::newRow("more starts below it") << QVariantMap{{"sendtime", "300"}, {"type", "2"}} << QStringList{"p", "b", "a"};
        QTest::newRow("another type, no condition") << QVariantMap{{"sendtime", "300"}, {"type", "3"}} << all;
        QTest::newRow("page size") << QVariantMap{{"pagesize", "3"}} << QStringList{"p", "e", "d"};
        // Six rows fit into a page of 20, so the default shows itself by nothing being cut off.
        QTest::newRow("blank page size reads 20") << QVariantMap{{"pagesize", ""}} << all;
    }

    void pagesComePinnedFirstThenNewest()
    {
        QFETCH(QVariantMap, params);
        QFETCH(QStringList, page);
        MessgaDao messages;
        // "p" is pinned, and the oldest.
        const std::tuple<const char *, const char *, const char *> rows[] = {
            {"a", "100", "0"}, {"b", "200", "0"}, {"c", "300", "0"}, {"d", "400", "0"}, {"e", "500", "0"}, {"p", "50", "3"}};
        // Rows go in from oldest to newest, so a query without a sort order would not return the
        // expected page by chance.
        for (const auto &[id, time, top] : rows)
            QVERIFY(messages.doInsert(message(id, time, top)));
        const QList<TitleEntity> records = MessageListService::findInfoList(params);
        QCOMPARE(ids(records), page);
        // first() needs a list that is not empty. The pin value itself is checked too, since the
        // order alone does not show that it was read back.
        if (!records.isEmpty() && records.first().strInfoId == QStringLiteral("p"))
            QCOMPARE(records.first().strTopId, QStringLiteral("3"));
    }

    // The read mark is written by the update only; the sub-title never is, nor blank fields.
    void theReadMarkIsAnUpdate()
    {
        MessgaDao messages;
        TitleEntity stored = message(quotedId, "100", "2");
        stored.strSubtitle = QStringLiteral("原副题");
        stored.strSource = QStringLiteral("晨风通讯社");
        // Set on purpose before the insert: the star is still missing from storedMessages below,
        // so doInsert ignores the mark.
        stored.strInfoIsRead = QStringLiteral("YES");
        QVERIFY(messages.doInsert(stored));
        QVERIFY(messages.doInsert(message("other", "200", "0")));
        QCOMPARE(storedMessages(), (QStringList{quotedId, "other"}));
        // checksame answers true when the id is not stored yet, the reverse of what its name
        // suggests. A caller uses it as leave to insert.
        QVERIFY(!messages.checksame(quotedId));
        QVERIFY(messages.checksame(QStringLiteral("7")));

        // Carries the id, the read mark, a new sub-title and a blank source. After the update the
        // star appears, while sub-title and source keep their old values, and so do the title and
        // pin that were left unset.
        TitleEntity opened;
        opened.strInfoId = quotedId;
        opened.strInfoIsRead = QStringLiteral("YES");
        opened.strSubtitle = QStringLiteral("新副题");
        opened.strSource = QStringLiteral(" ");
        QVERIFY(messages.doUpdate(opened));
        QCOMPARE(storedMessages(), (QStringList{quotedId + QLatin1Char('*'), "other"}));
        // The message has the older time, 100 against 200, but its pin "2" puts it first.
        const TitleEntity read = messages.findTitles({}, 1, 20).first();
        QCOMPARE(read.strSubtitle, QStringLiteral("原副题"));
        QCOMPARE(read.strSource, QStringLiteral("晨风通讯社"));
        QCOMPARE(read.strInfoTitle, QStringLiteral("消息") + quotedId);
        QCOMPARE(read.strTopId, QStringLiteral("2"));

        QVERIFY(messages.cleanMessga());
        QVERIFY(storedMessages().isEmpty());
        // Clearing a table that is already empty also counts as success.
        QVERIFY(messages.cleanMessga());
    }

    // Refresh, then a further page, against the sample portal's messages.
    void pagesOfTheSamplePortal()
    {
        auto first = requestList({});
        QCOMPARE(first->successes, 1);
        const QList<TitleEntity> page = MessageListService::findInfoList({{"pagesize", "20"}});
        QCOMPARE(page.size(), 8);
        QCOMPARE(page.first().strInfoId, QStringLiteral("9001"));
        QCOMPARE(page.first().strInfoTitle, QStringLiteral("山河资源部发布2026年全民爱地日宣传主题"));
        const QString flag = storedFlag();
        QCOMPARE(flag.size(), 32);

        // Asks for messages below the oldest one on the page and sends the stored flag back. The
        // portal lists nothing further, so the merge must leave the 8 rows and the flag as they
        // were.
        auto more = requestList({{"sendtime", page.last().strInfoTime.value_or(QString())}, {"type", "2"}, {"flag", flag}});
        QCOMPARE(more->successes, 1);
        QVERIFY(more->reply.listed.isEmpty());
        QCOMPARE(storedMessages().size(), 8);
        QCOMPARE(storedFlag(), flag);
    }

    void theDetailBecomesARecord_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("title"); // "<nil>": an empty record
        QTest::newRow("pushed column list") << "9002" << "" << true << QStringLiteral("专题：政策法规解读");
        // An unknown id and unreadable JSON both end in the success block with an empty record; of
        // these rows, the dropped connection alone reaches the failure block.
        QTest::newRow("unknown id: errorCode") << "1" << "" << true << "<nil>";
        QTest::newRow("broken JSON") << "9002" << "brokenJson" << true << "<nil>";
        QTest::newRow("dropped connection") << "9002" << "drop" << false << "<nil>";
    }

    void theDetailBecomesARecord()
    {
        QFETCH(QString, id);
        QFETCH(QString, behaviour);
        QFETCH(bool, succeeds);
        QFETCH(QString, title);
        m_harness->portal().setBehaviour(detailPath, RouteBehaviour::fromName(behaviour));
        auto outcome = requestDetail(id);
        // requestDetail returns at the first callback, so this pause gives a second one the chance
        // to spoil the counts.
        QTest::qWait(50);
        QCOMPARE(outcome->successes, succeeds ? 1 : 0);
        QCOMPARE(outcome->failures, succeeds ? 0 : 1);
        const PostedRequest posted = m_harness->portal().posted(detailPath).value(0);
        QCOMPARE(posted.fieldNames(), (QStringList{"uuid", "siteid", "clienttype", "version", "titleid"}));
        QCOMPARE(posted.field("titleid"), id);
        // Fetching a detail writes nothing to MESSAGE; the record goes to the caller alone.
        QVERIFY(storedMessages().isEmpty());
        if (title == QLatin1String("<nil>")) {
            QCOMPARE(outcome->entity, TitleEntity());
            return;
        }
        const TitleEntity &entity = outcome->entity;
        QCOMPARE(entity.strInfoTitle, title);
        QCOMPARE(entity.strInfoId, QStringLiteral("9002"));
        QCOMPARE(entity.strInfoTime, QStringLiteral("1797037200000"));
        QCOMPARE(entity.strInfoResourceId, QStringLiteral("104"));
        QCOMPARE(entity.infoType, QStringLiteral("8"));
        QCOMPARE(entity.ztid, QStringLiteral("104"));
        QCOMPARE(entity.ztname, QStringLiteral("政策法规"));
    }

    // The detail takes its time from "time" only.
    void theDetailTimeComesFromTime()
    {
        // A list item would take its time from this "sendtime"; here the same key must leave the
        // time unset.
        const TitleEntity entity = MessageListService::changeToEntity(ReplyObject(QVariantMap{{"titleid", "1"}, {"sendtime", "1797037200000"}}));
        QCOMPARE(entity.strInfoId, QStringLiteral("1"));
        QCOMPARE(entity.strInfoTime, std::nullopt);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// below, after the class is complete.
PORTAL_TEST(MessageListServiceTest)
#include "MessageListServiceTest.moc"
