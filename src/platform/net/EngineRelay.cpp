#include "platform/net/EngineRelay.h"

#include "platform/net/EngineExchange.h"
#include "platform/net/EngineNetworkLayer.h"
#include "platform/net/MarkupParts.h"

#include <memory>

namespace platform {

EngineRelay::EngineRelay(EngineNetworkLayer &layer, QObject *parent)
    : QTcpServer(parent)
    , m_layer(layer)
    , m_prefetch([this](const UpstreamExchange::Request &request) { return startExchange(request, {}); }, [this] { return timeOutMilliseconds(); }, this)
{
}

quint16 EngineRelay::listenOnLoopback()
{
    if (!listen(QHostAddress::LocalHost, 0))
        qWarning("the engine's network layer cannot listen: %s", qPrintable(errorString()));
    return serverPort();
}

int EngineRelay::timeOutMilliseconds() const
{
    return int(m_layer.timeOutSeconds() * 1000);
}

void EngineRelay::incomingConnection(qintptr descriptor)
{
    new EngineExchange(descriptor, *this, this);
}

UpstreamExchange *EngineRelay::exchangeFor(const UpstreamExchange::Request &request, const HttpHead &engineHead, QObject *owner)
{
    UpstreamExchange *exchange = m_prefetch.claim(request);
    if (!exchange)
        exchange = startExchange(request, engineHead);
    exchange->setParent(owner);
    const auto kept = [this, exchange] { m_prefetch.answered(exchange->request(), exchange->responseHead()); };
    if (exchange->responseHead().status != 0)
        kept();
    else
        connect(exchange, &UpstreamExchange::responseHeadCame, this, kept);
    return exchange;
}

UpstreamExchange *EngineRelay::startExchange(const UpstreamExchange::Request &request, const HttpHead &engineHead)
{
    auto *exchange = new UpstreamExchange(request, timeOutMilliseconds(), this);
    // A page's document, a form's answer too, whose markup names the parts the device asks for
    // as it arrives.
    if (engineHead.header("accept").value_or(QByteArray()).startsWith("text/html"))
        readMarkup(exchange, engineHead);
    return exchange;
}

void EngineRelay::readMarkup(UpstreamExchange *exchange, const HttpHead &engineHead)
{
    auto markup = std::make_shared<std::unique_ptr<MarkupParts>>();
    connect(exchange, &UpstreamExchange::responseHeadCame, this, [exchange, markup] {
        const HttpHead &answer = exchange->responseHead();
        if (answer.status == 200 && answer.header("content-type").value_or(QByteArray()).trimmed().toLower().startsWith("text/html"))
            *markup = std::make_unique<MarkupParts>(exchange->request().url, answer.header("content-type").value_or(QByteArray()),
                                                    answer.header("content-encoding").value_or(QByteArray()));
    });
    connect(exchange, &UpstreamExchange::responseBody, this, [this, exchange, markup, engineHead](QByteArrayView body) {
        if (!*markup)
            return;
        const QList<QByteArray> parts = (*markup)->feed(body);
        if (!parts.isEmpty())
            m_prefetch.named(exchange->request(), engineHead, exchange->responseHead(), parts);
    });
}

} // namespace platform
