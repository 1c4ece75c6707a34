/*
 * Checks how card lists get from the portal's reply into the database and back out. Some tests
 * post a real request through requestCards() to the harness's portal, one hands a reply straight
 * to BaseCardService, and others call BaseCardDao alone. The outcome is read back with plain SQL
 * or with the paged reads. Cards and their items live in separate tables joined by the tag id, and
 * the flag stored for a list decides whether a reply replaces the list or only adds to it, so
 * tests insert rows and flag before they send the request.
 */
#include "ColumnFixtures.h"
#include "ListRequests.h"
#include "TestHarness.h"
#include "DatabaseTest.h"
#include "TestRegistry.h"

#include "columns/BaseCardDao.h"
#include "columns/BaseCardService.h"
#include "platform/core/Values.h"
#include "util/FlagDao.h"
#include "util/JdbcDataSource.h"

#include <QTest>

using ListRequests::column;

namespace {

// Shared by the route, the behaviour and the lookup of posted requests, which must all name the
// same path.
const QString cardPath = QStringLiteral("/app/interfaces/cardinfolist.do");


// Posts cardinfolist.do and waits for either callback: true when the success one ran.
bool requestCards(const QVariantMap &params)
{
    // An empty optional means that neither callback has run yet. It is shared with both lambdas so
    // that a callback arriving after the time-out still writes to live memory.
    auto ended = std::make_shared<std::optional<bool>>();
    QObject owner;
    // The service is a temporary that is gone before the wait begins, while owner lives until the
    // function returns. The merge outcome is dropped, so a reply that stored nothing still counts
    // as success here.
    BaseCardService(&owner).requsetBaseCardList(params, [ended](CacheMerge::Outcome) { *ended = true; },
                                                [ended](const Failure &) { *ended = false; });
    // The value is read only once there is one. False therefore means either the failure callback
    // or ten seconds without any callback.
    return Touch::waitFor([ended] { return ended->has_value(); }, 10000) && **ended;
}

// Keeps the order of the cards. A card without a tag id becomes an empty string, so the result has
// as many entries as the input.
QStringList tagIds(const QList<BaseCardEntity> &cards)
{
    QStringList ids;
    for (const BaseCardEntity &card : cards)
        ids.append(card.tagid.value_or(QString()));
    return ids;
}

// Passing QString() as tagId still sets the field, to an empty text rather than to no value; the
// lookups by partial ids rely on that.
BaseCardEntity card(const QString &resourceId, const QString &tagId, const QString &orderId)
{
    BaseCardEntity entity;
    entity.strInfoResourceId = resourceId;
    entity.tagid = tagId;
    entity.tagname = QStringLiteral("卡片%1").arg(tagId);
    entity.cardOrderId = orderId;
    return entity;
}

// Every item gets order id "1", so tests that use this helper cannot tell items apart by order.
BaseCardEntity item(const QString &resourceId, const QString &tagId, const QString &infoId)
{
    BaseCardEntity entity;
    entity.strInfoResourceId = resourceId;
    entity.tagid = tagId;
    entity.strInfoId = infoId;
    entity.strOrderId = QStringLiteral("1");
    return entity;
}

} // namespace

// Card lists: the cardinfolist.do request, its merge into MULTIDOFCARD and MULTIDOFLIST under
// the card list's flag, and the paged reads.
class CardDataTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    // Each row gives the stored flag, the reply and the expected contents of both tables. List 9
    // is never part of a reply, so its z entries must survive in every row, even where list 23 is
    // replaced or emptied.
    void mergeFollowsTheStoredFlag_data()
    {
        QTest::addColumn<QString>("stored"); // "<none>": never stamped
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("cards"); // resourceid:tagid
        QTest::addColumn<QStringList>("items"); // tagid:infoid
        QTest::addColumn<QString>("flagAfter");

        // Before: list 23 holds card "a" with item a1, list 9 holds card "z" with item z1.
        const QByteArray f2 = R"({"flag":"f2","resourceid":"23","resname":"专题专栏","tag":[)"
                              R"({"orderid":"1","tagid":"a","tagname":"地球日","time":"1","resourcetitle":[{"titleid":"a2"}]},)"
                              R"({"orderid":"2","tagid":"b","tagname":"土地日","time":"2","resourcetitle":[{"titleid":"b1"},{"titleid":"b2"}]}]})";
        const QStringList untouchedCards{"23:a", "9:z"}, untouchedItems{"a:a1", "z:z1"};
        // Item a1 gives way to a2, which shows that the old items are removed together with their
        // card.
        QTest::newRow("never stamped: the reply replaces the list") << "<none>" << f2 << QStringList{"23:a", "23:b", "9:z"}
                                                                    << QStringList{"a:a2", "b:b1", "b:b2", "z:z1"} << "f2";
        // Card "a" is already stored, so it is skipped along with its new item a2, and a1 stays.
        // Only card "b" is added, with both of its items.
        QTest::newRow("same flag: cards not yet stored") << "f2" << f2 << QStringList{"23:a", "23:b", "9:z"}
                                                         << QStringList{"a:a1", "b:b1", "b:b2", "z:z1"} << "f2";
        QTest::newRow("new flag replaces the list") << "f1" << f2 << QStringList{"23:a", "23:b", "9:z"}
                                                    << QStringList{"a:a2", "b:b1", "b:b2", "z:z1"} << "f2";
        // The outcome is that of an equal flag: "b" is added, a1 stays, and the blank flag is not
        // overwritten by f2.
        QTest::newRow("blank stored flag is never compared") << " " << f2 << QStringList{"23:a", "23:b", "9:z"}
                                                              << QStringList{"a:a1", "b:b1", "b:b2", "z:z1"} << " ";
        // An empty tag array is a valid, empty list: the cards and items of 23 go and the flag
        // moves on to f2.
        QTest::newRow("new flag, no cards empties the list")
            << "f1" << QByteArray(R"({"flag":"f2","resourceid":"23","tag":[]})") << QStringList{"9:z"} << QStringList{"z:z1"} << "f2";
        // Without the tag key the same new flag changes nothing, in contrast to the empty array
        // above.
        QTest::newRow("no tag leaves the flag") << "f1" << QByteArray(R"({"flag":"f2","resourceid":"23"})") << untouchedCards
                                                << untouchedItems << "f1";
        // The mere presence of errorCode stops the merge, even with an empty value. Without that
        // key this reply would have emptied list 23.
        QTest::newRow("errorCode") << "f1" << QByteArray(R"({"errorCode":"","flag":"f2","resourceid":"23","tag":[]})")
                                   << untouchedCards << untouchedItems << "f1";
        // The text breaks off inside the tag array, so the new flag it already contains must not
        // be stored either.
        QTest::newRow("broken JSON") << "f1" << QByteArray("{\"flag\":\"f2\",\"tag\":[") << untouchedCards << untouchedItems << "f1";
    }

    void mergeFollowsTheStoredFlag()
    {
        QFETCH(QString, stored);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, cards);
        QFETCH(QStringList, items);
        QFETCH(QString, flagAfter);

        // Puts in the starting state the rows are written against: one card with one item in each
        // of the lists 23 and 9.
        BaseCardDao dao;
        QVERIFY(dao.doInsertToeCard(card(QStringLiteral("23"), QStringLiteral("a"), QStringLiteral("1"))));
        QVERIFY(dao.doInsertToeList(item(QStringLiteral("23"), QStringLiteral("a"), QStringLiteral("a1"))));
        QVERIFY(dao.doInsertToeCard(card(QStringLiteral("9"), QStringLiteral("z"), QStringLiteral("1"))));
        QVERIFY(dao.doInsertToeList(item(QStringLiteral("9"), QStringLiteral("z"), QStringLiteral("z1"))));
        if (stored != QLatin1String("<none>"))
            QVERIFY(FlagDao().doInsert(FlagEntity{stored, QStringLiteral("10"), QStringLiteral("23")}));
        m_harness->portal().addRoute(cardPath, [reply](const PostedRequest &) {
            return RouteReply{200, reply, "application/json;charset=UTF-8"};
        });

        // This holds for the errorCode and broken JSON rows too: a reply that arrives ends in the
        // success callback, whatever the merge makes of it.
        QVERIFY(requestCards({{QStringLiteral("resourceid"), QStringLiteral("23")}, {QStringLiteral("type"), QStringLiteral("1")}}));

        // Sorting the joined text makes the result independent of insertion order. It is a text
        // sort, which is why "23:a" comes before "9:z" in the expected lists.
        QCOMPARE(column(QStringLiteral("SELECT RESOURCEID || ':' || TAGID FROM MULTIDOFCARD ORDER BY 1")), cards);
        QCOMPARE(column(QStringLiteral("SELECT tagid || ':' || infoid FROM MULTIDOFLIST ORDER BY 1")), items);
        QCOMPARE(ColumnFixtures::storedFlag(FlagKind::CardList, QStringLiteral("23")), flagAfter);
    }

    // Hands a reply directly to the merge, without a request, to check how single values are
    // converted: numbers, nulls, missing keys, and keys that an item and the reply both carry.
    void itemsTakeTheReplyLevelValues()
    {
        const QByteArray reply = R"({"flag":"f","resourceid":"23","resname":"专题专栏","tag":[{"orderid":5,"tagid":"c","tagname":"海洋日",)"
                                 R"("time":1797033600000,"resourcetitle":[{"titleid":"c1","titletext":"海洋宣传日","topid":null,)"
                                 R"("orderid":null,"imageurl":"http://x/source/a.jpg","resourceid":"77","resname":"别处"},)"
                                 R"({"titleid":"c2","orderid":"2","titlesubtext":null}]}]})";
        QCOMPARE(BaseCardService::insertInfoTable(QString::fromUtf8(reply)), CacheMerge::Outcome::Stored);

        const QList<BaseCardEntity> cards = BaseCardService::findMultidOfCard({{QStringLiteral("resourceid"), QStringLiteral("23")}});
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards.first().tagname, QStringLiteral("海洋日"));
        // Time and order id are JSON numbers in the reply and have to come back as plain digits,
        // with no exponent or rounding in the 13-digit time.
        QCOMPARE(cards.first().cardTime, QStringLiteral("1797033600000"));
        QCOMPARE(cards.first().cardOrderId, QStringLiteral("5"));
        const QList<BaseCardEntity> items = BaseCardService::findMultidOfList(cards.first());
        QCOMPARE(items.size(), 2);
        const BaseCardEntity first = items.first();
        QCOMPARE(first.strInfoId, QStringLiteral("c1"));
        // An explicit null for topid or orderid is stored as "0".
        QCOMPARE(first.strTopId, QStringLiteral("0"));
        QCOMPARE(first.strOrderId, QStringLiteral("0"));
        // The item names resource 77 and its own source, but the values of the reply as a whole
        // win. Otherwise the item would not be found under the list it was delivered for.
        QCOMPARE(first.strInfoResourceId, QStringLiteral("23"));
        QCOMPARE(first.strInfoFrom, QStringLiteral("专题专栏"));
        QCOMPARE(first.tagid, QStringLiteral("c"));
        QCOMPARE(first.strInfoPic, QStringLiteral("http://x/source/a.jpg"));
        QVERIFY(!first.strInfoIsRead);
        // A null titlesubtext is stored as no value. The same goes for the topid that c2 lacks
        // altogether, unlike the null topid of c1, which became "0".
        QVERIFY(!items.last().strInfoSubtext);
        QVERIFY(!items.last().strTopId);
    }

    // Walks through a first load, a load of more cards and a second refresh. One params map serves
    // both the request and the database read that follows it, so the two have to agree on anchor
    // and page size.
    void pagesOfTheSamplePortal()
    {
        QVariantMap params{{QStringLiteral("resourceid"), QStringLiteral("23")}, {QStringLiteral("type"), QStringLiteral("1")},
                           {QStringLiteral("page"), QStringLiteral("2")}};
        QVERIFY(requestCards(params));
        // value(0) yields an empty request when nothing was posted, so the checks below fail
        // instead of reading past the end of the list.
        const PostedRequest posted = m_harness->portal().posted(cardPath).value(0);
        // The order of the fields is compared as well. orderid and flag are posted although params
        // does not hold them yet.
        QCOMPARE(posted.fieldNames(), (QStringList{"uuid", "siteid", "clienttype", "version", "resourceid", "type", "page", "orderid", "flag"}));
        QCOMPARE(posted.field(QStringLiteral("orderid")), QString());

        QList<BaseCardEntity> cards = BaseCardService::findMultidOfCard(params);
        QCOMPARE(tagIds(cards), (QStringList{"2301", "2302"}));
        QCOMPARE(cards.first().tagname, QStringLiteral("第47个世界地球日"));
        const QList<BaseCardEntity> items = BaseCardService::findMultidOfList(cards.first());
        QCOMPARE(items.size(), 5);
        QCOMPARE(items.first().strInfoTitle, QStringLiteral("山河资源部举办世界地球日主场活动"));
        QVERIFY(items.first().strInfoPic->startsWith(m_harness->portalUrl() + QStringLiteral("/pictures/source/")));

        // More: the next cards above the last one shown, with the stored flag posted.
        params.insert(QStringLiteral("type"), QStringLiteral("2"));
        // Has to be taken before cards is overwritten below. The last card shown is 2302 with
        // order id "2", which the second posted request must carry.
        params.insert(QStringLiteral("orderid"), cards.last().cardOrderId.value_or(QString()));
        params.insert(QStringLiteral("flag"), ColumnFixtures::storedFlag(FlagKind::CardList, QStringLiteral("23")));
        QVERIFY(requestCards(params));
        QCOMPARE(m_harness->portal().posted(cardPath).value(1).field(QStringLiteral("orderid")), QStringLiteral("2"));
        // The read uses the same anchor as the request, so it returns the two cards after order id
        // 2 and not the first page again.
        cards = BaseCardService::findMultidOfCard(params);
        QCOMPARE(tagIds(cards), (QStringList{"2303", "2304"}));
        QCOMPARE(BaseCardService::findMultidOfList(cards.first()).size(), 7);

        // A refresh again stores nothing twice; without "page" two cards are read.
        params.insert(QStringLiteral("type"), QStringLiteral("1"));
        // Without the anchor, request and read start at the top again. The flag stays in params,
        // as it would for a list that is already stored.
        params.remove(QStringLiteral("orderid"));
        params.remove(QStringLiteral("page"));
        QVERIFY(requestCards(params));
        QCOMPARE(tagIds(BaseCardService::findMultidOfCard(params)), (QStringList{"2301", "2302"}));
        QCOMPARE(column(QStringLiteral("SELECT COUNT(*) FROM MULTIDOFCARD")), QStringList{QStringLiteral("4")});
        // Five items belong to card 2301 and seven to 2303, which leaves five for 2302 and 2304
        // together. A higher count would mean that the refresh had stored items twice.
        QCOMPARE(column(QStringLiteral("SELECT COUNT(*) FROM MULTIDOFLIST")), QStringList{QStringLiteral("17")});
    }

    // The portal drops the request, so the failure path must leave neither cards nor a flag
    // behind. A flag stored without its cards would make the next reply look like an unchanged
    // list.
    void failureStoresNothing()
    {
        m_harness->portal().setBehaviour(cardPath, RouteBehaviour::fromName(QStringLiteral("drop")));
        QVERIFY(!requestCards({{QStringLiteral("resourceid"), QStringLiteral("23")}, {QStringLiteral("type"), QStringLiteral("1")}}));
        QVERIFY(column(QStringLiteral("SELECT TAGID FROM MULTIDOFCARD")).isEmpty());
        QCOMPARE(ColumnFixtures::storedFlag(FlagKind::CardList, QStringLiteral("23")), QString());
    }

    // Order ids are 1 for a and z, 2 for b and 10 for c. That c comes last shows a numeric order,
    // as text would put "10" before "2".
    void idListsAreBoundOneByOne_data()
    {
        QTest::addColumn<QString>("resourceIds");
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<QStringList>("tags");
        QTest::newRow("one list") << "23" << "" << QStringList{"a", "b", "c"};
        // The blank after the comma must not become part of the second id.
        QTest::newRow("two lists") << "23, 9" << "" << QStringList{"a", "z", "b", "c"};
        // The anchor itself is excluded: a and z, both with order id 1, drop out.
        QTest::newRow("above the anchor") << "23,9" << "1" << QStringList{"b", "c"};
        // The whole text counts as one id, which no card has. Pasted into the statement, it would
        // have matched all four cards.
        QTest::newRow("quotes stay values") << "23) OR (1=1" << "" << QStringList{};
        // A list holding only blanks finds nothing; it does not turn into a query without a
        // condition.
        QTest::newRow("no list") << " , " << "" << QStringList{};
    }

    void idListsAreBoundOneByOne()
    {
        QFETCH(QString, resourceIds);
        QFETCH(QString, anchor);
        QFETCH(QStringList, tags);

        BaseCardDao dao;
        // Inserted out of order on purpose of the check: the expected sequence can then only come
        // from the query's own sorting.
        QVERIFY(dao.doInsertToeCard(card(QStringLiteral("23"), QStringLiteral("c"), QStringLiteral("10"))));
        QVERIFY(dao.doInsertToeCard(card(QStringLiteral("23"), QStringLiteral("a"), QStringLiteral("1"))));
        QVERIFY(dao.doInsertToeCard(card(QStringLiteral("23"), QStringLiteral("b"), QStringLiteral("2"))));
        QVERIFY(dao.doInsertToeCard(card(QStringLiteral("9"), QStringLiteral("z"), QStringLiteral("1"))));
        QCOMPARE(tagIds(dao.findMultidOfCard({{QStringLiteral("resourceid"), resourceIds}, {QStringLiteral("orderid"), anchor}}, 1, 10)), tags);
    }

    void cardsAreFoundByTheirIdsText()
    {
        BaseCardDao dao;
        // checkSame returns true when no matching card is stored, so true means that the card may
        // be inserted.
        QVERIFY(dao.checkSame(card(QStringLiteral("23"), QStringLiteral("earth"), QStringLiteral("1"))));
        QVERIFY(dao.doInsertToeCard(card(QStringLiteral("23"), QStringLiteral("earth"), QStringLiteral("1"))));
        QVERIFY(!dao.checkSame(card(QStringLiteral("23"), QStringLiteral("earth"), QStringLiteral("1"))));
        QVERIFY(dao.checkSame(card(QStringLiteral("23"), QStringLiteral("land"), QStringLiteral("2"))));
        // List and tag have to match together: the same tag in another list is a different card.
        QVERIFY(dao.checkSame(card(QStringLiteral("9"), QStringLiteral("earth"), QStringLiteral("2"))));
        // An empty tag id leaves the tag out of the test: any card of the list matches.
        QVERIFY(!dao.checkSame(card(QStringLiteral("23"), QString(), QStringLiteral("2"))));

        QVERIFY(dao.doInsertToeList(item(QStringLiteral("23"), QStringLiteral("earth"), QStringLiteral("e1"))));
        QVERIFY(dao.doInsertToeList(item(QStringLiteral("9"), QStringLiteral("earth"), QStringLiteral("e9"))));
        QCOMPARE(dao.findMultidOfList(card(QStringLiteral("23"), QStringLiteral("earth"), QString())).size(), 1);
        // An empty resource id leaves the list out of the condition, so the items tagged "earth"
        // of both lists are found.
        QCOMPARE(dao.findMultidOfList(card(QString(), QStringLiteral("earth"), QString())).size(), 2);
        // Cleaning with an id removes the items of that list alone; e1 of list 23 stays.
        QVERIFY(dao.cleanToeList(QStringLiteral("9")));
        QCOMPARE(column(QStringLiteral("SELECT infoid FROM MULTIDOFLIST")), QStringList{QStringLiteral("e1")});
        // Passing no id at all clears the whole table, unlike the call with "9" above.
        QVERIFY(dao.cleanToeCard(std::nullopt) && dao.cleanToeList(std::nullopt));
        // One query covers both tables: any row left in either of them makes the result non-empty.
        QVERIFY(column(QStringLiteral("SELECT infoid FROM MULTIDOFLIST UNION ALL SELECT tagid FROM MULTIDOFCARD")).isEmpty());
    }

};

// As Q_OBJECT is used inside a .cpp file, the generated moc code is included here, after the
// class.
PORTAL_TEST(CardDataTest)
#include "CardDataTest.moc"
