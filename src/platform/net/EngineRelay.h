#pragma once

#include "platform/net/PartPrefetch.h"
#include "platform/net/UpstreamExchange.h"

#include <QTcpServer>

namespace platform {

class EngineNetworkLayer;

// The layer's listening end, on its own thread: one EngineExchange for each connection the
// engine makes.
class EngineRelay : public QTcpServer
{
    Q_OBJECT
public:
    explicit EngineRelay(EngineNetworkLayer &layer, QObject *parent = nullptr);

    // The port, on the loopback address only.
    quint16 listenOnLoopback();
    EngineNetworkLayer &layer() const { return m_layer; }
    int timeOutMilliseconds() const;

    // The exchange that answers the engine's request: the layer's own when it asked for the part
    // already, else a new one. The owner takes it.
    UpstreamExchange *exchangeFor(const UpstreamExchange::Request &request, const HttpHead &engineHead, QObject *owner);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    UpstreamExchange *startExchange(const UpstreamExchange::Request &request, const HttpHead &engineHead);
    void readMarkup(UpstreamExchange *exchange, const HttpHead &engineHead);

    EngineNetworkLayer &m_layer;
    PartPrefetch m_prefetch;
};

} // namespace platform
