#include "platform/net/EngineExchange.h"

#include "platform/net/EngineNetworkLayer.h"
#include "platform/net/EngineRelay.h"
#include "platform/net/LoopbackPeer.h"

#include <QNetworkProxy>
#include <QTcpSocket>

namespace platform {

namespace {
// Where the absolute address a request names its server ends and its origin-form target begins.
std::optional<QByteArray> originForm(const QByteArray &target)
{
    const QByteArray scheme = "http://";
    if (!target.toLower().startsWith(scheme))
        return std::nullopt;
    qsizetype end = target.size();
    for (const char mark : {'/', '?', '#'}) {
        const qsizetype at = target.indexOf(mark, scheme.size());
        if (at >= 0)
            end = qMin(end, at);
    }
    QByteArray path = target.mid(end);
    const qsizetype fragment = path.indexOf('#');
    if (fragment >= 0)
        path.truncate(fragment);
    if (!path.startsWith('/'))
        path.prepend('/');
    return path;
}

// The request's head as its server would have had it from the engine directly.
QByteArray serverHead(const HttpHead &head, const QByteArray &target)
{
    QByteArray bytes = head.method + ' ' + target + QStringLiteral(" HTTP/%1.%2\r\n").arg(head.versionMajor).arg(head.versionMinor).toLatin1();
    for (const auto &[name, value] : head.headers) {
        if (name.compare("proxy-authorization", Qt::CaseInsensitive) == 0)
            continue;
        const bool proxyConnection = name.compare("proxy-connection", Qt::CaseInsensitive) == 0;
        bytes += (proxyConnection ? QByteArray("Connection") : name) + ": " + value + "\r\n";
    }
    return bytes + "\r\n";
}
} // namespace

EngineExchange::EngineExchange(qintptr descriptor, EngineRelay &relay, QObject *parent)
    : QObject(parent)
    , m_relay(relay)
    , m_engine(new QTcpSocket(this))
    , m_request(HttpMessageParser::Kind::Request,
                {[this](const HttpHead &head) { return requestHead(head); }, [this](QByteArrayView body) { requestBody(body); },
                 [this] { requestComplete(); }})
{
    m_engine->setSocketDescriptor(descriptor);
    // Whoever closes it, the connection's end is the exchange's: a request the engine gives up
    // is given up at its server too.
    connect(m_engine, &QTcpSocket::disconnected, this, &EngineExchange::finish);
    // Another process is shut out before it can hold anything open: nothing it sends is read.
    if (!LoopbackPeer::isThisProcess(*m_engine)) {
        answerEngine("HTTP/1.1 403 Forbidden");
        return;
    }
    connect(m_engine, &QTcpSocket::readyRead, this, &EngineExchange::readEngine);
    m_headTimer.setSingleShot(true);
    connect(&m_headTimer, &QTimer::timeout, this, &EngineExchange::headTimerExpired);
    m_headTimer.start(m_relay.timeOutMilliseconds());
    m_tunnelTimer.setSingleShot(true);
    connect(&m_tunnelTimer, &QTimer::timeout, this, &EngineExchange::tunnelTimerExpired);
}

EngineExchange::~EngineExchange()
{
    m_engine->disconnect(this);
}

void EngineExchange::readEngine()
{
    const QByteArray bytes = m_engine->readAll();
    if (m_tunnelOpen) {
        m_server->write(bytes);
        m_sinceEngineSent.restart();
        m_engineWaits = true;
        return;
    }
    if (m_requestEnded || m_finished)
        return;
    // A request's body moves its exchange as it passes; its head starts it, or finds the part
    // the layer asked for already, whose clock runs on.
    if (!m_request.feed(bytes))
        answerEngine("HTTP/1.1 400 Bad Request");
}

bool EngineExchange::requestHead(const HttpHead &head)
{
    m_head = head;
    m_headTimer.stop();
    if (head.method == "CONNECT")
        return false;
    const std::optional<QByteArray> target = originForm(head.target);
    if (!target) {
        m_refused = true;
        return false;
    }
    m_url = QUrl::fromEncoded(head.target);
    m_upstream = m_relay.exchangeFor(UpstreamExchange::Request{head.method, m_url, serverHead(head, *target), head.chunked}, head, this);
    connect(m_upstream, &UpstreamExchange::output, this, &EngineExchange::relayAnswer);
    connect(m_upstream, &UpstreamExchange::ended, this, &EngineExchange::answerEnded);
    // A part the layer asked for already may have come, whole or in part.
    QMetaObject::invokeMethod(this, [this] {
        if (m_upstream && m_upstream->hasEnded())
            answerEnded();
        else
            relayAnswer();
    }, Qt::QueuedConnection);
    return false;
}

void EngineExchange::requestBody(QByteArrayView body)
{
    if (m_upstream)
        m_upstream->sendBody(body);
}

void EngineExchange::requestComplete()
{
    m_requestEnded = true;
    if (m_refused) {
        answerEngine("HTTP/1.1 400 Bad Request");
        return;
    }
    if (m_head.method == "CONNECT") {
        openTunnel(m_head.target);
        return;
    }
    if (m_upstream)
        m_upstream->endBody();
}

void EngineExchange::headTimerExpired()
{
    if (m_finished)
        return;
    // Bytes that came but are not read yet are the head moving on.
    if (UpstreamExchange::hasUnreadBytes(m_engine)) {
        readEngine();
        if (!m_head.method.isEmpty() || m_finished)
            return;
        m_headTimer.start(m_relay.timeOutMilliseconds());
        return;
    }
    // A connection of the engine's that never asked for anything is only idle: it closes as a
    // server closes an idle connection, and the engine opens another when it needs one.
    m_finished = true;
    m_engine->disconnectFromHost();
}

void EngineExchange::relayAnswer()
{
    if (m_upstream && !m_finished)
        m_engine->write(m_upstream->takeOutput());
}

void EngineExchange::answerEnded()
{
    if (!m_upstream || m_finished)
        return;
    relayAnswer();
    if (const std::optional<int> failure = m_upstream->failure()) {
        failEngine(*failure);
        return;
    }
    m_finished = true;
    // Closed once the engine has had every byte.
    m_engine->disconnectFromHost();
}

void EngineExchange::answerEngine(const QByteArray &statusLine)
{
    m_finished = true;
    m_engine->write(statusLine + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    m_engine->disconnectFromHost();
}

void EngineExchange::failEngine(int code)
{
    m_relay.layer().recordFailure(m_url, code);
    m_finished = true;
    UpstreamExchange::breakConnection(m_engine);
    finish();
}

void EngineExchange::finish()
{
    m_finished = true;
    deleteLater();
}

void EngineExchange::openTunnel(const QByteArray &authority)
{
    const QUrl server = QUrl::fromEncoded("https://" + authority);
    m_url = EngineNetworkLayer::tunnelOf(server);
    m_tunnelTimeOut = m_relay.timeOutMilliseconds();
    m_server = new QTcpSocket(this);
    m_server->setProxy(QNetworkProxy::NoProxy);
    m_sinceEngineSent.start();
    m_sinceServerSent.start();
    m_engineWaits = true;
    connect(m_server, &QTcpSocket::connected, this, [this] {
        m_tunnelOpen = true;
        m_sinceServerSent.restart();
        m_engine->write("HTTP/1.1 200 Connection established\r\n\r\n");
    });
    connect(m_server, &QTcpSocket::readyRead, this, &EngineExchange::tunnelToEngine);
    connect(m_server, &QTcpSocket::disconnected, this, [this] {
        tunnelToEngine();
        m_finished = true;
        m_engine->disconnectFromHost();
    });
    connect(m_server, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (m_tunnelOpen || m_finished)
            return;
        m_relay.layer().recordFailure(m_url, error == QAbstractSocket::HostNotFoundError ? UpstreamExchange::nameNotResolved
                                                                                           : UpstreamExchange::connectionRefused);
        answerEngine("HTTP/1.1 502 Bad Gateway");
    });
    m_server->connectToHost(server.host(), quint16(server.port(443)));
    m_tunnelTimer.start(m_tunnelTimeOut);
}

void EngineExchange::tunnelToEngine()
{
    const QByteArray bytes = m_server->readAll();
    if (bytes.isEmpty())
        return;
    m_sinceServerSent.restart();
    m_engineWaits = false;
    m_engine->write(bytes);
}

void EngineExchange::tunnelTimerExpired()
{
    if (m_finished)
        return;
    // A tunnel is silent from the later of what each side last sent.
    const qint64 silent = qMin(m_sinceEngineSent.elapsed(), m_sinceServerSent.elapsed());
    if (silent < m_tunnelTimeOut) {
        m_tunnelTimer.start(int(m_tunnelTimeOut - silent));
        return;
    }
    if (UpstreamExchange::hasUnreadBytes(m_server)) {
        tunnelToEngine();
        m_tunnelTimer.start(m_tunnelTimeOut);
        return;
    }
    // One that nobody waits on is only idle: it closes as a server closes an idle connection.
    if (!m_engineWaits && m_tunnelOpen) {
        m_finished = true;
        m_server->abort();
        m_engine->disconnectFromHost();
        return;
    }
    // Told before the engine hears of it: the server's close would end the tunnel as whole.
    m_server->disconnect(this);
    m_server->abort();
    failEngine(UpstreamExchange::timedOut);
}

} // namespace platform
