#include "TestRegistry.h"

#include "platform/core/NotificationCenter.h"

#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

using platform::Notification;
using platform::NotificationCenter;

class NotificationCenterTest : public QObject
{
    Q_OBJECT

private slots:
    void deliversInOrderOfRegistrationWithObjectAndUserInfo()
    {
        NotificationCenter center;
        QObject first;
        QObject second;
        const int plainObserver = 0;
        QStringList calls;
        QList<Notification> received;
        center.addObserver(&second, QStringLiteral("refreshCacheDetailText"), nullptr, [&](const Notification &n) {
            calls << QStringLiteral("second");
            received << n;
        });
        center.addObserver(&plainObserver, QStringLiteral("refreshCacheDetailText"), nullptr,
                           [&](const Notification &) { calls << QStringLiteral("plain"); });
        center.addObserver(&first, QStringLiteral("refreshCacheDetailText"), nullptr, [&](const Notification &) {
            calls << QStringLiteral("first");
        });
        center.addObserver(&first, QStringLiteral("validateOK"), nullptr, [&](const Notification &) { calls << QStringLiteral("other"); });

        center.postNotificationName(QStringLiteral("refreshCacheDetailText"), QStringLiteral("12.5"),
                                    {{QStringLiteral("kind"), QStringLiteral("cache")}});
        QCOMPARE(calls, (QStringList{QStringLiteral("second"), QStringLiteral("plain"), QStringLiteral("first")}));
        QCOMPARE(received.first().name, QStringLiteral("refreshCacheDetailText"));
        QCOMPARE(received.first().object.toString(), QStringLiteral("12.5"));
        QCOMPARE(received.first().userInfo.value(QStringLiteral("kind")).toString(), QStringLiteral("cache"));
        QVERIFY(!received.first().sender());
    }

    void senderFilter_data()
    {
        QTest::addColumn<bool>("observeOneSender");
        QTest::addColumn<int>("postedBy");
        QTest::addColumn<bool>("delivered");
        QTest::newRow("any sender, from the player") << false << 0 << true;
        QTest::newRow("any sender, from another") << false << 1 << true;
        QTest::newRow("any sender, without object") << false << 2 << true;
        QTest::newRow("the player, from the player") << true << 0 << true;
        QTest::newRow("the player, from another") << true << 1 << false;
        QTest::newRow("the player, without object") << true << 2 << false;
    }

    void senderFilter()
    {
        QFETCH(bool, observeOneSender);
        QFETCH(int, postedBy);
        QFETCH(bool, delivered);
        NotificationCenter center;
        QObject observer;
        QObject player;
        QObject another;
        QObject *senders[] = {&player, &another, nullptr};
        QObject *seen = nullptr;
        int calls = 0;
        center.addObserver(&observer, QStringLiteral("finished"), observeOneSender ? &player : nullptr, [&](const Notification &n) {
            ++calls;
            seen = n.sender();
        });
        center.postNotificationName(QStringLiteral("finished"), senders[postedBy]);
        QCOMPARE(calls, delivered ? 1 : 0);
        if (delivered)
            QCOMPARE(seen, senders[postedBy]);
    }

    void removal_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("stillHeard");
        QTest::newRow("every name") << 0 << QStringList{};
        QTest::newRow("one name") << 1 << QStringList{QStringLiteral("b"), QStringLiteral("b from player")};
        QTest::newRow("one name and sender") << 2 << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    }

    void removal()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, stillHeard);
        NotificationCenter center;
        QObject observer;
        QObject player;
        QStringList heard;
        center.addObserver(&observer, QStringLiteral("a"), nullptr, [&](const Notification &) { heard << QStringLiteral("a"); });
        center.addObserver(&observer, QStringLiteral("b"), nullptr, [&](const Notification &) { heard << QStringLiteral("b"); });
        center.addObserver(&observer, QStringLiteral("b"), &player, [&](const Notification &) { heard << QStringLiteral("b from player"); });
        if (kind == 0)
            center.removeObserver(&observer);
        else if (kind == 1)
            center.removeObserver(&observer, QStringLiteral("a"));
        else
            center.removeObserver(&observer, QStringLiteral("b"), &player);
        center.postNotificationName(QStringLiteral("a"));
        center.postNotificationName(QStringLiteral("b"), &player);
        QCOMPARE(heard, stillHeard);
        // What is still registered, by observer, name and exact sender.
        QCOMPARE(center.isObserving(&observer, QStringLiteral("a")), stillHeard.contains(QStringLiteral("a")));
        QCOMPARE(center.isObserving(&observer, QStringLiteral("b")), stillHeard.contains(QStringLiteral("b")));
        QCOMPARE(center.isObserving(&observer, QStringLiteral("b"), &player), stillHeard.contains(QStringLiteral("b from player")));
        QVERIFY(!center.isObserving(&observer, QStringLiteral("a"), &player));
        QVERIFY(!center.isObserving(&player, QStringLiteral("b"), &player));
    }

    void destroyedObserverIsNeverCalled()
    {
        NotificationCenter center;
        int calls = 0;
        auto *cell = new QObject;
        center.addObserver(cell, QStringLiteral("refreshCacheDetailText"), nullptr, [&](const Notification &) { ++calls; });
        delete cell;
        center.postNotificationName(QStringLiteral("refreshCacheDetailText"));
        QCOMPARE(calls, 0);

        // An observer that an earlier one destroys during the same post is skipped.
        auto *later = new QObject;
        QObject earlier;
        center.addObserver(&earlier, QStringLiteral("close"), nullptr, [&](const Notification &) { delete later; });
        center.addObserver(later, QStringLiteral("close"), nullptr, [&](const Notification &) { ++calls; });
        center.postNotificationName(QStringLiteral("close"));
        QCOMPARE(calls, 0);
    }

    void deliveryIsSynchronousOnThePostingThread()
    {
        NotificationCenter &center = NotificationCenter::defaultCenter();
        QObject observer;
        // A worker the wait gave up on may still post: the delivery writes a share of its own.
        const auto deliveredOn = std::make_shared<std::atomic<QThread *>>(nullptr);
        center.addObserver(&observer, QStringLiteral("fromWorker"), nullptr,
                           [deliveredOn](const Notification &) { *deliveredOn = QThread::currentThread(); });
        QThread *worker = QThread::create([] { NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("fromWorker")); });
        worker->start();
        QVERIFY(worker->wait(Patience::milliseconds));
        QCOMPARE(deliveredOn->load(), worker);
        delete worker;
    }
};

PORTAL_TEST(NotificationCenterTest)
#include "NotificationCenterTest.moc"
