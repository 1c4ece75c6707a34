#pragma once

#include "platform/location/Location.h"

#include <QList>
#include <QObject>

#include <functional>
#include <optional>

namespace platform {

inline constexpr double kCLLocationAccuracyBest = -1;
inline constexpr double kCLLocationAccuracyHundredMeters = 100;
inline constexpr double kCLDistanceFilterNone = -1;

// The device's location service. The position is the setting "location" ("lat,lon", central
// Beijing when unset; an unreadable value means no fix can be had); the answer to a permission
// request is the setting "location-authorization" ("allow", "deny" or "restricted").
// Everything is delivered later on the main thread, never inside the call that asked.
class LocationManager : public QObject
{
    Q_OBJECT
public:
    enum class AuthorizationStatus { NotDetermined, Restricted, Denied, AuthorizedAlways, AuthorizedWhenInUse };
    enum class Error { LocationUnknown, Denied, Network };

    // An empty slot is a call the delegate does not answer.
    struct Delegate
    {
        std::function<void(LocationManager &manager, const QList<Location> &locations)> didUpdateLocations;
        std::function<void(LocationManager &manager, Error error)> didFailWithError;
        std::function<void(LocationManager &manager, AuthorizationStatus status)> didChangeAuthorizationStatus;
    };

    explicit LocationManager(QObject *parent = nullptr);
    ~LocationManager() override;

    void setDelegate(Delegate delegate);

    double desiredAccuracy() const { return m_desiredAccuracy; }
    void setDesiredAccuracy(double metres);
    // Updates after the first come only once the device has moved this far; 0 or less: every one.
    double distanceFilter() const { return m_distanceFilter; }
    void setDistanceFilter(double metres);

    AuthorizationStatus authorizationStatus() const { return m_status; }
    void requestWhenInUseAuthorization();
    void requestAlwaysAuthorization();

    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdatingLocation() const { return m_updating; }
    // The last fix delivered to the delegate.
    std::optional<Location> location() const { return m_lastDelivered; }

    // The device moves to the location: every manager that is updating hears of it.
    static void simulateLocation(const Location &location);
    // The location service fails: every manager that is updating hears of it.
    static void simulateFailure(Error error);

private:
    bool isAuthorized() const;
    void requestAuthorization(AuthorizationStatus granted);
    // While updating: the current position when allowed, else a denial.
    void answerUpdates();
    void deliverCurrentPosition();
    void deliver(const Location &location);
    void fail(Error error);

    Delegate m_delegate;
    double m_desiredAccuracy = kCLLocationAccuracyBest;
    double m_distanceFilter = kCLDistanceFilterNone;
    AuthorizationStatus m_status = AuthorizationStatus::NotDetermined;
    bool m_requestPending = false;
    bool m_updating = false;
    std::optional<Location> m_lastDelivered;
};

} // namespace platform
