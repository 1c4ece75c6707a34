#include "platform/net/EngineNetworkLayer.h"

#include "platform/net/EngineRelay.h"
#include "platform/net/UpstreamExchange.h"

#include <QMutexLocker>
#include <QCoreApplication>
#include <QThread>

namespace platform {

namespace {
// Failures the engine never asks about are dropped once there are this many.
constexpr qsizetype mostFailuresKept = 256;
} // namespace

EngineNetworkLayer &EngineNetworkLayer::shared()
{
    static EngineNetworkLayer *layer = new EngineNetworkLayer;
    return *layer;
}

void EngineNetworkLayer::start()
{
    if (m_thread)
        return;
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("engine network layer"));
    m_thread->start();
    auto *context = new QObject;
    context->moveToThread(m_thread);
    QMetaObject::invokeMethod(
        context,
        [this, context] {
            m_relay = new EngineRelay(*this);
            m_port = m_relay->listenOnLoopback();
            delete context;
        },
        Qt::BlockingQueuedConnection);
    // The relay's connections end with the application, before the thread's objects go.
    qAddPostRoutine([] {
        EngineNetworkLayer &layer = shared();
        layer.m_thread->quit();
        layer.m_thread->wait();
        delete std::exchange(layer.m_relay, nullptr);
    });
}

QByteArray EngineNetworkLayer::engineSwitches()
{
    start();
    return QByteArrayLiteral("--proxy-server=http://127.0.0.1:") + QByteArray::number(m_port) + QByteArrayLiteral(" --proxy-bypass-list=<-loopback>");
}

void EngineNetworkLayer::setTimeOutSeconds(double seconds)
{
    m_timeOutSeconds = seconds;
}

double EngineNetworkLayer::timeOutSeconds() const
{
    return m_timeOutSeconds;
}

QString EngineNetworkLayer::key(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveFragment | QUrl::NormalizePathSegments).toString(QUrl::FullyEncoded);
}

QUrl EngineNetworkLayer::tunnelOf(const QUrl &url)
{
    QUrl server;
    server.setScheme(QStringLiteral("https"));
    server.setHost(url.host());
    server.setPort(url.port(443));
    return server;
}

std::optional<int> EngineNetworkLayer::takeFailure(const QUrl &url)
{
    QMutexLocker locked(&m_failuresLock);
    auto it = m_failures.constFind(key(url));
    // What the layer sees of an https request is its tunnel to the server.
    if (it == m_failures.cend() && url.scheme() == QLatin1String("https"))
        it = m_failures.constFind(key(tunnelOf(url)));
    if (it == m_failures.cend())
        return std::nullopt;
    const int code = *it;
    m_failures.erase(it);
    return code;
}

std::optional<int> EngineNetworkLayer::failureBehind(const QUrl &url, int engineCode)
{
    switch (engineCode) {
    case UpstreamExchange::connectionClosed:
    case UpstreamExchange::connectionReset:
    case UpstreamExchange::tunnelConnectionFailed:
    case UpstreamExchange::emptyResponse:
        return takeFailure(url);
    default:
        return std::nullopt;
    }
}

void EngineNetworkLayer::recordFailure(const QUrl &url, int code)
{
    QMutexLocker locked(&m_failuresLock);
    if (m_failures.size() >= mostFailuresKept)
        m_failures.clear();
    m_failures.insert(key(url), code);
}

} // namespace platform
