#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QUrl>

#include <atomic>
#include <optional>

class QThread;

namespace platform {

class EngineRelay;

// The device's network layer under the web engine: every request the engine makes passes through
// a relay of the process's own on loopback, on a thread of its own, which keeps the device's
// time-out for each request alone and otherwise passes requests and answers as they are. Only
// the engine can use it: it relays for connections from this process alone, where the engine's
// network runs, and answers any other with a refusal. Safe to ask from any thread.
class EngineNetworkLayer
{
public:
    static EngineNetworkLayer &shared();

    // Starts listening, once; what the engine must be started with to send everything through
    // the layer, loopback included.
    QByteArray engineSwitches();
    quint16 port() const { return m_port; }

    // Each request keeps the time-out it began with.
    static constexpr double defaultTimeOutSeconds = 60;
    void setTimeOutSeconds(double seconds);
    double timeOutSeconds() const;

    // The failure the layer met for the last request to the address, in the engine's own error
    // codes: the engine itself sees only that its connection to the layer broke. Told once.
    std::optional<int> takeFailure(const QUrl &url);
    // The same, where the engine's own code for the request's failure is one of a broken
    // connection to the layer.
    std::optional<int> failureBehind(const QUrl &url, int engineCode);
    void recordFailure(const QUrl &url, int code);
    // The address as the layer and the engine both name it.
    static QString key(const QUrl &url);
    // The address under which a tunnel to the https address's server is told.
    static QUrl tunnelOf(const QUrl &url);

private:
    EngineNetworkLayer() = default;
    void start();

    QThread *m_thread = nullptr;
    EngineRelay *m_relay = nullptr;
    quint16 m_port = 0;
    std::atomic<double> m_timeOutSeconds{defaultTimeOutSeconds};
    QMutex m_failuresLock;
    QHash<QString, int> m_failures;
};

} // namespace platform
