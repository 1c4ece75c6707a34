#include "HarnessTest.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "platform/core/Settings.h"
#include "platform/location/LocationManager.h"

#include <QTest>

using platform::Location;
using platform::LocationManager;
using Status = LocationManager::AuthorizationStatus;
using Error = LocationManager::Error;

namespace {

// Metres northwards as degrees of latitude.
double north(double metres)
{
    return metres / 111195.0;
}

struct Heard
{
    QList<Location> fixes;
    QList<Error> failures;
    QList<Status> statuses;

    LocationManager::Delegate delegate()
    {
        return {[this](LocationManager &, const QList<Location> &locations) { fixes += locations; },
                [this](LocationManager &, Error error) { failures.append(error); },
                [this](LocationManager &, Status status) { statuses.append(status); }};
    }
};

void setSetting(const char *key, const QString &value)
{
    platform::Settings::instance().setCommandLineValue(QString::fromLatin1(key), value);
}

} // namespace

class LocationManagerTest : public HarnessTest
{
    Q_OBJECT

private slots:
    void startDeliversTheConfiguredPosition_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("fixExpected");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::newRow("unset: central Beijing") << QString() << true << 39.9087 << 116.3975;
        QTest::newRow("configured") << QStringLiteral(" 31.2304 , 121.4737") << true << 31.2304 << 121.4737;
        QTest::newRow("unreadable") << QStringLiteral("north pole") << false << 0.0 << 0.0;
        QTest::newRow("out of range") << QStringLiteral("91,10") << false << 0.0 << 0.0;
    }
    void startDeliversTheConfiguredPosition()
    {
        QFETCH(QString, setting);
        QFETCH(bool, fixExpected);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        if (!setting.isEmpty())
            setSetting("location", setting);

        Heard heard;
        LocationManager manager;
        manager.setDelegate(heard.delegate());
        manager.setDesiredAccuracy(platform::kCLLocationAccuracyHundredMeters);
        manager.requestAlwaysAuthorization();
        manager.startUpdatingLocation();
        QVERIFY2(heard.fixes.isEmpty() && heard.statuses.isEmpty(), "answers come later, never inside the call");

        QVERIFY(Touch::waitFor([&] { return !heard.fixes.isEmpty() || !heard.failures.isEmpty(); }));
        QCOMPARE(heard.statuses, QList<Status>{Status::AuthorizedAlways});
        if (fixExpected) {
            QCOMPARE(heard.fixes.size(), 1);
            QCOMPARE(heard.fixes.first().latitude, latitude);
            QCOMPARE(heard.fixes.first().longitude, longitude);
            QCOMPARE(heard.fixes.first().horizontalAccuracy, 100.0);
            QVERIFY(heard.failures.isEmpty());
            QCOMPARE(manager.location()->latitude, latitude);
        } else {
            QCOMPARE(heard.failures, QList<Error>{Error::LocationUnknown});
            QVERIFY(heard.fixes.isEmpty());
            QVERIFY(!manager.location());
        }
    }

    void authorisationDecidesWhetherUpdatesArrive_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<Status>("status");
        QTest::addColumn<bool>("updates");
        QTest::newRow("always, allowed") << "always" << "allow" << Status::AuthorizedAlways << true;
        QTest::newRow("when in use, allowed") << "whenInUse" << "allow" << Status::AuthorizedWhenInUse << true;
        QTest::newRow("no request: asked at start") << "none" << "allow" << Status::AuthorizedAlways << true;
        QTest::newRow("always, denied") << "always" << "deny" << Status::Denied << false;
        QTest::newRow("no request, restricted") << "none" << "restricted" << Status::Restricted << false;
    }
    void authorisationDecidesWhetherUpdatesArrive()
    {
        QFETCH(QString, request);
        QFETCH(QString, answer);
        QFETCH(Status, status);
        QFETCH(bool, updates);
        setSetting("location-authorization", answer);

        Heard heard;
        LocationManager manager;
        manager.setDelegate(heard.delegate());
        if (request == QLatin1String("always"))
            manager.requestAlwaysAuthorization();
        else if (request == QLatin1String("whenInUse"))
            manager.requestWhenInUseAuthorization();
        manager.startUpdatingLocation();
        QVERIFY(Touch::waitFor([&] { return !heard.statuses.isEmpty(); }));
        QCOMPARE(manager.authorizationStatus(), status);
        QVERIFY(Touch::waitFor([&] { return !heard.fixes.isEmpty() || !heard.failures.isEmpty(); }));
        QCOMPARE(heard.fixes.size(), updates ? 1 : 0);
        QCOMPARE(heard.failures, updates ? QList<Error>{} : QList<Error>{Error::Denied});

        // The person is asked once: a later request changes nothing.
        manager.requestWhenInUseAuthorization();
        QTest::qWait(20);
        QCOMPARE(heard.statuses.size(), 1);
        LocationManager::simulateLocation(Location{39.95, 116.40, 0});
        QCOMPARE(heard.fixes.size(), updates ? 2 : 0);
    }

    void distanceFilterHoldsBackSmallMoves_data()
    {
        QTest::addColumn<double>("filter");
        QTest::addColumn<double>("move");
        QTest::addColumn<int>("fixes");
        QTest::newRow("10 m, moved 50 m") << 10.0 << 50.0 << 2;
        QTest::newRow("100 m, moved 50 m") << 100.0 << 50.0 << 1;
        QTest::newRow("100 m, moved 150 m") << 100.0 << 150.0 << 2;
        QTest::newRow("no filter, standing still") << platform::kCLDistanceFilterNone << 0.0 << 2;
    }
    void distanceFilterHoldsBackSmallMoves()
    {
        QFETCH(double, filter);
        QFETCH(double, move);
        QFETCH(int, fixes);
        setSetting("location", QStringLiteral("30,120"));

        Heard heard;
        LocationManager manager;
        manager.setDelegate(heard.delegate());
        manager.setDistanceFilter(filter);
        manager.startUpdatingLocation();
        QVERIFY(Touch::waitFor([&] { return heard.fixes.size() == 1; }));

        LocationManager::simulateLocation(Location{30 + north(move), 120, 0});
        QCOMPARE(heard.fixes.size(), fixes);
        QCOMPARE(platform::Settings::instance().value(QStringLiteral("location")),
                 QStringLiteral("%1,120").arg(30 + north(move), 0, 'g', 12));
    }

    void stoppedManagersHearNothing()
    {
        Heard stopped;
        Heard running;
        LocationManager first;
        LocationManager second;
        first.setDelegate(stopped.delegate());
        second.setDelegate(running.delegate());
        first.startUpdatingLocation();
        second.startUpdatingLocation();
        first.stopUpdatingLocation();
        QVERIFY(Touch::waitFor([&] { return running.fixes.size() == 1; }));
        QVERIFY(!first.isUpdatingLocation());

        LocationManager::simulateLocation(Location{31, 121, 0});
        LocationManager::simulateFailure(Error::Network);
        QCOMPARE(running.fixes.size(), 2);
        QCOMPARE(running.failures, QList<Error>{Error::Network});
        QVERIFY(stopped.fixes.isEmpty());
        QVERIFY(stopped.failures.isEmpty());
    }

    void aDelegateThatAnswersOnlyUpdatesIsSpared()
    {
        setSetting("location", QStringLiteral("unreadable"));
        int updates = 0;
        LocationManager manager;
        manager.setDelegate({[&](LocationManager &, const QList<Location> &) { ++updates; }, {}, {}});
        manager.startUpdatingLocation();
        QTest::qWait(20);
        LocationManager::simulateLocation(Location{30, 120, 0});
        QCOMPARE(updates, 1);
    }
};

PORTAL_TEST(LocationManagerTest)
#include "LocationManagerTest.moc"
