/*
 * Checks what an infolist.do reply does to a banner's rows in TITLE and to the flag stored for it.
 * requestBanner() sends the request with whatever flag the database holds and waits for a
 * callback; the tests then read the tables directly. The database carries the state from one
 * request to the next: a flag stored by one reply goes out with the following request and decides
 * whether rows are replaced or only added.
 */
#include "ColumnFixtures.h"
#include "ListRequests.h"
#include "TestHarness.h"
#include "DatabaseTest.h"
#include "TestRegistry.h"

#include "columns/BannerService.h"
#include "columns/TitleDao.h"
#include "platform/core/Values.h"
#include "util/FlagDao.h"
#include "util/JdbcDataSource.h"
#include "util/ServerAddresses.h"

#include <QTest>

using ListRequests::column;

namespace {

const QString infolistPath = QStringLiteral("/app/interfaces/infolist.do");


// The banner's request as the banner makes it; true when the success callback ran.
bool requestBanner(const QString &bannerId)
{
    QVariantMap params{{QStringLiteral("url"), ServerAddresses::portalInterface(QStringLiteral("infolist.do"))},
                       {QStringLiteral("resourceid"), bannerId}, {QStringLiteral("ordertype"), QStringLiteral("1")},
                       {QStringLiteral("page"), QStringLiteral("6")}, {QStringLiteral("type"), QStringLiteral("1")}};
    // The flag is left out when none is stored. A flag of one blank is not empty and is sent.
    const QString flag = ColumnFixtures::storedFlag(FlagKind::ArticleList, bannerId);
    if (!flag.isEmpty())
        params.insert(QStringLiteral("flag"), flag);
    // Shared with both callbacks, so one that arrives after the wait has run out still writes to
    // live memory. The optional tells "no answer yet" from "failed".
    auto ended = std::make_shared<std::optional<bool>>();
    QObject owner;
    BannerService(&owner).requsetInfoList(params, [ended] { *ended = true; }, [ended](const Failure &) { *ended = false; });
    // If the wait runs out, the && stops before the empty optional is read, so a timeout returns
    // false just as a failure does.
    return Touch::waitFor([ended] { return ended->has_value(); }, 10000) && **ended;
}

// A minimal row tied to banner 1001 through strInfoResourceId, the column by which the merge test
// selects its rows.
TitleEntity bannerItem(const QString &id)
{
    TitleEntity record;
    record.strInfoId = id;
    record.strInfoResourceId = QStringLiteral("1001");
    record.strOrderId = QStringLiteral("1");
    record.strTopId = QStringLiteral("0");
    return record;
}

} // namespace

// The picture banner's rows: its infolist.do request and its merge into TITLE.
class BannerDataTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void mergeFollowsTheStoredFlag_data()
    {
        QTest::addColumn<QString>("stored"); // "<none>": never stamped
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("rows"); // infoid of resource 1001
        QTest::addColumn<QString>("flagAfter");

        // Before: the banner holds b1 and b2.
        const QByteArray n2 = R"({"resource":[{"resourceid":"1001","resname":"要闻焦点","flag":"n2","resourcetitle":[)"
                              R"({"titleid":"b2","titletext":"新闻发布会","orderid":"2"},{"titleid":"b3","titletext":"地球日","orderid":"3"}]}]})";
        // A missing flag counts as a changed one: b1, absent from the reply, goes.
        QTest::newRow("never stamped: the reply replaces the banner") << "<none>" << n2 << QStringList{"b2", "b3"} << "n2";
        // b1 stays although the reply lacks it, b2 is not stored twice, and b3 is added.
        QTest::newRow("same flag: new items only") << "n2" << n2 << QStringList{"b1", "b2", "b3"} << "n2";
        QTest::newRow("new flag replaces the banner") << "n1" << n2 << QStringList{"b2", "b3"} << "n2";
        // A blank flag behaves like an unchanged one, and n2 does not overwrite it.
        QTest::newRow("blank stored flag: new items only") << " " << n2 << QStringList{"b1", "b2", "b3"} << " ";
        // An error reply leaves both the rows and the old flag alone, so the next request still
        // asks with n1.
        QTest::newRow("errorCode") << "n1" << QByteArray(R"({"errorCode":"1","resource":[]})") << QStringList{"b1", "b2"} << "n1";
        QTest::newRow("broken JSON") << "n1" << QByteArray("{\"resource\":[{\"flag\":") << QStringList{"b1", "b2"} << "n1";
    }

    void mergeFollowsTheStoredFlag()
    {
        QFETCH(QString, stored);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, rows);
        QFETCH(QString, flagAfter);

        TitleDao titleDao;
        QVERIFY(titleDao.doInsert(bannerItem(QStringLiteral("b1"))));
        QVERIFY(titleDao.doInsert(bannerItem(QStringLiteral("b2"))));
        if (stored != QLatin1String("<none>"))
            QVERIFY(FlagDao().doInsert(FlagEntity{stored, QStringLiteral("3"), QStringLiteral("1001")}));
        m_harness->portal().addRoute(infolistPath, [reply](const PostedRequest &) {
            return RouteReply{200, reply, "application/json;charset=UTF-8"};
        });

        // True for every data row, the errorCode and broken JSON ones included: the success
        // callback means that a reply arrived, not that it could be used.
        QVERIFY(requestBanner(QStringLiteral("1001")));

        // Sorted by infoid, so insertion order does not matter, while an item stored twice would
        // show up as an extra entry.
        QCOMPARE(column(QStringLiteral("SELECT infoid FROM TITLE WHERE inforesourceid = '1001' ORDER BY 1")), rows);
        QCOMPARE(ColumnFixtures::storedFlag(FlagKind::ArticleList, QStringLiteral("1001")), flagAfter);
    }

    void repeatedRepliesStoreEachItemOnce()
    {
        QVERIFY(requestBanner(QStringLiteral("1001")));
        const PostedRequest posted = m_harness->portal().posted(infolistPath).value(0);
        QCOMPARE(posted.field(QStringLiteral("resourceid")), QStringLiteral("1001"));
        QCOMPARE(posted.field(QStringLiteral("page")), QStringLiteral("6"));
        // The joined text is empty only if all three fields are: the banner sends no anchor, and
        // nothing is stamped yet.
        QCOMPARE(posted.field(QStringLiteral("orderid")) + posted.field(QStringLiteral("time")) + posted.field(QStringLiteral("flag")), QString());
        const QStringList first = column(QStringLiteral("SELECT infoid FROM TITLE ORDER BY 1"));
        QCOMPARE(first.size(), 6);

        // Each pull-down of the list asks again with the stored flag: the banner must not grow.
        QVERIFY(requestBanner(QStringLiteral("1001")));
        QVERIFY(requestBanner(QStringLiteral("1001")));
        // Index 2 is the third request. Its flag shows that the repeats ran against a stamped
        // banner, the case in which items are added and duplicates could pile up.
        QVERIFY(!m_harness->portal().posted(infolistPath).value(2).field(QStringLiteral("flag")).isEmpty());
        QCOMPARE(column(QStringLiteral("SELECT infoid FROM TITLE ORDER BY 1")), first);
        const QList<TitleEntity> shown = TitleDao().findBanner(
            {{QStringLiteral("resourceid"), QStringLiteral("1001")}, {QStringLiteral("ordertype"), QStringLiteral("1")},
             {QStringLiteral("page"), QStringLiteral("6")}});
        QCOMPARE(shown.size(), 6);
        // The stored picture address is a full one, beginning with the portal's own.
        QVERIFY(shown.first().strInfoPic->startsWith(m_harness->portalUrl() + QStringLiteral("/pictures/source/")));
    }

    void failureStoresNothing()
    {
        // Dropping the connection reaches the failure path, unlike an unusable reply, which still
        // counts as success above.
        m_harness->portal().setBehaviour(infolistPath, RouteBehaviour::fromName(QStringLiteral("drop")));
        QVERIFY(!requestBanner(QStringLiteral("2201")));
        QVERIFY(column(QStringLiteral("SELECT infoid FROM TITLE")).isEmpty());
    }

};

PORTAL_TEST(BannerDataTest)
#include "BannerDataTest.moc"
