#include "platform/net/Reachability.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace platform {

namespace {

Reachability::NetworkStatus interfaceStatus()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const auto flags = interface.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning)
            && !flags.testFlag(QNetworkInterface::IsLoopBack) && !interface.addressEntries().isEmpty())
            return Reachability::ReachableViaWiFi;
    }
    return Reachability::NotReachable;
}

} // namespace

Reachability &Reachability::shared()
{
    static Reachability *reachability = new Reachability;
    return *reachability;
}

Reachability::Reachability()
{
    if (QNetworkInformation::loadDefaultBackend()) {
        QNetworkInformation *information = QNetworkInformation::instance();
        connect(information, &QNetworkInformation::reachabilityChanged, this, &Reachability::notifyIfChanged);
        connect(information, &QNetworkInformation::transportMediumChanged, this, &Reachability::notifyIfChanged);
    }
    m_lastStatus = currentReachabilityStatus();
}

Reachability::NetworkStatus Reachability::currentReachabilityStatus() const
{
    return m_override.value_or(machineStatus());
}

Reachability::NetworkStatus Reachability::machineStatus() const
{
    const QNetworkInformation *information = QNetworkInformation::instance();
    if (!information || information->reachability() == QNetworkInformation::Reachability::Unknown)
        return interfaceStatus();
    if (information->reachability() != QNetworkInformation::Reachability::Online)
        return NotReachable;
    return information->transportMedium() == QNetworkInformation::TransportMedium::Cellular ? ReachableViaWWAN
                                                                                            : ReachableViaWiFi;
}

void Reachability::setOverride(NetworkStatus status)
{
    m_override = status;
    notifyIfChanged();
}

void Reachability::clearOverride()
{
    m_override.reset();
    notifyIfChanged();
}

void Reachability::notifyIfChanged()
{
    const NetworkStatus status = currentReachabilityStatus();
    if (status == m_lastStatus)
        return;
    m_lastStatus = status;
    emit reachabilityChanged(status);
}

} // namespace platform
