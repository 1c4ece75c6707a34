#pragma once

#include "platform/net/HttpMessageParser.h"
#include "platform/net/UpstreamExchange.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace platform {

// The device's web view asks for every picture its page's markup names as the document
// arrives. The engine may ask later: while the page's head waits on a script or a style sheet,
// while its cache waits on another view's request for the same address, or while its
// connections are taken. A named part the engine has not asked for a while after it was named
// the layer asks for itself, as the engine would, so that it is timed from about when the device
// asked for it. When the engine asks for one, it gets the layer's exchange: the server sees each
// part once.
class PartPrefetch : public QObject
{
    Q_OBJECT
public:
    using Starter = std::function<UpstreamExchange *(UpstreamExchange::Request request)>;
    using TimeOut = std::function<int()>;

    PartPrefetch(Starter start, TimeOut timeOut, QObject *parent = nullptr);

    // The answer to the document asked for by the request named these parts, each by the
    // absolute address of the engine's request.
    void named(const UpstreamExchange::Request &document, const HttpHead &documentHead, const HttpHead &answer, const QList<QByteArray> &parts);
    // The engine asks for the address: the layer's own exchange for it, handed over, if there is
    // one.
    UpstreamExchange *claim(const UpstreamExchange::Request &request);
    // The engine had this answer to its request. Its cache may show it again without asking, and
    // while it may, the layer does not ask for the address either.
    void answered(const UpstreamExchange::Request &request, const HttpHead &answer);

    // How long after it was named the engine is let ask for a part before the layer does.
    static int holdingDelay(int timeOut);
    // The layer asks one server for this many parts at once, as many as a browser opens
    // connections to it: the others wait for one of them to end.
    static constexpr int mostAskedOfAServer = 6;
    // A page may name parts without end: the layer keeps this many named and waiting at the most,
    // and this many of its answers the engine has not claimed, each held whole till it does; the
    // engine asks for the rest itself.
    static constexpr qsizetype mostNamed = 1024;
    static constexpr qsizetype mostUnclaimed = 64;

private:
    struct Named
    {
        QString key;
        QString server;
        QUrl url;
        QByteArray head;
        qint64 namedAt = 0;
    };

    bool engineKeeps(const QString &key) const;
    void askOverdue();
    void askWaiting(const QString &server);
    void askAllWaiting();
    void ask(const Named &part);

    Starter m_start;
    TimeOut m_timeOut;
    QElapsedTimer m_clock;
    QTimer m_overdue;
    // Named and not asked for yet, in the order named.
    QList<Named> m_named;
    // Overdue, by server, for a turn.
    QHash<QString, QList<Named>> m_waiting;
    // The layer's exchanges under way, by server.
    QHash<QString, int> m_running;
    // Asked for by the layer and not claimed yet, by key.
    QMultiHash<QString, QPointer<UpstreamExchange>> m_asked;
    // Till when the engine's cache may show an address without asking, by key.
    QHash<QString, qint64> m_kept;
};

} // namespace platform
