#include "platform/location/LocationManager.h"

#include "platform/core/Settings.h"

#include <QTimer>

#include <algorithm>

namespace platform {

namespace {

const QString locationKey = QStringLiteral("location");
const QString authorizationKey = QStringLiteral("location-authorization");
// Tian'anmen Square: somewhere plausible for a ministry's reader.
const Location defaultPosition{39.9087, 116.3975, 0};
// What the receiver reports when asked for the best it can do.
constexpr double bestAccuracy = 5;

QList<LocationManager *> &liveManagers()
{
    static QList<LocationManager *> managers;
    return managers;
}

// Walks a copy: a delegate may destroy managers, which are then skipped.
template <typename Call>
void forEachLiveManager(Call call)
{
    const QList<LocationManager *> managers = liveManagers();
    for (LocationManager *manager : managers) {
        if (liveManagers().contains(manager))
            call(manager);
    }
}

} // namespace

LocationManager::LocationManager(QObject *parent)
    : QObject(parent)
{
    liveManagers().append(this);
}

LocationManager::~LocationManager()
{
    liveManagers().removeOne(this);
}

void LocationManager::setDelegate(Delegate delegate)
{
    m_delegate = std::move(delegate);
}

void LocationManager::setDesiredAccuracy(double metres)
{
    m_desiredAccuracy = metres;
}

void LocationManager::setDistanceFilter(double metres)
{
    m_distanceFilter = metres;
}

void LocationManager::requestWhenInUseAuthorization()
{
    requestAuthorization(AuthorizationStatus::AuthorizedWhenInUse);
}

void LocationManager::requestAlwaysAuthorization()
{
    requestAuthorization(AuthorizationStatus::AuthorizedAlways);
}

bool LocationManager::isAuthorized() const
{
    return m_status == AuthorizationStatus::AuthorizedAlways || m_status == AuthorizationStatus::AuthorizedWhenInUse;
}

void LocationManager::requestAuthorization(AuthorizationStatus granted)
{
    // As on the device, the person is asked once; later requests change nothing.
    if (m_status != AuthorizationStatus::NotDetermined || m_requestPending)
        return;
    m_requestPending = true;
    QTimer::singleShot(0, this, [this, granted] {
        m_requestPending = false;
        const QString answer = Settings::instance().value(authorizationKey, QStringLiteral("allow"));
        if (answer == QLatin1String("deny"))
            m_status = AuthorizationStatus::Denied;
        else if (answer == QLatin1String("restricted"))
            m_status = AuthorizationStatus::Restricted;
        else
            m_status = granted;
        if (m_delegate.didChangeAuthorizationStatus)
            m_delegate.didChangeAuthorizationStatus(*this, m_status);
        answerUpdates();
    });
}

void LocationManager::startUpdatingLocation()
{
    if (m_updating)
        return;
    m_updating = true;
    m_lastDelivered.reset();
    if (m_status == AuthorizationStatus::NotDetermined) {
        // Older systems ask by themselves when updates start, for the whole time.
        requestAuthorization(AuthorizationStatus::AuthorizedAlways);
        return;
    }
    QTimer::singleShot(0, this, [this] { answerUpdates(); });
}

void LocationManager::answerUpdates()
{
    if (!m_updating)
        return;
    if (isAuthorized())
        deliverCurrentPosition();
    else
        fail(Error::Denied);
}

void LocationManager::stopUpdatingLocation()
{
    m_updating = false;
}

void LocationManager::deliverCurrentPosition()
{
    const QString text = Settings::instance().value(locationKey);
    if (text.isEmpty()) {
        deliver(defaultPosition);
        return;
    }
    if (const std::optional<Location> position = Location::fromText(text))
        deliver(*position);
    else
        fail(Error::LocationUnknown);
}

void LocationManager::deliver(const Location &location)
{
    if (!m_updating || !isAuthorized())
        return;
    if (m_lastDelivered && m_distanceFilter > 0 && m_lastDelivered->distanceFromLocation(location) < m_distanceFilter)
        return;
    Location fix = location;
    fix.horizontalAccuracy = std::max(m_desiredAccuracy, bestAccuracy);
    m_lastDelivered = fix;
    if (m_delegate.didUpdateLocations)
        m_delegate.didUpdateLocations(*this, {fix});
}

void LocationManager::fail(Error error)
{
    if (m_updating && m_delegate.didFailWithError)
        m_delegate.didFailWithError(*this, error);
}

void LocationManager::simulateLocation(const Location &location)
{
    Settings::instance().setCommandLineValue(
        locationKey, QStringLiteral("%1,%2").arg(location.latitude, 0, 'g', 12).arg(location.longitude, 0, 'g', 12));
    forEachLiveManager([&location](LocationManager *manager) { manager->deliver(location); });
}

void LocationManager::simulateFailure(Error error)
{
    forEachLiveManager([error](LocationManager *manager) { manager->fail(error); });
}

} // namespace platform
