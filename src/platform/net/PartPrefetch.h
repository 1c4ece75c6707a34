#pragma once

#include "platform/net/HttpMessageParser.h"
#include "platform/net/UpstreamExchange.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

namespace platform {

// The device's web view asks for every picture its page's markup names as the document
// arrives; the engine holds them back while the page's head waits on a script or a
// style sheet. While such a part is slow to come, the layer asks for the named parts the engine
// has not asked for, as the engine would, so that each is timed from about when the device asked
// for it. When the engine asks for one, it gets the layer's exchange: the server sees each part
// once.
class PartPrefetch : public QObject
{
    Q_OBJECT
public:
    using Starter = std::function<UpstreamExchange *(UpstreamExchange::Request request)>;
    using TimeOut = std::function<int()>;

    PartPrefetch(Starter start, TimeOut timeOut, QObject *parent = nullptr);

    // The answer to the document asked for by the request named these parts.
    void named(const UpstreamExchange::Request &document, const HttpHead &documentHead, const HttpHead &answer, const QList<QUrl> &parts);
    // The engine asks for the address: the layer's own exchange for it, handed over, if there is
    // one.
    UpstreamExchange *claim(const UpstreamExchange::Request &request);
    // A script or a style sheet, which a page's head may wait on, was asked for.
    void holdingPartStarted(UpstreamExchange *exchange);

    // How long a holding part is let load before the named parts are asked for.
    static int holdingDelay(int timeOut);
    // Whether the engine's request is for a script or a style sheet.
    static bool mayHoldThePage(const UpstreamExchange::Request &request, const HttpHead &head);

private:
    struct Named
    {
        QUrl url;
        QByteArray head;
        QElapsedTimer since;
    };

    void askForNamed();
    void forgetOld();

    Starter m_start;
    TimeOut m_timeOut;
    // Named and not asked for yet, by key.
    QHash<QString, Named> m_named;
    // Asked for by the layer and not claimed yet, by key.
    QHash<QString, QPointer<UpstreamExchange>> m_asked;
};

} // namespace platform
