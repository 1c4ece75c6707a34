#pragma once

#include "SamplePortal.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <memory>

// The sample portal the client runs in its own process when no portal address is configured;
// every server address left unset points at it. It listens again on the port of the app home's
// previous run when that port is free, so that what the client stored then (menus and lists
// with their picture addresses, article pages) still leads to it, and the app home keeps every
// port its portal has had. A stored address lives as long as its cache, through any number of
// runs: every request for an address at a port of an earlier run (exchanges, pictures, pages,
// what the players open) reaches this run; any other address, another loopback service's
// included, goes where it names.
class EmbeddedPortal
{
public:
    // Null when a portal address is configured, or when the portal cannot listen.
    static std::unique_ptr<EmbeddedPortal> startIfNeeded();
    ~EmbeddedPortal();
    EmbeddedPortal(const EmbeddedPortal &) = delete;
    EmbeddedPortal &operator=(const EmbeddedPortal &) = delete;

    SamplePortal &portal() { return m_portal; }
    // Where the app home keeps the ports of its runs, one a line, the last run's last.
    static QString portFile();
    // An address an earlier run of the portal served (on loopback, at a port the app home kept,
    // when no configured server has it), moved to this run's port; any other address as it is.
    QUrl resolved(const QUrl &address) const;

private:
    EmbeddedPortal() = default;
    bool start();

    SamplePortal m_portal;
    // The configured servers' addresses, which stay where they are.
    QList<QUrl> m_otherServers;
    // The ports of the earlier runs, the previous run's last.
    QList<quint16> m_earlierPorts;
};
