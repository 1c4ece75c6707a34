#pragma once

#include "PostedRequest.h"
#include "RouteBehaviour.h"
#include "RouteReply.h"
#include "SampleData.h"

#include <QAbstractHttpServer>
#include <QHash>
#include <QUrl>

#include <functional>

// A loopback stand-in for the portal, lookup and interaction servers. It keeps what clients
// post, and every route can be told to misbehave (late, errorCode, broken JSON, 500, drop).
class SamplePortal : public QAbstractHttpServer
{
    Q_OBJECT
public:
    using Handler = std::function<RouteReply(const PostedRequest &)>;

    explicit SamplePortal(const QString &dataFolder = {}, QObject *parent = nullptr);

    // Listens on 127.0.0.1; port 0 takes a free one. Returns the port, 0 on failure.
    quint16 start(quint16 port = 0);
    QUrl baseUrl() const;
    quint16 port() const { return m_port; }

    void addRoute(const QString &path, Handler handler);
    // Serves every path under the prefix (pictures, pages).
    void addPrefixRoute(const QString &prefix, Handler handler);

    void setBehaviour(const QString &path, const RouteBehaviour &behaviour);
    void clearBehaviours();

    QList<PostedRequest> posted(const QString &path) const;
    void clearPosted();

    // What the route at the request's path answers, before any misbehaviour; nothing is kept.
    RouteReply replyFor(const PostedRequest &request);

    const SampleData &data() const { return m_data; }

signals:
    void requestReceived(const PostedRequest &request);
    // A trickled reply's last byte has gone.
    void trickleEnded();

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    void installTestApi();
    Handler handlerFor(const QString &path) const;
    void respond(QTcpSocket *socket, const RouteReply &reply, const RouteBehaviour &behaviour);
    // Writes the first part at once and the rest a byte at a time, as a slow connection brings it.
    void trickle(QTcpSocket *socket, const QByteArray &first, const QByteArray &rest, int intervalMs);

    SampleData m_data;
    quint16 m_port = 0;
    QHash<QString, Handler> m_routes;
    QList<QPair<QString, Handler>> m_prefixRoutes;
    QHash<QString, RouteBehaviour> m_behaviours;
    QHash<QString, QList<PostedRequest>> m_posted;
};
