#pragma once

#include "platform/net/HttpMessageParser.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QUrl>

class QTcpSocket;

namespace platform {

// One request of the web engine's on its way to its server, and the answer on its way back,
// framed for a connection that closes after it. It keeps the device's time-out: it fails once
// neither side has moved for the time-out since its start, and bytes that came but are not read
// yet count as moved. Lives on the layer's thread.
class UpstreamExchange : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray method;
        QUrl url;
        // The head as the server gets it: origin-form target, no proxy headers.
        QByteArray head;
        bool chunkedBody = false;
    };

    // The engine's network error codes, which the web view turns into the device's.
    static constexpr int timedOut = -7;
    static constexpr int connectionClosed = -100;
    static constexpr int connectionReset = -101;
    static constexpr int connectionRefused = -102;
    static constexpr int nameNotResolved = -105;
    static constexpr int addressUnreachable = -109;
    static constexpr int tunnelConnectionFailed = -111;
    static constexpr int invalidResponse = -320;
    static constexpr int emptyResponse = -324;
    static constexpr int contentLengthMismatch = -354;
    static constexpr int incompleteChunkedEncoding = -355;

    UpstreamExchange(Request request, int timeOutMilliseconds, QObject *parent = nullptr);
    ~UpstreamExchange() override;

    const Request &request() const { return m_request; }
    // A request body the engine sends, in pieces as its framing gives them.
    void sendBody(QByteArrayView body);
    void endBody();

    // What is ready for the engine and not taken yet.
    QByteArray takeOutput();
    bool hasEnded() const { return m_ended; }
    // The engine's error code for the failure, once failed.
    std::optional<int> failure() const { return m_failure; }
    const HttpHead &responseHead() const { return m_responseHead; }
    qint64 millisecondsSinceStart() const { return m_started.elapsed(); }

    // Whether bytes came to the socket that the layer's thread has not read yet.
    static bool hasUnreadBytes(const QTcpSocket *socket);
    // Gives the peer a reset, not a close: what it has not read is lost, and an answer without a
    // length is not taken as whole.
    static void breakConnection(QTcpSocket *socket);

signals:
    void output();
    void responseHeadCame();
    void responseBody(QByteArrayView body);
    // The answer came whole, or the exchange failed: it is over either way.
    void ended();

private:
    void connected();
    void readUpstream();
    void upstreamClosed();
    void timerExpired();
    void moved();
    void writeUpstream(const QByteArray &bytes);
    bool responseHeadArrived(const HttpHead &head);
    void responseBodyArrived(QByteArrayView body);
    void responseComplete();
    void succeed();
    void fail(int code);

    Request m_request;
    int m_timeOut;
    QTcpSocket *m_socket;
    QTimer m_timer;
    QElapsedTimer m_started;
    QElapsedTimer m_sinceMoved;
    HttpMessageParser m_response;
    HttpHead m_responseHead;
    bool m_anyArrived = false;
    bool m_finalCame = false;
    bool m_connected = false;
    // What the engine sent before the connection was made.
    QByteArray m_waitingBody;
    bool m_bodyEnded = false;
    QByteArray m_output;
    bool m_ended = false;
    std::optional<int> m_failure;
};

} // namespace platform
