/*
 * Checks how the home menu's reply is fetched, judged and merged into the DESKTOP table, and how
 * the rows are read back and updated. Typically a test plants an old item, its stamp and one
 * cached picture, sets what the portal answers, runs the service and compares the three
 * afterwards. They belong together: a changed stamp with a usable menu replaces the items and the
 * stamp and empties the picture cache, while a refused reply leaves them alone. Expected values
 * come from the portal's own reply, which the helpers at the end fetch without the service.
 */
#include "TestHarness.h"
#include "DatabaseTest.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "platform/core/Values.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/ImageLoader.h"
#include "shell/Product1Dao.h"
#include "shell/Product1Service.h"
#include "util/FlagDao.h"
#include "util/JdbcDataSource.h"
#include "util/JsonUtil.h"

#include <QTest>

namespace {

const QString firstPath = QStringLiteral("/app/interfaces/first.do");

// Without a flag this is just the key for looking a stamp up; with one it is the row to store. The
// kind and the resource id must be those the service uses, or the tests would plant a stamp it
// does not see.
FlagEntity menuStamp(const std::optional<QString> &flag = std::nullopt)
{
    return FlagEntity::of(FlagKind::HomeMenu, Product1Service::flagResourceId, flag);
}

QStringList names(const QList<Product1Entity> &items)
{
    QStringList list;
    // An item without a name shows up as "<nil>", so a comparison tells it from one whose name is
    // empty.
    for (const Product1Entity &item : items)
        list.append(item.name.value_or(QStringLiteral("<nil>")));
    return list;
}

// Stands for a menu cached earlier. If its name is the only one found afterwards, the table was
// left alone.
Product1Entity oldItem()
{
    Product1Entity item;
    item.ID = QStringLiteral("999");
    item.name = QStringLiteral("旧菜单");
    item.type = QStringLiteral("1");
    item.orderid = QStringLiteral("0");
    return item;
}

} // namespace

// The home menu fetched with first.do and cached in DESKTOP under its stamp.
class Product1ServiceTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    void replyIsMergedByTheStoredStamp_data()
    {
        QTest::addColumn<QString>("stored");    // the stamp held before the launch
        QTest::addColumn<QString>("behaviour"); // how the portal answers: a route behaviour, "empty" channels, or
                                                // "unwritable" (the new menu cannot be stored)
        QTest::addColumn<bool>("replaced");     // DESKTOP holds the portal's menu afterwards
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("flagAfter");

        QTest::newRow("first launch") << "<none>" << "" << true << true << "<portal>";
        QTest::newRow("same stamp") << "<portal>" << "" << false << true << "<portal>";
        QTest::newRow("new stamp") << "old-stamp" << "" << true << true << "<portal>";
        // A stored stamp of mere white space is not a first launch. It differs from the portal's,
        // and yet the menu and the stamp stay as they are and the call succeeds.
        QTest::newRow("blank stored stamp") << " \n" << "" << false << true << " \n";
        // A reply that arrives but cannot be used still ends in the success callback with the
        // cache kept, even on a first launch when the cache is empty. Only a dropped connection
        // and a failed store are reported as failures.
        QTest::newRow("new stamp, no channels") << "old-stamp" << "empty" << false << true << "old-stamp";
        QTest::newRow("errorCode") << "old-stamp" << "errorCode" << false << true << "old-stamp";
        QTest::newRow("errorCode on first launch") << "<none>" << "errorCode" << false << true << "<none>";
        QTest::newRow("broken JSON") << "old-stamp" << "brokenJson" << false << true << "old-stamp";
        QTest::newRow("new stamp, a name that is false") << "old-stamp" << "spoiled" << false << true << "old-stamp";
        QTest::newRow("connection dropped") << "old-stamp" << "drop" << false << false << "old-stamp";
        // The old stamp must survive a failed store. With the new one kept, the next fetch would
        // look like the "same stamp" row and the old menu would stay until the portal's stamp
        // changed again.
        QTest::newRow("new stamp, menu cannot be stored") << "old-stamp" << "unwritable" << false << false << "old-stamp";
    }

    void replyIsMergedByTheStoredStamp()
    {
        QFETCH(QString, stored);
        QFETCH(QString, behaviour);
        QFETCH(bool, replaced);
        QFETCH(bool, succeeds);
        QFETCH(QString, flagAfter);

        // Read before the portal's behaviour is altered, because it asks the same route and would
        // get the spoiled answer too.
        const QString portalFlag = portalStamp();
        QVERIFY(!portalFlag.isEmpty());
        auto resolve = [&portalFlag](const QString &flag) { return flag == QLatin1String("<portal>") ? portalFlag : flag; };
        if (stored != QLatin1String("<none>")) {
            QVERIFY(FlagDao().doInsert(menuStamp(resolve(stored))));
            QVERIFY(Product1Dao().doInsert(oldItem()));
        }
        // With one picture on disk at the start, a count of 0 at the end shows that the cache was
        // emptied.
        QVERIFY(cacheOnePicture());

        // The trigger aborts each INSERT into DESKTOP. It has to be planted after the old item,
        // whose own insert would otherwise fail.
        if (behaviour == QLatin1String("unwritable"))
            QVERIFY(Product1Dao().executeUpdate(QStringLiteral("CREATE TRIGGER planted BEFORE INSERT ON DESKTOP "
                                                               "BEGIN SELECT RAISE(ABORT, 'planted'); END")));
        else if (behaviour == QLatin1String("empty"))
            QVERIFY(testApi(QStringLiteral("menu"), {{QStringLiteral("channels"), QStringLiteral("[]")}}));
        else if (behaviour == QLatin1String("spoiled"))
            QVERIFY(testApi(QStringLiteral("menu"), {{QStringLiteral("channels"), QStringLiteral(R"([{"id":"1","name":false,"type":"0"}])")}}));
        else if (!behaviour.isEmpty())
            m_harness->portal().setBehaviour(firstPath, RouteBehaviour::fromName(behaviour, 0));
        // Drops the request that portalStamp() made on the same path, so that those read below are
        // the service's.
        m_harness->portal().clearPosted();

        // A client without a stored stamp sends an empty flag.
        const QString sentFlag = stored == QLatin1String("<none>") ? QString() : resolve(stored);
        int successes = 0;
        int failures = 0;
        QObject owner;
        // The service is a temporary that ends with this statement, before the answer comes. The
        // callbacks write to locals of this function, so the wait has to stay here as well.
        Product1Service(&owner).requsetChannelList({{QStringLiteral("flag"), sentFlag}}, [&] { ++successes; }, [&](const Failure &) { ++failures; });
        // The sum lets the wait end with either callback and fails if both have run.
        QTRY_COMPARE(successes + failures, 1);
        QCOMPARE(successes, succeeds ? 1 : 0);

        const QList<PostedRequest> posted = m_harness->portal().posted(firstPath);
        QVERIFY(!posted.isEmpty()); // the HTTP stack may resend once over a dropped connection
        // Compared as lists, so the order of the fields counts as well as their names.
        QCOMPARE(posted.last().fieldNames(), (QStringList{"uuid", "siteid", "clienttype", "version", "flag"}));
        QCOMPARE(posted.last().field(QStringLiteral("flag")), sentFlag);

        const QStringList menu = names(Product1Service::findInfoList());
        // The rows that replace the menu leave the portal's route unaltered, so sampleMenuNames()
        // can ask it again here.
        if (replaced)
            QCOMPARE(menu, sampleMenuNames());
        else
            QCOMPARE(menu, stored == QLatin1String("<none>") ? QStringList() : QStringList{QStringLiteral("旧菜单")});

        const QVariant flag = FlagDao().getFlag(menuStamp());
        // By this check checkSame must be true just when no stamp is stored under the key,
        // whatever its name suggests.
        QCOMPARE(FlagDao().checkSame(menuStamp()), flagAfter == QLatin1String("<none>"));
        if (flagAfter != QLatin1String("<none>"))
            QCOMPARE(platform::Values::text(flag).value_or(QString()), resolve(flagAfter));

        // Only a first or changed stamp empties the picture cache, before the menu is stored.
        QCOMPARE(platform::ImageLoader::shared().diskCount() == 0, replaced || behaviour == QLatin1String("unwritable"));
    }

    // Replies spoiled on the way (a proxy that rewrites bodies): the cached menu, its stamp and
    // its pictures stay, since a stamp stored with junk tiles would keep them until the portal's
    // menu changes again.
    void spoiledReplyKeepsTheCachedMenu_data()
    {
        QTest::addColumn<QString>("flag");     // the reply's "flag" as JSON
        QTest::addColumn<QString>("channel");  // one reply item as JSON
        QTest::addColumn<QString>("stamp");    // the stamp kept afterwards: "old-stamp" when the menu is kept
        QTest::addColumn<QString>("name");     // the stored name of that item

        const QString good = QStringLiteral(R"({"id":"1","name":"要闻","type":"0","orderid":"1","firstpic":"pictures/a.png"})");
        // Adds a row whose reply must be refused. The stamp "old-stamp" makes the test expect the
        // old menu, so the name is not looked at and stays empty.
        const auto kept = [](const char *row, const QString &flag, const QString &channel) {
            QTest::newRow(row) << flag << channel << "old-stamp" << "";
        };
        QTest::newRow("a whole reply") << R"("new")" << good << "new" << "要闻";
        QTest::newRow("null is an absent field") << R"("new")" << R"({"id":"1","name":"要闻","type":"0","bannerid":null})" << "new" << "要闻";
        // A portal's serializer may write any field as a number: it is its decimal text.
        QTest::newRow("a name that is a number") << R"("new")" << R"({"id":"1","name":123,"type":"0"})" << "new" << "123";
        QTest::newRow("an order that is a fraction") << R"("new")" << R"({"id":"1","name":"要闻","orderid":1.5})" << "new" << "要闻";
        QTest::newRow("a flag that is a number") << "20150612" << good << "20150612" << "要闻";
        kept("a type that is true", R"("new")", R"({"id":"1","name":"要闻","type":true})");
        kept("an icon that is an object", R"("new")", R"({"id":"1","name":"要闻","firstpic":{"url":"a.png"}})");
        kept("an address that is a list", R"("new")", R"({"id":"1","name":"要闻","hudongurl":["a"]})");
        kept("an item that is text", R"("new")", R"("要闻")");
        kept("a NUL in a name", R"("new")", R"({"id":"1","name":"要\u0000闻","type":"0"})");
        kept("a NUL in an icon address", R"("new")", R"({"id":"1","name":"要闻","firstpic":"pictures/a\u0000.png"})");
        kept("an escape in an id", R"("new")", R"({"id":"1\u001b","name":"要闻","type":"0"})");
        kept("a flag that is true", "true", good);
        // In an item null passes for an absent field, as in the bannerid row above, but the flag
        // may not be missing in this way: the menu is stored under it.
        kept("a flag that is null", "null", good);
        kept("a flag that is an object", R"({"v":"new"})", good);
        kept("a flag with a NUL", R"("ne\u0000w")", good);
    }

    void spoiledReplyKeepsTheCachedMenu()
    {
        QFETCH(QString, flag);
        QFETCH(QString, channel);
        QFETCH(QString, stamp);
        QFETCH(QString, name);
        // The expected stamp also tells which case a row is: anything but "old-stamp" means that
        // the reply was accepted.
        const bool stored = stamp != QLatin1String("old-stamp");
        QVERIFY(FlagDao().doInsert(menuStamp(QStringLiteral("old-stamp"))));
        QVERIFY(Product1Dao().doInsert(oldItem()));
        QVERIFY(cacheOnePicture());

        // A second good item after the spoiled one: a partly read reply is refused as a whole.
        const QString reply = QStringLiteral(R"({"flag":%1,"channels":[%2,{"id":"2","name":"通知","type":"0","orderid":"2"}]})").arg(flag, channel);
        // The text goes straight into the merge without a request. Here a refusal has an outcome
        // of its own, while over the network it ends in the success callback, as the "spoiled" row
        // above shows.
        const CacheMerge::Outcome outcome = Product1Service::insertInfoTable(reply);

        QCOMPARE(outcome, stored ? CacheMerge::Outcome::Stored : CacheMerge::Outcome::UnparseableReply);
        // The added item has orderid 2. The first one must come before it whether its own order is
        // 1, 1.5 or absent.
        QCOMPARE(names(Product1Service::findInfoList()), stored ? (QStringList{name, "通知"}) : QStringList{QStringLiteral("旧菜单")});
        QCOMPARE(platform::Values::text(FlagDao().getFlag(menuStamp())), std::optional<QString>(stamp));
        // The planted picture goes only when the new menu is accepted.
        QCOMPARE(platform::ImageLoader::shared().diskCount(), stored ? 0 : 1);
    }

    void firstMenuIsReadBackInMenuOrder()
    {
        // Sent out of order: as text "10" would come before "2", but the menu must read 1, 2, 10.
        // The ids 5 and 8 come twice, and the first of each pair is the one to keep, so "二" stays
        // and "二again" does not.
        const QString channels = QStringLiteral(
            R"([{"id":"7","name":"十","type":"1","coltype":"2","orderid":"10","commontype":null},)"
            R"({"id":"5","name":"二","type":"1","coltype":"3","hudongtype":"5","orderid":"2"},)"
            R"({"id":"5","name":"二again","type":"1","coltype":"3","hudongtype":"5","orderid":"3"},)"
            R"({"id":"8","name":"一","type":"0","orderid":"1","bannerid":"801"},)"
            R"({"id":"8","name":"一 again","type":"0","orderid":"4"}])");
        QVERIFY(testApi(QStringLiteral("menu"), {{QStringLiteral("channels"), channels}}));

        bool done = false;
        QObject owner;
        // No failure callback is given, so a failed fetch shows up as a wait that runs out.
        Product1Service(&owner).requsetChannelList({{QStringLiteral("flag"), QString()}}, [&] { done = true; }, {});
        QTRY_VERIFY(done);

        // The same id (with the same type) is kept once; orderid sorts as a number.
        const QList<Product1Entity> menu = Product1Service::findInfoList();
        QCOMPARE(names(menu), (QStringList{"一", "二", "十"}));
        QCOMPARE(menu.at(0).bannerid, std::optional<QString>(QStringLiteral("801")));
        // A field left out, like this coltype, and one sent as null, like the commontype of "十",
        // both read back as nullopt and not as empty text.
        QCOMPARE(menu.at(0).coltype, std::nullopt);
        QCOMPARE(menu.at(1).hudongtype, std::optional<QString>(QStringLiteral("5")));
        QCOMPARE(menu.at(2).orderid, std::optional<QString>(QStringLiteral("10")));
        QCOMPARE(menu.at(2).commontype, std::nullopt);
    }

    void updateTouchesOnlyTheRowOfItsId_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("namesAfter");
        QTest::newRow("an id in the table") << "21" << QStringList{"一", "新名"};
        // Pasted into the statement, this id would match both rows and rename them. Taken as a
        // plain value it matches neither, so both names stay.
        QTest::newRow("an id shaped like SQL") << "21 OR 1=1" << QStringList{"一", "二"};
    }

    void updateTouchesOnlyTheRowOfItsId()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, namesAfter);
        Product1Dao dao;
        // The braces fill ID, name and type in this order.
        Product1Entity first{QStringLiteral("1"), QStringLiteral("一"), QStringLiteral("0")};
        first.orderid = QStringLiteral("1");
        Product1Entity second{QStringLiteral("21"), QStringLiteral("二"), QStringLiteral("1")};
        second.orderid = QStringLiteral("2");
        second.commontype = QStringLiteral("2");
        QVERIFY(dao.doInsert(first));
        QVERIFY(dao.doInsert(second));

        // The type is left unset, and the check at the end expects the stored "1", so an update
        // must not write an absent field over an existing value.
        Product1Entity change;
        change.ID = id;
        change.name = QStringLiteral("新名");
        change.commontype = QStringLiteral("3"); // never updated
        // The update must report success even when no row has the id, as in the second case.
        QVERIFY(dao.doUpdate(change));

        const QList<Product1Entity> menu = dao.findOfDesktop();
        QCOMPARE(names(menu), namesAfter);
        // The row with orderid 2 is id 21, the one the first case renames. Its commontype must
        // still be "2" although the change carried "3".
        QCOMPARE(menu.at(1).commontype, std::optional<QString>(QStringLiteral("2")));
        QCOMPARE(menu.at(1).type, std::optional<QString>(QStringLiteral("1")));
    }

    void sampleMenuReachesEveryMenuTarget()
    {
        bool done = false;
        QObject owner;
        Product1Service(&owner).requsetChannelList({}, [&] { done = true; }, {});
        QTRY_VERIFY(done);
        const QList<Product1Entity> menu = Product1Service::findInfoList();
        QVERIFY(menu.size() >= 12 && menu.size() <= 17);

        QSet<QString> targets;
        for (const Product1Entity &item : menu) {
            // Type "0" is a channel whatever its coltype. For other types coltype chooses the
            // kind, and then commontype or hudongtype the target: coltype "2" with commontype "1"
            // gives "list 1", while commontype "3" gives "cards". An item that fits no case adds
            // nothing.
            const int coltype = platform::Values::intValue(item.coltype.value_or(QString()));
            if (item.type == QLatin1String("0"))
                targets.insert(QStringLiteral("channel"));
            else if (coltype == 1)
                targets.insert(QStringLiteral("group"));
            else if (coltype == 2)
                targets.insert(item.commontype == QLatin1String("3") ? QStringLiteral("cards") : QStringLiteral("list ") + item.commontype.value_or(QString()));
            else if (coltype == 3)
                targets.insert(QStringLiteral("interaction ") + item.hudongtype.value_or(QString()));
            // An item of this kind must have an address, given in full with the portal's base in
            // front; the optional is read without a check.
            if (item.hudongtype == QLatin1String("4"))
                QVERIFY(item.hudongurl->startsWith(m_harness->portalUrl()));

            QImage icon;
            bool loaded = false;
            platform::ImageLoader::shared().load(&owner, QUrl(*item.firstpic), [&](const QImage &image) {
                icon = image;
                loaded = true;
            });
            // Each icon is awaited before the next item, since the callback writes to variables of
            // this turn of the loop.
            QTRY_VERIFY(loaded);
            QVERIFY2(!icon.isNull(), qPrintable(*item.firstpic));
        }
        // Compared as sets, so items may share a target, but none of these 16 may be missing and
        // no other may appear. With 17 items at most, no more than one can be a repeat.
        const QSet<QString> router{"channel", "group", "cards", "list 2", "list 1",
                                   "interaction 1", "interaction 2", "interaction 3", "interaction 4",
                                   "interaction 5", "interaction 6", "interaction 7", "interaction 101",
                                   "interaction 102", "interaction 103", "interaction 104"};
        QCOMPARE(targets, router);
    }

private:
    // The portal's current menu reply.
    QVariantMap portalMenu()
    {
        // The empty flag asks as a first launch does. The request bypasses the service, so the
        // service is not checked against itself. An unreadable reply gives an empty map and so an
        // empty stamp, which the merge test rejects at its start.
        const std::optional<QVariant> reply = JsonUtil::jsonStringToObject(post(firstPath, {{QStringLiteral("flag"), QString()}}));
        return reply ? reply->toMap() : QVariantMap();
    }

    QString portalStamp() { return portalMenu().value(QStringLiteral("flag")).toString(); }

    // The names keep the portal's order and are compared with the stored menu, so the sample reply
    // has to be sorted by orderid already and free of repeated items.
    QStringList sampleMenuNames()
    {
        QStringList list;
        const QVariantList channels = portalMenu().value(QStringLiteral("channels")).toList();
        for (const QVariant &channel : channels)
            list.append(channel.toMap().value(QStringLiteral("name")).toString());
        return list;
    }

    bool cacheOnePicture()
    {
        bool loaded = false;
        QObject owner;
        // Emptied first, so that the count after the load can be exactly 1. The callback ignores
        // the image it gets, so it is the count that shows a picture was really stored.
        platform::ImageLoader::shared().clearDisk();
        platform::ImageLoader::shared().load(&owner, QUrl(m_harness->portalUrl() + QStringLiteral("/pictures/menu/yaowen.png")),
                                             [&loaded](const QImage &) { loaded = true; });
        return Touch::waitFor([&] { return loaded; }) && platform::ImageLoader::shared().diskCount() == 1;
    }

    bool testApi(const QString &name, const QList<QPair<QString, QString>> &fields)
    {
        // Only this exact reply counts as done; a failed post gives empty text and therefore
        // false.
        return post(QStringLiteral("/__test__/") + name, fields) == QLatin1String("{\"result\":\"ok\"}");
    }

    // The reply text of a form post to the portal, empty when it fails.
    QString post(const QString &path, const QList<QPair<QString, QString>> &fields)
    {
        QString reply;
        bool ended = false;
        QObject owner;
        auto *request = new platform::HttpRequest(QUrl(m_harness->portalUrl() + path), &owner);
        for (const auto &[field, value] : fields)
            request->setPostValue(field, value);
        request->setCompletionBlock([&](const platform::HttpRequest &done) {
            reply = done.responseString();
            ended = true;
        });
        request->setFailedBlock([&](const platform::HttpRequest &) { ended = true; });
        // Started last, when the fields and both callbacks are in place.
        request->startAsynchronous();
        // The result of the wait is not looked at, so one that runs out gives the same empty text
        // as a failed request.
        Touch::waitFor([&] { return ended; });
        return reply;
    }

};

PORTAL_TEST(Product1ServiceTest)
#include "Product1ServiceTest.moc"
