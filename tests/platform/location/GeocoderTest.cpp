#include "HarnessTest.h"
#include "TestRegistry.h"
#include "Touch.h"

#include "platform/core/Settings.h"
#include "platform/location/Geocoder.h"

#include <QTest>

#include <memory>

using platform::Geocoder;
using platform::Location;
using platform::Placemark;

namespace {

struct Answer
{
    bool arrived = false;
    QList<Placemark> placemarks;
    std::optional<Geocoder::Error> error;
};

// A request outlives its geocoder, and may answer after the case has stopped waiting: the
// answer lands in a share of its own.
Geocoder::CompletionHandler recordInto(const std::shared_ptr<Answer> &answer)
{
    return [answer](const QList<Placemark> &placemarks, std::optional<Geocoder::Error> error) {
        QVERIFY(!answer->arrived);
        *answer = {true, placemarks, error};
    };
}

} // namespace

class GeocoderTest : public HarnessTest
{
    Q_OBJECT

private slots:
    void answersFromTheSettings_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<int>("placemarks");
        QTest::addColumn<QVariant>("city");
        QTest::addColumn<int>("error");
        const int none = -1;
        QTest::newRow("default city") << QStringList{} << 1 << QVariant(QStringLiteral("北京市")) << none;
        QTest::newRow("configured city, late") << QStringList{"geocoder-city", "上海市", "geocoder-delay", "40"} << 1
                                               << QVariant(QStringLiteral("上海市")) << none;
        QTest::newRow("no city there") << QStringList{"geocoder-city", ""} << 1 << QVariant() << none;
        QTest::newRow("network failure") << QStringList{"geocoder-failure", "network"} << 0 << QVariant()
                                         << int(Geocoder::Error::Network);
        QTest::newRow("nothing found") << QStringList{"geocoder-failure", "no-result"} << 0 << QVariant()
                                       << int(Geocoder::Error::GeocodeFoundNoResult);
    }
    void answersFromTheSettings()
    {
        QFETCH(QStringList, settings);
        QFETCH(int, placemarks);
        QFETCH(QVariant, city);
        QFETCH(int, error);
        for (qsizetype i = 0; i + 1 < settings.size(); i += 2)
            platform::Settings::instance().setCommandLineValue(settings.at(i), settings.at(i + 1));

        const auto answer = std::make_shared<Answer>();
        const Location where{31.2304, 121.4737, 65};
        {
            Geocoder geocoder;
            geocoder.reverseGeocodeLocation(where, recordInto(answer));
            QVERIFY2(!answer->arrived, "the answer comes later, never inside the call");
        }
        QVERIFY2(Touch::waitFor([&] { return answer->arrived; }), "the request outlives its geocoder");
        QCOMPARE(answer->placemarks.size(), placemarks);
        QCOMPARE(answer->error ? int(*answer->error) : -1, error);
        if (placemarks == 0)
            return;
        const Placemark &placemark = answer->placemarks.first();
        QCOMPARE(placemark.location.latitude, where.latitude);
        QCOMPARE(placemark.addressDictionary.value(QStringLiteral("City")), city);
        QCOMPARE(placemark.addressDictionary.value(QStringLiteral("Country")).toString(), QStringLiteral("中国"));
        QCOMPARE(placemark.addressDictionary.value(QStringLiteral("CountryCode")).toString(), QStringLiteral("CN"));
    }

    void cancelEndsPendingRequestsOnly()
    {
        platform::Settings::instance().setCommandLineValue(QStringLiteral("geocoder-delay"), QStringLiteral("30"));
        Geocoder geocoder;
        const auto cancelled = std::make_shared<Answer>();
        const auto later = std::make_shared<Answer>();
        geocoder.reverseGeocodeLocation(Location{}, recordInto(cancelled));
        geocoder.cancelGeocode();
        geocoder.reverseGeocodeLocation(Location{}, recordInto(later));

        QVERIFY(Touch::waitFor([&] { return cancelled->arrived && later->arrived; }));
        QVERIFY(cancelled->placemarks.isEmpty());
        QCOMPARE(cancelled->error, std::optional<Geocoder::Error>(Geocoder::Error::GeocodeCanceled));
        QCOMPARE(later->placemarks.size(), 1);
        QVERIFY(!later->error);
    }
};

PORTAL_TEST(GeocoderTest)
#include "GeocoderTest.moc"
