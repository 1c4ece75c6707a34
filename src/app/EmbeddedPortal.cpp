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
    m_previousPort = kept.open(QIODevice::ReadOnly) ? QString::fromLatin1(kept.readAll()).trimmed().toUShort() : 0;
    // The previous run's port may have gone to another program since.
    if ((m_previousPort == 0 || m_portal.start(m_previousPort) == 0) && m_portal.start() == 0)
        return false;
    QSaveFile file(portFile());
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QByteArray::number(m_portal.port()) + '\n');
        file.commit();
    }
    return true;
}

QUrl EmbeddedPortal::resolved(const QUrl &address) const
{
    const QUrl base = m_portal.baseUrl();
    // Every run of the portal names its port; only the previous run's is known to be the portal's.
    if (address.scheme() != base.scheme() || address.host() != base.host() || m_previousPort == 0
        || address.port() != m_previousPort || sameServer(address, base))
        return address;
    if (std::any_of(m_otherServers.cbegin(), m_otherServers.cend(), [&address](const QUrl &server) { return sameServer(address, server); }))
        return address;
    QUrl moved = address;
    moved.setPort(base.port());
    return moved;
}
