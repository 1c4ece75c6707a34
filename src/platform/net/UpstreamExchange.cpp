#include "platform/net/UpstreamExchange.h"

#include <QNetworkProxy>
#include <QTcpSocket>

#include <sys/ioctl.h>
#include <sys/socket.h>

namespace platform {

namespace {
QByteArray chunk(QByteArrayView bytes)
{
    return QByteArray::number(bytes.size(), 16) + "\r\n" + bytes.toByteArray() + "\r\n";
}

// The headers one connection owns, which never pass a relay.
bool isHopByHop(const HttpHead &head, const QByteArray &name)
{
    static const QByteArrayList own = {"connection", "keep-alive", "proxy-connection", "proxy-authenticate", "proxy-authorization", "te", "trailer", "upgrade"};
    const QByteArray lower = name.toLower();
    return own.contains(lower) || head.hasToken("connection", lower);
}

int connectFailure(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return UpstreamExchange::connectionRefused;
    case QAbstractSocket::HostNotFoundError:
        return UpstreamExchange::nameNotResolved;
    case QAbstractSocket::SocketTimeoutError:
        return UpstreamExchange::timedOut;
    default:
        return UpstreamExchange::addressUnreachable;
    }
}
} // namespace

UpstreamExchange::UpstreamExchange(Request request, int timeOutMilliseconds, QObject *parent)
    : QObject(parent)
    , m_request(std::move(request))
    , m_timeOut(timeOutMilliseconds)
    , m_socket(new QTcpSocket(this))
    , m_response(HttpMessageParser::Kind::Response,
                 {[this](const HttpHead &head) { return responseHeadArrived(head); }, [this](QByteArrayView body) { responseBodyArrived(body); },
                  [this] { responseComplete(); }})
{
    m_started.start();
    m_sinceMoved.start();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &UpstreamExchange::timerExpired);
    m_timer.start(m_timeOut);
    // The engine's requests reach their servers themselves, never through a proxy of the
    // environment's.
    m_socket->setProxy(QNetworkProxy::NoProxy);
    connect(m_socket, &QTcpSocket::connected, this, &UpstreamExchange::connected);
    connect(m_socket, &QTcpSocket::readyRead, this, &UpstreamExchange::readUpstream);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &UpstreamExchange::moved);
    connect(m_socket, &QTcpSocket::disconnected, this, &UpstreamExchange::upstreamClosed);
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (!m_connected)
            fail(connectFailure(error));
        else if (error != QAbstractSocket::RemoteHostClosedError)
            upstreamClosed();
    });
    const quint16 defaultPort = 80;
    m_socket->connectToHost(m_request.url.host(), quint16(m_request.url.port(defaultPort)));
}

UpstreamExchange::~UpstreamExchange()
{
    // A closing socket tells nothing to an exchange on its way out.
    m_socket->disconnect(this);
    m_socket->abort();
}

void UpstreamExchange::connected()
{
    m_connected = true;
    moved();
    writeUpstream(m_request.head + std::exchange(m_waitingBody, {}));
}

void UpstreamExchange::writeUpstream(const QByteArray &bytes)
{
    if (!bytes.isEmpty() && !m_ended)
        m_socket->write(bytes);
}

void UpstreamExchange::sendBody(QByteArrayView body)
{
    // A body still coming from the engine is no silence.
    moved();
    const QByteArray framed = m_request.chunkedBody ? chunk(body) : body.toByteArray();
    if (m_connected)
        writeUpstream(framed);
    else
        m_waitingBody += framed;
}

void UpstreamExchange::endBody()
{
    if (m_bodyEnded || !m_request.chunkedBody)
        return;
    m_bodyEnded = true;
    if (m_connected)
        writeUpstream("0\r\n\r\n");
    else
        m_waitingBody += "0\r\n\r\n";
}

void UpstreamExchange::moved()
{
    m_sinceMoved.restart();
}

QByteArray UpstreamExchange::takeOutput()
{
    return std::exchange(m_output, {});
}

void UpstreamExchange::readUpstream()
{
    if (m_ended)
        return;
    const QByteArray bytes = m_socket->readAll();
    if (bytes.isEmpty())
        return;
    m_anyArrived = true;
    moved();
    if (!m_response.feed(bytes))
        fail(invalidResponse);
}

bool UpstreamExchange::responseHeadArrived(const HttpHead &head)
{
    // An interim answer tells the engine nothing it needs.
    if (head.status >= 100 && head.status < 200)
        return false;
    m_finalCame = true;
    m_responseHead = head;
    QByteArray framed = QStringLiteral("HTTP/%1.%2 %3 ").arg(head.versionMajor).arg(head.versionMinor).arg(head.status).toLatin1() + head.reason + "\r\n";
    for (const auto &[name, value] : head.headers) {
        if (!isHopByHop(head, name))
            framed += name + ": " + value + "\r\n";
    }
    // One request per connection: the engine never sends another on it, so never sends one
    // again because the layer closed it.
    framed += "Connection: close\r\n\r\n";
    m_output += framed;
    emit responseHeadCame();
    emit output();
    return m_request.method == "HEAD";
}

void UpstreamExchange::responseBodyArrived(QByteArrayView body)
{
    m_output += m_responseHead.chunked ? chunk(body) : body.toByteArray();
    emit responseBody(body);
    emit output();
}

void UpstreamExchange::responseComplete()
{
    if (!m_finalCame || m_ended)
        return;
    if (m_responseHead.chunked) {
        m_output += "0\r\n\r\n";
        emit output();
    }
    succeed();
}

void UpstreamExchange::upstreamClosed()
{
    if (m_ended)
        return;
    if (!m_connected) {
        fail(connectionRefused);
        return;
    }
    readUpstream();
    if (m_ended)
        return;
    // An answer without a length ends with its connection.
    if (m_response.end() && m_ended)
        return;
    if (!m_anyArrived)
        fail(emptyResponse);
    else if (!m_finalCame)
        fail(invalidResponse);
    else
        fail(m_responseHead.chunked ? incompleteChunkedEncoding : contentLengthMismatch);
}

bool UpstreamExchange::hasUnreadBytes(const QTcpSocket *socket)
{
    if (socket->bytesAvailable() > 0)
        return true;
    int pending = 0;
    return socket->socketDescriptor() >= 0 && ::ioctl(int(socket->socketDescriptor()), FIONREAD, &pending) == 0 && pending > 0;
}

void UpstreamExchange::breakConnection(QTcpSocket *socket)
{
    if (socket->socketDescriptor() >= 0) {
        const linger reset{1, 0};
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    }
    socket->abort();
}

void UpstreamExchange::timerExpired()
{
    if (m_ended)
        return;
    const qint64 left = m_timeOut - m_sinceMoved.elapsed();
    if (left > 0) {
        m_timer.start(int(left));
        return;
    }
    // Bytes the layer's thread had no time to read yet came all the same.
    if (hasUnreadBytes(m_socket)) {
        moved();
        QMetaObject::invokeMethod(this, &UpstreamExchange::readUpstream, Qt::QueuedConnection);
        m_timer.start(m_timeOut);
        return;
    }
    fail(timedOut);
}

void UpstreamExchange::succeed()
{
    m_ended = true;
    m_timer.stop();
    m_socket->abort();
    emit ended();
}

void UpstreamExchange::fail(int code)
{
    if (m_ended)
        return;
    m_ended = true;
    m_failure = code;
    m_timer.stop();
    m_socket->abort();
    emit ended();
}

} // namespace platform
