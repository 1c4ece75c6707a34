/*
 * Checks the data side of the tiled page and of the topic list: what a portal reply leaves in the
 * MULTCOLUMN and topic tables, and what the DAOs read back. The helpers requestTiles() and
 * requestTopics() turn the services' callbacks into plain return values by waiting for them, so a
 * test can send a request and look at the tables on the next line. Rows and flags that stand for
 * an earlier visit are inserted through the DAOs before the request. Several expectations turn on
 * the difference between a reply without usable data, which still counts as an answer, and a
 * dropped connection, which counts as a failure.
 */
#include "ColumnFixtures.h"
#include "ListRequests.h"
#include "TestHarness.h"
#include "DatabaseTest.h"
#include "TestRegistry.h"

#include "columns/TiledDao.h"
#include "columns/TiledSevice.h"
#include "columns/TopicDao.h"
#include "columns/TopicService.h"
#include "platform/core/Values.h"
#include "util/FlagDao.h"
#include "util/JdbcDataSource.h"

#include <QTest>

using ListRequests::column;

namespace {


// Builds a column filed under the given channel. An absent id stays absent in resourceId, while
// the name simply ends after its prefix, so a tile without an id can be made as well.
TiledEntity tile(const QString &channel, const std::optional<QString> &id)
{
    TiledEntity entity;
    entity.resourceId = id;
    entity.resourceName = QStringLiteral("栏目%1").arg(id.value_or(QString()));
    entity.parentsID = channel;
    return entity;
}

TopicEntity topic(const std::optional<QString> &id)
{
    TopicEntity entity;
    entity.strTopicid = id;
    entity.strTopicName = QStringLiteral("专题%1").arg(id.value_or(QString()));
    return entity;
}

// Sends one tile request and waits up to 20 seconds for it to end. False means either that the
// failure callback ran or that nothing came back in time.
bool requestTiles(const QString &channel)
{
    // Empty while the request is pending, then true or false. Both callbacks hold a share of it,
    // so one that runs after the wait has given up still writes to live memory.
    auto ended = std::make_shared<std::optional<bool>>();
    QObject owner;
    // The service is a temporary that is gone at the end of this statement, whereas owner lives
    // until the function returns and so spans the wait.
    TiledSevice(&owner).requestTiledColumn({{QStringLiteral("channelid"), channel}}, [ended] { *ended = true; },
                                           [ended](const Failure &) { *ended = false; });
    // The && keeps the inner value from being read when the wait timed out and the optional is
    // still empty.
    return Touch::waitFor([ended] { return ended->has_value(); }, 20000) && **ended;
}

// The topics of one request, or nothing when it failed.
std::optional<QList<TopicEntity>> requestTopics(const QVariantMap &params)
{
    // The outer optional says whether the request has ended, the inner one whether it brought
    // topics. A failure therefore uses emplace(), which fills the outer one with an empty inner
    // one. Assigning std::nullopt instead would leave the outer one empty, and the wait would run
    // to its 10 second limit.
    auto ended = std::make_shared<std::optional<std::optional<QList<TopicEntity>>>>();
    QObject owner;
    TopicService(&owner).requestTopicListWithPara(
        params, [ended](const QList<TopicEntity> &topics) { *ended = std::optional(topics); },
        [ended](const Failure &) { ended->emplace(); });
    if (!Touch::waitFor([ended] { return ended->has_value(); }, 10000))
        return std::nullopt;
    // The first star goes through the shared pointer and the second through the outer optional,
    // which leaves the inner optional as the result.
    return **ended;
}


// Parameters for one page of topics. Without an anchor the Stample key is left out altogether,
// which asks for the first page. With one, the page after that order value is asked for.
QVariantMap topicParams(const QString &anchor = {})
{
    QVariantMap params{{QStringLiteral("url"), ColumnFixtures::topicPath}, {QStringLiteral("resId"), QStringLiteral("1")},
                       {QStringLiteral("flag"), QStringLiteral("0")}, {QStringLiteral("linages"), QStringLiteral("10")}};
    if (!anchor.isEmpty())
        params.insert(QStringLiteral("Stample"), anchor);
    return params;
}

} // namespace

// The tiled page's columns in MULTCOLUMN, and the topic list with its table topic.
class TiledTopicDataTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    // Each row gives the flag stored before the request, the portal's reply, and the rows and the
    // flag expected afterwards. Channel 2 is never asked for, so 2:201 has to survive in each
    // case.
    void tiledMergeFollowsTheStoredFlag_data()
    {
        QTest::addColumn<QString>("stored"); // "<none>": never stamped
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("rows"); // channelid:resourceid
        QTest::addColumn<QString>("flagAfter");

        // Before: channel 1 holds 101, channel 2 holds 201.
        const QByteArray t2 = R"({"flag":"t2","resource":[{"resourceid":"101","resourcename":"要闻","commontype":"2"},)"
                              R"({"resourceid":"yw","resourcename":"地方动态"}]})";
        // Channel 1 holds 101 and the reply brings 101 and yw, so the result is 1:101 once and
        // 1:yw. Appending without clearing the channel would leave 101 twice.
        QTest::newRow("never stamped: the reply replaces the channel, each column once")
            << "<none>" << t2 << QStringList{"1:101", "1:yw", "2:201"} << "t2";
        QTest::newRow("same flag writes nothing") << "t2" << t2 << QStringList{"1:101", "2:201"} << "t2";
        QTest::newRow("new flag replaces the channel") << "t1" << t2 << QStringList{"1:101", "1:yw", "2:201"} << "t2";
        QTest::newRow("blank stored flag writes nothing") << "" << t2 << QStringList{"1:101", "2:201"} << "";
        QTest::newRow("new flag, empty resource empties the channel") << "t1" << QByteArray(R"({"flag":"t2","resource":[]})")
                                                                      << QStringList{"2:201"} << "t2";
        // The reply carries the new flag t2, but its errorCode wins: neither the rows nor the
        // stored t1 may change.
        QTest::newRow("errorCode") << "t1" << QByteArray(R"({"errorCode":"1","flag":"t2","resource":[]})") << QStringList{"1:101", "2:201"} << "t1";
        QTest::newRow("broken JSON") << "t1" << QByteArray("{\"flag\":\"t2\",\"resource\":[") << QStringList{"1:101", "2:201"} << "t1";
    }

    void tiledMergeFollowsTheStoredFlag()
    {
        QFETCH(QString, stored);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, rows);
        QFETCH(QString, flagAfter);

        TiledDao dao;
        QVERIFY(dao.doInsert(tile(QStringLiteral("1"), QStringLiteral("101"))));
        QVERIFY(dao.doInsert(tile(QStringLiteral("2"), QStringLiteral("201"))));
        if (stored != QLatin1String("<none>"))
            QVERIFY(FlagDao().doInsert(FlagEntity{stored, QStringLiteral("2"), QStringLiteral("1")}));
        m_harness->portal().addRoute(ColumnFixtures::chancatesPath, [reply](const PostedRequest &) {
            return RouteReply{200, reply, "application/json;charset=UTF-8"};
        });

        // True is expected for the errorCode and broken JSON rows too: a reply with status 200
        // ends in the success callback whatever its body holds.
        QVERIFY(requestTiles(QStringLiteral("1")));

        // ORDER BY 1 sorts by the joined text itself, so the expected lists are written in that
        // order: 1:101, 1:yw, 2:201.
        QCOMPARE(column(QStringLiteral("SELECT channelid || ':' || resourceid FROM MULTCOLUMN ORDER BY 1")), rows);
        // The flag is looked up by the same two values it was inserted with, the flag itself being
        // left out of the question.
        QCOMPARE(platform::Values::text(FlagDao().getFlag(FlagEntity{std::nullopt, QStringLiteral("2"), QStringLiteral("1")})), flagAfter);
        // The tiled page leaves the channel screen's own columns empty.
        QCOMPARE(column(QStringLiteral("SELECT COUNT(*) FROM MULTCOLUMN WHERE commontype IS NOT NULL")), QStringList{QStringLiteral("0")});
    }

    void tilesOfTheSamplePortal()
    {
        QVERIFY(requestTiles(QStringLiteral("2")));
        const QList<TiledEntity> tiles = TiledSevice::findInfoList({{QStringLiteral("channelid"), QStringLiteral("2")}});
        QCOMPARE(tiles.size(), 4);
        QCOMPARE(tiles.first().resourceName, QStringLiteral("人事信息"));
        QCOMPARE(tiles.first().parentsID, QStringLiteral("2"));
        QVERIFY(tiles.first().cateimgUrl->startsWith(m_harness->portalUrl()));
        // The first request has filled the channel. The second one fails, and the four rows must
        // still be there.
        m_harness->portal().setBehaviour(ColumnFixtures::chancatesPath, RouteBehaviour::fromName(QStringLiteral("drop")));
        QVERIFY(!requestTiles(QStringLiteral("2")));
        QCOMPARE(TiledDao().findResourceByFirstParesId(QStringLiteral("2")).size(), 4);
    }

    // The last column is what checkSame() returns, and it is true when the id is not in the table,
    // the opposite of what the method's name suggests.
    void presenceIsTestedByTheIdsText_data()
    {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<std::optional<QString>>("asked");
        QTest::addColumn<bool>("absent");
        QTest::newRow("same number") << std::optional<QString>("101") << std::optional<QString>("101") << false;
        QTest::newRow("other number") << std::optional<QString>("101") << std::optional<QString>("102") << true;
        QTest::newRow("same word") << std::optional<QString>("zt-a") << std::optional<QString>("zt-a") << false;
        QTest::newRow("other word") << std::optional<QString>("zt-a") << std::optional<QString>("zt-b") << true;
        // The table holds only 7, so 0 is reported as absent. It must not be taken for a missing
        // id, which would give false as in the two rows below.
        QTest::newRow("zero is an id") << std::optional<QString>("7") << std::optional<QString>("0") << true;
        QTest::newRow("empty id, rows held") << std::optional<QString>("7") << std::optional<QString>("") << false;
        QTest::newRow("no id, rows held") << std::optional<QString>("7") << std::optional<QString>() << false;
        // Nothing tells an item without an id from the stored ones: it is never new.
        QTest::newRow("no id, empty table") << std::optional<QString>() << std::optional<QString>() << false;
        QTest::newRow("quote") << std::optional<QString>("a'b") << std::optional<QString>("a'b") << false;
    }

    void presenceIsTestedByTheIdsText()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(std::optional<QString>, asked);
        QFETCH(bool, absent);

        TiledDao tiledDao;
        TopicDao topicDao;
        if (stored) {
            QVERIFY(tiledDao.doInsert(tile(QStringLiteral("1"), stored)));
            QVERIFY(topicDao.doInsert(topic(stored)));
        }
        // The stored tile is filed under channel 1 and the one asked about under channel 9, so the
        // check has to go by the id alone and not by the channel.
        QCOMPARE(tiledDao.checkSame(tile(QStringLiteral("9"), asked)), absent);
        QCOMPARE(topicDao.checkSame(topic(asked)), absent);
    }

    void tiledStatementsKeepIdsAsData()
    {
        TiledDao dao;
        // The channel id contains quotes and an OR condition. Passed as one value it matches just
        // its own row. Spliced into the statement it would match others as well.
        const QString channel = QStringLiteral("2' OR '1'='1");
        QVERIFY(dao.doInsert(tile(channel, QStringLiteral("zt'1"))));
        QVERIFY(dao.doInsert(tile(QStringLiteral("3"), QStringLiteral("5"))));

        TiledEntity renamed = tile(channel, QStringLiteral("zt'1"));
        renamed.resourceName = QStringLiteral("改名");
        renamed.cateimgUrl = QStringLiteral(" ");
        QVERIFY(dao.doUpdate(renamed));
        const QList<TiledEntity> tiles = dao.findResourceByFirstParesId(channel);
        // One row and not two: the tile of channel 3 must not turn up under this channel.
        QCOMPARE(tiles.size(), 1);
        QCOMPARE(tiles.first().resourceName, QStringLiteral("改名"));
        QVERIFY(dao.findResourceByFirstParesId(QStringLiteral("x' OR '1'='1")).isEmpty());

        // The id was stored from the text "5" and is deleted by the number 5. The other row goes
        // with its channel, so the table ends up empty only if both statements hit their row.
        QVERIFY(dao.deleteById(5));
        QVERIFY(dao.cleanResource(channel));
        QVERIFY(column(QStringLiteral("SELECT resourceid FROM MULTCOLUMN")).isEmpty());
    }

    void topicListOfTheLookupServer()
    {
        const std::optional<QList<TopicEntity>> first = requestTopics(topicParams());
        QVERIFY(first);
        const PostedRequest posted = m_harness->portal().posted(ColumnFixtures::topicPath).value(0);
        QCOMPARE(posted.fieldNames(), (QStringList{"resourceid", "flag", "Stample", "uuid", "siteid", "clienttype", "version"}));
        // With resourceid 1 and flag 0 the joined text is already "10", so Stample, siteid and
        // clienttype must have been posted empty. They are still sent as fields, as the list of
        // names above shows.
        QCOMPARE(posted.field(QStringLiteral("resourceid")) + posted.field(QStringLiteral("flag")) + posted.field(QStringLiteral("Stample"))
                     + posted.field(QStringLiteral("siteid")) + posted.field(QStringLiteral("clienttype")),
                 QStringLiteral("10"));
        QCOMPARE(posted.field(QStringLiteral("version")), QStringLiteral("1.0"));
        QCOMPARE(ColumnFixtures::topicNames(*first), (QStringList{"山河资源“第三期”规划", "第47个世界地球日", "全民爱地日", "地质灾害防治", "不动产统一登记"}));
        const TopicEntity slider = first->first();
        QCOMPARE(slider.strShowType, QStringLiteral("107"));
        // One field holds several pictures, separated by commas. This topic has three, and the
        // text starts with the portal's own address.
        QCOMPARE(slider.strTopicPic->split(QLatin1Char(',')).size(), 3);
        QVERIFY(slider.strTopicPic->startsWith(m_harness->portalUrl() + QStringLiteral("/pictures/source/")));

        // The next page after the last topic's order value; the first topic's starts again.
        const std::optional<QList<TopicEntity>> next = requestTopics(topicParams(first->last().numOrderId.value_or(QString())));
        QVERIFY(next);
        QCOMPARE(next->first().strTopicName, QStringLiteral("全民海疆宣传日"));
        const std::optional<QList<TopicEntity>> again = requestTopics(topicParams(first->first().numOrderId.value_or(QString())));
        QVERIFY(again);
        QCOMPARE(ColumnFixtures::topicNames(*again), ColumnFixtures::topicNames(*first));

        // The first page stored five topics and the third request repeats them, so ten rows with
        // ten distinct ids mean that the second page added five and the repeat doubled none.
        QCOMPARE(column(QStringLiteral("SELECT COUNT(*) || ':' || COUNT(DISTINCT topicid) FROM topic")), QStringList{QStringLiteral("10:10")});
        const std::optional<TopicEntity> stored = TopicDao().findTopicEntityByTopicid(QStringLiteral("3"));
        QVERIFY(stored);
        QCOMPARE(stored->strDetail, QStringLiteral("节约集约利用土地 严守耕地保护红线"));
        QVERIFY(!TopicDao().findTopicEntityByTopicid(QStringLiteral("3' OR '1'='1")));
    }

    void topicRepliesWithoutTopics_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<bool>("answered");
        QTest::newRow("broken JSON") << "brokenJson" << true;
        QTest::newRow("errorCode") << "errorCode" << true;
        QTest::newRow("dropped") << "drop" << false;
    }

    void topicRepliesWithoutTopics()
    {
        QFETCH(QString, behaviour);
        QFETCH(bool, answered);
        m_harness->portal().setBehaviour(ColumnFixtures::topicPath, RouteBehaviour::fromName(behaviour));
        const std::optional<QList<TopicEntity>> topics = requestTopics(topicParams());
        // Broken JSON and an errorCode come back as an empty list, a dropped connection as no list
        // at all. Callers can thus tell "nothing to show" from "no answer". In none of the three
        // cases is a row written.
        QCOMPARE(topics.has_value(), answered);
        if (topics)
            QVERIFY(topics->isEmpty());
        QVERIFY(column(QStringLiteral("SELECT topicid FROM topic")).isEmpty());
    }

    void topicStatements()
    {
        TopicDao dao;
        // The order number arrives as an integer and becomes the text "3", and the null marker in
        // showtype becomes an absent value instead of some text.
        const QList<TopicEntity> parsed = TopicService::topicsOf(
            QVariantMap{{QStringLiteral("list"), QVariantList{QVariantMap{{QStringLiteral("topicid"), QStringLiteral("zt")},
                                                                          {QStringLiteral("orderid"), 3},
                                                                          {QStringLiteral("showtype"), platform::Values::nullMarker()}}}}});
        QVERIFY(TopicService::insertTopic(parsed));
        QCOMPARE(parsed.size(), 1);
        QCOMPARE(parsed.first().numOrderId, QStringLiteral("3"));
        QVERIFY(!parsed.first().strShowType);
        // Only the id, the name and a blank detail are set. The update has to leave orderid at 3,
        // since an absent field is not written, and the blank detail must not replace the NULL,
        // which IFNULL shows as "-".
        TopicEntity renamed = topic(QStringLiteral("zt"));
        renamed.strDetail = QStringLiteral(" ");
        QVERIFY(dao.doUpdate(renamed));
        QCOMPARE(column(QStringLiteral("SELECT topicname || ':' || orderid || ':' || IFNULL(detail, '-') FROM topic")),
                 QStringList{QStringLiteral("专题zt:3:-")});
        // The topic is still in the table at this point, so the empty result comes from the page
        // arguments and not from an empty table.
        QVERIFY(dao.findAllPageNo(1, 4).isEmpty());
        QVERIFY(dao.cleanResource());
        QVERIFY(column(QStringLiteral("SELECT topicid FROM topic")).isEmpty());
    }

};

PORTAL_TEST(TiledTopicDataTest)
#include "TiledTopicDataTest.moc"
