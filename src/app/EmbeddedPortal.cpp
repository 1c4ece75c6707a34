#include "app/EmbeddedPortal.h"

#include "platform/core/AppHome.h"
#include "platform/core/Settings.h"
#include "platform/net/AddressResolver.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace {

const QStringList serverKeys = {QStringLiteral("portal-url"), QStringLiteral("lookup-url"), QStringLiteral("interaction-url")};

bool sameServer(const QUrl &a, const QUrl &b)
{
    return a.scheme() == b.scheme() && a.host() == b.host() && a.port() == b.port();
}

} // namespace

std::unique_ptr<EmbeddedPortal> EmbeddedPortal::startIfNeeded()
{
    platform::Settings &settings = platform::Settings::instance();
    if (!settings.value(QStringLiteral("portal-url")).isEmpty())
        return nullptr;
    std::unique_ptr<EmbeddedPortal> embedded(new EmbeddedPortal);
    if (!embedded->start())
        return nullptr;
    const QString base = embedded->m_portal.baseUrl().toString();
    for (const QString &key : serverKeys) {
        const QString configured = settings.value(key);
        if (configured.isEmpty())
            settings.setCommandLineValue(key, base);
        else
            embedded->m_otherServers.append(QUrl(configured));
    }
    platform::AddressResolver::set([portal = embedded.get()](const QUrl &address) { return portal->resolved(address); });
    return embedded;
}

EmbeddedPortal::~EmbeddedPortal()
{
    platform::AddressResolver::set({});
}

QString EmbeddedPortal::portFile()
{
    return platform::AppHome::root() + QStringLiteral("/sample-portal-port");
}

bool EmbeddedPortal::start()
{
    QFile kept(portFile());
    if (kept.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : kept.readAll().split('\n')) {
            const quint16 port = line.trimmed().toUShort();
            if (port != 0 && !m_earlierPorts.contains(port))
                m_earlierPorts.append(port);
        }
    }
    // The previous run's port may have gone to another program since.
    if ((m_earlierPorts.isEmpty() || m_portal.start(m_earlierPorts.last()) == 0) && m_portal.start() == 0)
        return false;
    QByteArray ports;
    for (quint16 port : m_earlierPorts) {
        if (port != m_portal.port())
            ports += QByteArray::number(port) + '\n';
    }
    QSaveFile file(portFile());
    if (file.open(QIODevice::WriteOnly)) {
        file.write(ports + QByteArray::number(m_portal.port()) + '\n');
        file.commit();
    }
    return true;
}

QUrl EmbeddedPortal::resolved(const QUrl &address) const
{
    const QUrl base = m_portal.baseUrl();
    // Only a port that a run of the portal had is known to be the portal's.
    if (address.scheme() != base.scheme() || address.host() != base.host() || address.port() <= 0
        || !m_earlierPorts.contains(quint16(address.port())) || sameServer(address, base))
        return address;
    if (std::any_of(m_otherServers.cbegin(), m_otherServers.cend(), [&address](const QUrl &server) { return sameServer(address, server); }))
        return address;
    QUrl moved = address;
    moved.setPort(base.port());
    return moved;
}
