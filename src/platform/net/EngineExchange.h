#pragma once

#include "platform/net/HttpMessageParser.h"
#include "platform/net/UpstreamExchange.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QTcpSocket;

namespace platform {

class EngineRelay;

// One connection of the engine's to the layer: one request relayed to its server, or one tunnel
// (CONNECT) to a server the engine speaks TLS or a socket's protocol with. A request the layer
// fails breaks the connection, as a server that fails it does: the engine meets a network
// failure and never sends the request again, since the connection was new.
class EngineExchange : public QObject
{
    Q_OBJECT
public:
    EngineExchange(qintptr descriptor, EngineRelay &relay, QObject *parent = nullptr);
    ~EngineExchange() override;

private:
    void readEngine();
    bool requestHead(const HttpHead &head);
    void requestBody(QByteArrayView body);
    void requestComplete();
    void headTimerExpired();
    void relayAnswer();
    void answerEnded();
    // The engine's own answer to a request the layer takes no further.
    void answerEngine(const QByteArray &statusLine);
    void failEngine(int code);
    void finish();

    void openTunnel(const QByteArray &authority);
    void tunnelToEngine();
    void tunnelTimerExpired();

    EngineRelay &m_relay;
    QTcpSocket *m_engine;
    HttpMessageParser m_request;
    HttpHead m_head;
    QUrl m_url;
    QPointer<UpstreamExchange> m_upstream;
    // A connection of the engine's has the time-out to send its request's head.
    QTimer m_headTimer;
    bool m_refused = false;
    bool m_requestEnded = false;
    bool m_finished = false;

    // A tunnel's server side and its clock: it is timed while the engine waits on it.
    QTcpSocket *m_server = nullptr;
    bool m_tunnelOpen = false;
    QTimer m_tunnelTimer;
    int m_tunnelTimeOut = 0;
    QElapsedTimer m_sinceEngineSent;
    QElapsedTimer m_sinceServerSent;
    bool m_engineWaits = false;
};

} // namespace platform
