#include "TestRegistry.h"

#include "platform/net/Reachability.h"

#include <QSignalSpy>
#include <QTest>

using platform::Reachability;

class ReachabilityTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Reachability::shared().clearOverride(); }

    void overrideDecidesTheStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<bool>("viaWiFi");
        QTest::addColumn<bool>("viaWWAN");
        QTest::newRow("offline") << int(Reachability::NotReachable) << false << false << false;
        QTest::newRow("Wi-Fi") << int(Reachability::ReachableViaWiFi) << true << true << false;
        QTest::newRow("cellular") << int(Reachability::ReachableViaWWAN) << true << false << true;
    }

    void overrideDecidesTheStatus()
    {
        QFETCH(int, status);
        QFETCH(bool, reachable);
        QFETCH(bool, viaWiFi);
        QFETCH(bool, viaWWAN);
        Reachability &reachability = Reachability::shared();
        const auto machine = reachability.currentReachabilityStatus();
        const auto wanted = Reachability::NetworkStatus(status);
        QSignalSpy changes(&reachability, &Reachability::reachabilityChanged);

        reachability.setOverride(wanted);
        QVERIFY(reachability.hasOverride());
        QCOMPARE(reachability.currentReachabilityStatus(), wanted);
        QCOMPARE(reachability.isReachable(), reachable);
        QCOMPARE(reachability.isReachableViaWiFi(), viaWiFi);
        QCOMPARE(reachability.isReachableViaWWAN(), viaWWAN);
        reachability.setOverride(wanted);
        QCOMPARE(changes.size(), wanted == machine ? 0 : 1);
        if (!changes.isEmpty())
            QCOMPARE(changes.first().first().value<Reachability::NetworkStatus>(), wanted);

        reachability.clearOverride();
        QVERIFY(!reachability.hasOverride());
        QCOMPARE(reachability.currentReachabilityStatus(), machine);
        QCOMPARE(changes.size(), wanted == machine ? 0 : 2);
    }
};

PORTAL_TEST(ReachabilityTest)
#include "ReachabilityTest.moc"
