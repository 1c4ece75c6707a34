#pragma once

#include <QObject>

#include <optional>

namespace platform {

// Whether the device reaches the internet, and how. Read from the machine's network
// information where Qt has a backend for it, else any running interface other than loopback
// counts as Wi-Fi. Tests set an override and clear it again.
class Reachability : public QObject
{
    Q_OBJECT
public:
    enum NetworkStatus { NotReachable, ReachableViaWiFi, ReachableViaWWAN };
    Q_ENUM(NetworkStatus)

    static Reachability &shared();

    NetworkStatus currentReachabilityStatus() const;
    bool isReachable() const { return currentReachabilityStatus() != NotReachable; }
    bool isReachableViaWiFi() const { return currentReachabilityStatus() == ReachableViaWiFi; }
    bool isReachableViaWWAN() const { return currentReachabilityStatus() == ReachableViaWWAN; }

    void setOverride(NetworkStatus status);
    void clearOverride();
    bool hasOverride() const { return m_override.has_value(); }

signals:
    void reachabilityChanged(platform::Reachability::NetworkStatus status);

private:
    Reachability();
    NetworkStatus machineStatus() const;
    void notifyIfChanged();

    std::optional<NetworkStatus> m_override;
    NetworkStatus m_lastStatus = NotReachable;
};

} // namespace platform
