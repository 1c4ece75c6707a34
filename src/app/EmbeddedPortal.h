#pragma once

#include "SamplePortal.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <memory>

// The sample portal the client runs in its own process when no portal address is configured;
// every server address left unset points at it. It listens again on the port of the app home's
// previous run when that port is free, so that what the client stored then (menus and lists
// with their picture addresses, article pages) still leads to it, and keeps the port it took for
// the next run. When that port is taken, every request for an address of the previous run
// (exchanges, pictures, pages, what the players open) reaches this run; any other address,
// another loopback service's included, goes where it names.
class EmbeddedPortal
{
public:
    // Null when a portal address is configured, or when the portal cannot listen.
    static std::unique_ptr<EmbeddedPortal> startIfNeeded();
    ~EmbeddedPortal();
    EmbeddedPortal(const EmbeddedPortal &) = delete;
    EmbeddedPortal &operator=(const EmbeddedPortal &) = delete;

    SamplePortal &portal() { return m_portal; }
    // Where the app home keeps the port of its last run.
    static QString portFile();
    // An address the previous run of the portal served (on loopback, at the port the app home
    // kept, when no configured server has it), moved to this run's port; any other address as
    // it is.
    QUrl resolved(const QUrl &address) const;

private:
    EmbeddedPortal() = default;
    bool start();

    SamplePortal m_portal;
    // The configured servers' addresses, which stay where they are.
    QList<QUrl> m_otherServers;
    // The port of the previous run, 0 when the app home kept none.
    quint16 m_previousPort = 0;
};
