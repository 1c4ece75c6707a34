#include "platform/location/Geocoder.h"

#include "platform/core/Settings.h"

#include <QCoreApplication>
#include <QTimer>

namespace platform {

struct Geocoder::Pending
{
    bool cancelled = false;
};

namespace {

QVariantMap addressOf(const QString &city)
{
    const QString country = QStringLiteral("中国");
    QVariantMap address{{QStringLiteral("Country"), country},
                        {QStringLiteral("CountryCode"), QStringLiteral("CN")},
                        {QStringLiteral("FormattedAddressLines"), QStringList{country + city}}};
    if (!city.isEmpty()) {
        address.insert(QStringLiteral("Name"), city);
        address.insert(QStringLiteral("City"), city);
        address.insert(QStringLiteral("State"), city);
    }
    return address;
}

} // namespace

Geocoder::Geocoder()
    : m_pending(std::make_shared<QList<std::shared_ptr<Pending>>>())
{
}

void Geocoder::reverseGeocodeLocation(const Location &location, CompletionHandler completionHandler)
{
    const Settings &settings = Settings::instance();
    const int delay = qMax(0, settings.value(QStringLiteral("geocoder-delay")).toInt());
    const QString failure = settings.value(QStringLiteral("geocoder-failure"));
    const QString city = settings.value(QStringLiteral("geocoder-city"), QStringLiteral("北京市"));

    auto pending = std::make_shared<Pending>();
    m_pending->append(pending);
    std::weak_ptr<QList<std::shared_ptr<Pending>>> list = m_pending;
    QTimer::singleShot(delay, QCoreApplication::instance(),
                       [pending, list, location, failure, city, handler = std::move(completionHandler)] {
                           if (auto owner = list.lock())
                               owner->removeOne(pending);
                           if (pending->cancelled)
                               handler({}, Error::GeocodeCanceled);
                           else if (failure == QLatin1String("network"))
                               handler({}, Error::Network);
                           else if (failure == QLatin1String("no-result"))
                               handler({}, Error::GeocodeFoundNoResult);
                           else
                               handler({Placemark{location, addressOf(city)}}, std::nullopt);
                       });
}

void Geocoder::cancelGeocode()
{
    for (const std::shared_ptr<Pending> &pending : std::as_const(*m_pending))
        pending->cancelled = true;
    m_pending->clear();
}

} // namespace platform
