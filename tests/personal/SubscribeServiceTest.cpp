/*
 * Runs SubscribeService against the sample portal and checks both the posted requests and the rows
 * that end up in the database. A synchronisation takes a map of addresses, and some cases pass
 * only part of it to limit the run to certain lists. For the classes and the catalogue a stored
 * stamp is sent along and decides whether the reply replaces the rows, while the user's own list
 * is merged into the stored one. ServiceSynchronisation starts a run and waits for the delegate's
 * report, so tables are read after the end. The single requests that change or read subscriptions
 * answer through callbacks instead.
 */
#include "AccountFixtures.h"
#include "DatabaseTest.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "personal/LoginDao.h"
#include "personal/MySubListDao.h"
#include "personal/SubClassDao.h"
#include "personal/SubListDao.h"
#include "personal/SubscribeService.h"
#include "platform/net/HttpQueue.h"
#include "util/FlagDao.h"

#include <QTest>

#include <memory>

namespace {

// The first three paths belong to a synchronisation; the last one changes a single subscription.
const QString serviceClassesPath = QStringLiteral("/app/interfaces/bookcatesdimension.do");
const QString serviceCataloguePath = QStringLiteral("/app/interfaces/bookcateslist.do");
const QString serviceMyListPath = QStringLiteral("/app/interfaces/mybookcateslist.do");
const QString serviceSubscribePath = QStringLiteral("/app/interfaces/mybookcates.do");

// Builds a reply in which only the stamp, the ids and the names made from them vary. The cases
// recognise stored rows by classid, so the other values matter little.
QByteArray serviceClassesReply(const QString &flag, const QStringList &ids)
{
    QVariantList classes;
    for (const QString &id : ids)
        classes.append(QVariantMap{{"classid", id}, {"classname", QStringLiteral("类别") + id}, {"orderid", 1}, {"classbgcolor", "#3168B7"}});
    return RouteReply::json(QVariantMap{{"flag", flag}, {"classes", classes}}).body;
}

// The fields mix texts, a number and a null for bannerid, so the reading of the reply has to cope
// with each of them.
QByteArray serviceCatalogueReply(const QString &flag, const QStringList &ids)
{
    QVariantList columns;
    for (const QString &id : ids)
        columns.append(QVariantMap{{"resourceid", id}, {"resourcename", QStringLiteral("栏目") + id}, {"resourcetype", "2"},
                                   {"commontype", "1"}, {"orderid", 3}, {"classid", "1"}, {"bannerid", QVariant()}});
    return RouteReply::json(QVariantMap{{"flag", flag}, {"resource", columns}}).body;
}

QString serviceStoredStamp(FlagKind kind, const QString &id)
{
    return FlagDao::storedStamp(kind, id);
}

// A row without an id appears as an empty string instead of being left out, so it would still
// upset the comparison with the expected list.
QStringList serviceClassIds()
{
    QStringList ids;
    for (const SubClassEntity &entity : SubClassDao().findSubClass())
        ids.append(entity.classid.value_or(QString()));
    return ids;
}

QStringList serviceColumnIds()
{
    QStringList ids;
    // std::nullopt sets no restriction, so a column stored without a class, like the "old" one
    // below, is returned too.
    for (const SubListEntity &entity : SubListDao().findSublistArray(std::nullopt))
        ids.append(entity.resourceid.value_or(QString()));
    return ids;
}

// One synchronisation to its end; the number of ends the delegate heard.
struct ServiceSynchronisation
{
    // Made without an owner, so the service belongs to this struct and ends with it.
    std::unique_ptr<SubscribeService> service = std::make_unique<SubscribeService>(nullptr);
    int ends = 0;

    ServiceSynchronisation()
    {
        // The callback holds the address of this object, so the object must not be moved after its
        // construction: the count would go to the old place.
        service->setDelegate({[this] { ++ends; }});
    }

    // Without an argument all the lists are synchronised. The wait is over as soon as one end has
    // been heard, so an object serves for one awaited run: with ends already above zero, another
    // call would return at once. False means that no end came within 15 s.
    bool run(const QVariantMap &urls = SubscribeService::subscribeAddresses())
    {
        service->requesSubscribeData(urls);
        return Touch::waitFor([this] { return ends > 0; }, 15000);
    }
};

} // namespace

// The subscription requests against the sample portal, merged into the real tables.
class SubscribeServiceTest : public DatabaseTest
{
    Q_OBJECT

private slots:
    // Kinds 8 and 9 follow the flag rule: a first or changed stamp stores the reply's rows in
    // place of the old ones; the same stamp, a blank stored stamp, a refusal or broken JSON keep
    // what is stored.
    void theCachesFollowTheFlagRule_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("kind");
        // 8 stands for the classes and 9 for the catalogue; the case turns the number into the
        // matching enumerator.
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("storedFlag");
        QTest::addColumn<QString>("behaviour");
        // Whether the reply's rows are expected in place of the old ones.
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<QString>("flagAfter");
        for (const auto &[path, kind] : {std::pair{serviceClassesPath, 8}, std::pair{serviceCataloguePath, 9}}) {
            QTest::addRow("%d, no row", kind) << path << kind << false << "" << "" << true << "f2";
            QTest::addRow("%d, same flag", kind) << path << kind << true << "f2" << "" << false << "f2";
            // The stored "f1" is sent and the portal answers with "f2": the rows are replaced, and
            // "f2" is stored for the next run.
            QTest::addRow("%d, new flag", kind) << path << kind << true << "f1" << "" << true << "f2";
            QTest::addRow("%d, blank stored flag", kind) << path << kind << true << " " << "" << false << " ";
            // In this row and the two after it the stamp has to stay "f1" along with the old rows.
            // Were "f2" stored without its rows, the next run would see the same stamp and keep
            // the outdated rows.
            QTest::addRow("%d, errorCode", kind) << path << kind << true << "f1" << "errorCode" << false << "f1";
            QTest::addRow("%d, broken JSON", kind) << path << kind << true << "f1" << "brokenJson" << false << "f1";
            QTest::addRow("%d, server error", kind) << path << kind << true << "f1" << "http500" << false << "f1";
        }
    }

    void theCachesFollowTheFlagRule()
    {
        QFETCH(QString, path);
        QFETCH(int, kind);
        QFETCH(bool, stored);
        QFETCH(QString, storedFlag);
        QFETCH(QString, behaviour);
        QFETCH(bool, replaced);
        QFETCH(QString, flagAfter);
        const bool classes = kind == 8;
        const FlagKind flagKind = classes ? FlagKind::SubscriptionDimensions : FlagKind::SubscriptionList;
        // The stamp is stored under the kind together with this id, so both are needed to write it
        // here and to read it back at the end.
        const QString resourceId = classes ? SubscribeService::classesResourceId : SubscribeService::catalogueResourceId;
        if (stored) {
            QVERIFY(FlagDao().doInsert(FlagEntity::of(flagKind, resourceId, storedFlag)));
            // The old row goes into both tables whatever the kind, but only the kind under test
            // gets a stamp, and only its table is compared.
            QVERIFY(SubClassDao().doInsert({QStringLiteral("old"), QStringLiteral("旧类别"), QStringLiteral("1"), QStringLiteral("#000000")}));
            QVERIFY(SubListDao().doInsert(SubListEntity{.resourceid = QStringLiteral("old")}));
        }
        SamplePortal &portal = m_harness->portal();
        // Both addresses are requested in each data row, so both need an answer; the behaviour is
        // set only for the path under test.
        AccountFixtures::answerWith(portal, serviceClassesPath, serviceClassesReply(QStringLiteral("f2"), {"1", "2"}));
        AccountFixtures::answerWith(portal, serviceCataloguePath, serviceCatalogueReply(QStringLiteral("f2"), {"11", "12", "13"}));
        portal.setBehaviour(path, RouteBehaviour::fromName(behaviour));

        ServiceSynchronisation sync;
        // The address of the user's list is left out, which the last check of this case relies on.
        QVERIFY(sync.run({{"classUrl", SubscribeService::subscribeAddresses().value("classUrl")},
                          {"list", SubscribeService::subscribeAddresses().value("list")}}));
        QCOMPARE(sync.ends, 1);
        // The service lets go of its queue once the run has ended.
        QVERIFY(!sync.service->queue());
        // The stored stamp goes out unchanged, even the blank one; without a stored row the field
        // is expected to be empty.
        QCOMPARE(portal.posted(path).value(0).field("flag"), stored ? storedFlag : QString());
        QCOMPARE(serviceStoredStamp(flagKind, resourceId), flagAfter);
        const QStringList expected = replaced ? (classes ? QStringList{"1", "2"} : QStringList{"11", "12", "13"})
                                              : (stored ? QStringList{"old"} : QStringList{});
        QCOMPARE(classes ? serviceClassIds() : serviceColumnIds(), expected);
        // The user's list was not asked for.
        QVERIFY(portal.posted(serviceMyListPath).isEmpty());
    }

    // The user's list only adds: a stored column keeps its rank and time, a new one comes with
    // the reply's time, one the portal no longer lists stays, and a row without an id is skipped.
    void theUsersListOnlyAdds()
    {
        // The user's list is asked for in the name of the stored login, whose id has to appear in
        // the request.
        QVERIFY(LoginDao().doInsert({.loginid = QStringLiteral("u-7"), .name = QStringLiteral("林木森")}));
        MySubListDao dao;
        QVERIFY(dao.doInsert({QStringLiteral("101"), std::nullopt, QStringLiteral("100")}));
        // std::nullopt leaves a column as it is: the rank becomes 2 while the time stays 100.
        QVERIFY(dao.doUpdate({QStringLiteral("101"), QStringLiteral("2"), std::nullopt}));
        QVERIFY(dao.doInsert({QStringLiteral("gone"), std::nullopt, QStringLiteral("50")}));
        // For "101" the reply differs from what is stored, with time 999 against 100, so an
        // overwrite would show. The time of "23" comes as a number too large for 32 bits, and the
        // last row has a null id.
        const QVariantList resource{QVariantMap{{"resourceid", "101"}, {"oprtime", "999"}, {"topid", "0"}},
                                    QVariantMap{{"resourceid", "23"}, {"oprtime", 1765400000000LL}},
                                    QVariantMap{{"resourceid", QVariant()}, {"oprtime", "7"}}};
        AccountFixtures::answerWith(m_harness->portal(), serviceMyListPath, RouteReply::json(QVariantMap{{"resource", resource}}).body);

        ServiceSynchronisation sync;
        QVERIFY(sync.run({{"mylist", SubscribeService::subscribeAddresses().value("mylist")}}));
        QCOMPARE(m_harness->portal().posted(serviceMyListPath).value(0).field("loginid"), QStringLiteral("u-7"));
        QVERIFY(m_harness->portal().posted(serviceClassesPath).isEmpty());
        const QList<MySubListEntity> rows = dao.findTitles();
        // The stored "101" and "gone" plus the new "23"; the row without an id adds nothing.
        QCOMPARE(rows.size(), 3);
        // The rows are compared by position: "101" with rank 2 comes first, then the two of rank
        // 0, the newer one ahead.
        QCOMPARE(rows.at(0), (MySubListEntity{"101", "2", "100"}));
        // The number has to be stored with all its digits, not in an exponent form, and a new
        // column starts with rank 0.
        QCOMPARE(rows.at(1), (MySubListEntity{"23", "0", "1765400000000"}));
        QCOMPARE(rows.at(2), (MySubListEntity{"gone", "0", "50"}));
    }

    // The delegate hears of the end once per synchronisation, whatever became of its requests.
    void theEndIsReportedWhateverTheOutcome_data()
    {
        QTest::addColumn<QString>("behaviour");
        // The number of rows expected both for the classes and for the user's list; the catalogue
        // is only checked for being filled or empty.
        QTest::addColumn<int>("classes");
        // The sample portal's own data hold three classes, and three subscriptions for a login
        // that has changed nothing.
        QTest::newRow("success") << "" << 3;
        QTest::newRow("dropped") << "drop" << 0;
        QTest::newRow("server error") << "http500" << 0;
        QTest::newRow("errorCode") << "errorCode" << 0;
    }

    void theEndIsReportedWhateverTheOutcome()
    {
        QFETCH(QString, behaviour);
        QFETCH(int, classes);
        QVERIFY(LoginDao().doInsert({.loginid = QStringLiteral("u-1")}));
        for (const QString &path : {serviceClassesPath, serviceCataloguePath, serviceMyListPath})
            m_harness->portal().setBehaviour(path, RouteBehaviour::fromName(behaviour));
        ServiceSynchronisation sync;
        QVERIFY(sync.run());
        // Leaves time for a second report, which would otherwise come after the comparison and go
        // unnoticed.
        QTest::qWait(50);
        QCOMPARE(sync.ends, 1);
        QCOMPARE(serviceClassIds().size(), classes);
        QCOMPARE(!serviceColumnIds().isEmpty(), classes > 0);
        QCOMPARE(MySubListDao().findTitles().size(), classes);
    }

    // A second synchronisation while one runs cancels the first's requests and reuses its
    // queue: the first run's end does not drop the new requests, and one end is reported.
    void aSecondSynchronisationTakesOverTheQueue()
    {
        QVERIFY(LoginDao().doInsert({.loginid = QStringLiteral("u-2")}));
        SamplePortal &portal = m_harness->portal();
        // The delay keeps the first run's requests open while the second run starts.
        for (const QString &path : {serviceClassesPath, serviceCataloguePath, serviceMyListPath})
            portal.setBehaviour(path, RouteBehaviour::fromName(QStringLiteral("late"), 400));
        ServiceSynchronisation sync;
        sync.service->requesSubscribeData(SubscribeService::subscribeAddresses());
        // A QPointer turns null when the queue is deleted, so its end can be observed below; a
        // plain pointer would dangle.
        QPointer<platform::HttpQueue> queue = sync.service->queue();
        QVERIFY(queue);
        // Waits until the portal has received a request of the first run, so that the second run
        // cancels work that is really under way.
        QTRY_COMPARE(portal.posted(serviceMyListPath).size(), 1);
        // From here on the portal answers without delay, so the second run can finish before the
        // first run's late answers are due.
        portal.clearBehaviours();
        QVERIFY(sync.run());
        QVERIFY(!sync.service->queue());
        // The service gives up the queue at the end of the run, but the object itself may be
        // deleted a little later, so this has to be waited for.
        QVERIFY(Touch::waitFor([&] { return !queue; }));
        // Outlasts the 400 set for the late answers, so a leftover of the first run would have
        // shown itself as a second end by now.
        QTest::qWait(500);
        QCOMPARE(sync.ends, 1);
        QCOMPARE(serviceClassIds().size(), 3);
        QCOMPARE(MySubListDao().findTitles().size(), 3);
        // Both runs reached the portal, although only one end was reported.
        QCOMPARE(portal.posted(serviceClassesPath).size(), 2);
    }

    // "mybookcates.do" succeeds only on "result" "success"; anything else fails once.
    void subscribingSucceedsOnlyOnSuccess_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("success") << QByteArray(R"({"result":"success"})") << "" << true;
        QTest::newRow("fail") << QByteArray(R"({"result":"fail"})") << "" << false;
        // A JSON true is not the text "success", so it must not be converted into an approval.
        QTest::newRow("not text") << QByteArray(R"({"result":true})") << "" << false;
        QTest::newRow("no JSON") << QByteArray("<html>") << "" << false;
        QTest::newRow("empty") << QByteArray() << "" << false;
        // In this row and the next the body would mean success; the broken transfer or the
        // server's error status has to outweigh it.
        QTest::newRow("dropped") << QByteArray(R"({"result":"success"})") << "drop" << false;
        QTest::newRow("server error") << QByteArray(R"({"result":"success"})") << "http500" << false;
    }

    void subscribingSucceedsOnlyOnSuccess()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, behaviour);
        QFETCH(bool, succeeds);
        AccountFixtures::answerWith(m_harness->portal(), serviceSubscribePath, body);
        m_harness->portal().setBehaviour(serviceSubscribePath, RouteBehaviour::fromName(behaviour));
        int successes = 0;
        int failures = 0;
        QObject owner;
        // The service is a temporary that is gone at the end of this statement, while the request
        // runs on. The callbacks arrive all the same, and they write to local variables, so the
        // case has to wait for one of them.
        SubscribeService(&owner).requestMybookcates({{"loginid", "u-3"}, {"resourceid", "101"}, {"type", "1"}}, [&] { ++successes; },
                                                [&](const Failure &) { ++failures; });
        QVERIFY(Touch::waitFor([&] { return successes + failures > 0; }, 10000));
        // Gives a second callback time to arrive, so that the counts prove a single report.
        QTest::qWait(50);
        QCOMPARE(successes, succeeds ? 1 : 0);
        QCOMPARE(failures, succeeds ? 0 : 1);
        const PostedRequest posted = m_harness->portal().posted(serviceSubscribePath).value(0);
        // Everything after the first four fields is compared, so an additional parameter or a
        // different order would fail here.
        QCOMPARE(posted.fieldNames().mid(4), (QStringList{"loginid", "resourceid", "type"}));
        QCOMPARE(posted.field("type"), QStringLiteral("1"));
    }

    // The sample portal keeps each login's subscriptions.
    void thePortalKeepsSubscriptionsPerLogin()
    {
        bool done = false;
        QObject owner;
        // Type 1 subscribes and type 2 unsubscribes. The failure callback is empty, so a refused
        // request shows as the wait running out.
        SubscribeService(&owner).requestMybookcates({{"loginid", "u-4"}, {"resourceid", "105"}, {"type", "1"}}, [&] { done = true; }, {});
        QVERIFY(Touch::waitFor([&] { return done; }));
        // The flag serves both requests and has to be cleared, or the second wait would be over
        // before its answer came.
        done = false;
        SubscribeService(&owner).requestMybookcates({{"loginid", "u-4"}, {"resourceid", "101"}, {"type", "2"}}, [&] { done = true; }, {});
        QVERIFY(Touch::waitFor([&] { return done; }));
        QString mine;
        QString others;
        // Both lists are requested together, each filling its own text, so the wait below needs
        // both to have arrived.
        SubscribeService(&owner).requestMySubList({{"loginid", "u-4"}}, [&](const QString &text) { mine = text; }, {});
        SubscribeService(&owner).requestMySubList({{"loginid", "u-5"}}, [&](const QString &text) { others = text; }, {});
        QVERIFY(Touch::waitFor([&] { return !mine.isEmpty() && !others.isEmpty(); }));
        // The ids are looked for with their quotation marks, so that 105 is not found inside a
        // longer number.
        QVERIFY(mine.contains(QStringLiteral("\"105\"")));
        QVERIFY(!mine.contains(QStringLiteral("\"101\"")));
        // The other login still has "101", which shows that it belongs to the starting list and
        // that the removal reached only the first login.
        QVERIFY(others.contains(QStringLiteral("\"101\"")));
        QVERIFY(!others.contains(QStringLiteral("\"105\"")));
    }
};

PORTAL_TEST(SubscribeServiceTest)
#include "SubscribeServiceTest.moc"
