#include "SamplePortal.h"

#include "AccountRoutes.h"
#include "ArticleRoutes.h"
#include "BaiduMapRoutes.h"
#include "BlogRoutes.h"
#include "BrokeRoutes.h"
#include "ColumnGroupRoutes.h"
#include "ColumnRoutes.h"
#include "CommentRoutes.h"
#include "InteractionRoutes.h"
#include "LookupRoutes.h"
#include "MineralRoutes.h"
#include "PictureSetRoutes.h"
#include "PortalRoutes.h"
#include "PraiseRoutes.h"
#include "PushRoutes.h"
#include "SdkRoutes.h"
#include "SearchRoutes.h"
#include "ShellRoutes.h"
#include "SplashRoutes.h"
#include "TencentMapRoutes.h"
#include "VideoRoutes.h"
#include "WeatherRoutes.h"
#include "SubscriptionRoutes.h"
#include "FeedbackRoutes.h"
#include "MailFormRoutes.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace {

const QString testApiPrefix = QStringLiteral("/__test__/");

QByteArray headerValue(const QHttpServerRequest &request, const QByteArray &name)
{
    const auto headers = request.headers();
    for (const auto &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return {};
}

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    default:
        return "OTHER";
    }
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

QJsonObject describe(const PostedRequest &request)
{
    QJsonArray fields;
    for (const auto &field : request.fields)
        fields.append(QJsonArray{field.first, field.second});
    QJsonArray files;
    for (const PostedFile &file : request.files) {
        files.append(QJsonObject{{QStringLiteral("field"), file.field},
                                 {QStringLiteral("fileName"), file.fileName},
                                 {QStringLiteral("contentType"), file.contentType},
                                 {QStringLiteral("size"), file.data.size()}});
    }
    return {{QStringLiteral("path"), request.path}, {QStringLiteral("fields"), fields}, {QStringLiteral("files"), files}};
}

} // namespace

SamplePortal::SamplePortal(const QString &dataFolder, QObject *parent)
    : QAbstractHttpServer(parent)
    , m_data(dataFolder)
{
    installTestApi();
    PortalRoutes::install(*this);
    SdkRoutes::install(*this);
    ShellRoutes::install(*this);
    SplashRoutes::install(*this);
    ColumnRoutes::install(*this);
    ColumnGroupRoutes::install(*this);
    PushRoutes::install(*this);
    ArticleRoutes::install(*this);
    PictureSetRoutes::install(*this);
    CommentRoutes::install(*this);
    VideoRoutes::install(*this);
    PraiseRoutes::install(*this);
    BaiduMapRoutes::install(*this);
    TencentMapRoutes::install(*this);
    SearchRoutes::install(*this);
    BlogRoutes::install(*this);
    AccountRoutes::install(*this);
    LookupRoutes::install(*this);
    MineralRoutes::install(*this);
    WeatherRoutes::install(*this);
    BrokeRoutes::install(*this);
    SubscriptionRoutes::install(*this);
    FeedbackRoutes::install(*this);
    InteractionRoutes::install(*this);
    MailFormRoutes::install(*this);
}

quint16 SamplePortal::start(quint16 port)
{
    // A port that is taken fails quietly: the caller may try another.
    auto *server = new QTcpServer(this);
    if (!server->listen(QHostAddress::LocalHost, port)) {
        delete server;
        return 0;
    }
    bind(server);
    m_port = server->serverPort();
    return m_port;
}

QUrl SamplePortal::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

void SamplePortal::addRoute(const QString &path, Handler handler)
{
    m_routes.insert(path, std::move(handler));
}

void SamplePortal::addPrefixRoute(const QString &prefix, Handler handler)
{
    m_prefixRoutes.append({prefix, std::move(handler)});
}

void SamplePortal::setBehaviour(const QString &path, const RouteBehaviour &behaviour)
{
    m_behaviours.insert(path, behaviour);
}

void SamplePortal::clearBehaviours()
{
    m_behaviours.clear();
}

QList<PostedRequest> SamplePortal::posted(const QString &path) const
{
    return m_posted.value(path);
}

void SamplePortal::clearPosted()
{
    m_posted.clear();
}

SamplePortal::Handler SamplePortal::handlerFor(const QString &path) const
{
    if (auto it = m_routes.constFind(path); it != m_routes.constEnd())
        return it.value();
    for (const auto &[prefix, handler] : m_prefixRoutes) {
        if (path.startsWith(prefix))
            return handler;
    }
    return {};
}

RouteReply SamplePortal::replyFor(const PostedRequest &request)
{
    const Handler handler = handlerFor(request.path);
    return handler ? handler(request) : RouteReply::notFound();
}

bool SamplePortal::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const QUrl url = request.url();
    PostedRequest posted = PostedRequest::decode(url.path(), methodName(request.method()),
                                                 url.query(QUrl::FullyEncoded).toUtf8(),
                                                 headerValue(request, "content-type"), request.body());
    posted.cookie = headerValue(request, "cookie");
    posted.headers = request.headers();
    const bool testApi = posted.path.startsWith(testApiPrefix);
    if (!testApi) {
        m_posted[posted.path].append(posted);
        emit requestReceived(posted);
    }
    const RouteReply reply = replyFor(posted);
    respond(socket, reply, testApi ? RouteBehaviour() : m_behaviours.value(posted.path));
    return true;
}

void SamplePortal::missingHandler(const QHttpServerRequest &, QTcpSocket *socket)
{
    respond(socket, RouteReply::notFound(), {});
}

void SamplePortal::respond(QTcpSocket *socket, const RouteReply &reply, const RouteBehaviour &behaviour)
{
    QPointer<QTcpSocket> guard(socket);
    if (behaviour.kind == RouteBehaviour::Drop) {
        // Closing inside the server's own read handler would pull the socket from under it.
        QTimer::singleShot(0, this, [guard] {
            if (guard)
                guard->abort();
        });
        return;
    }
    RouteReply actual = reply;
    if (behaviour.kind == RouteBehaviour::ErrorCode)
        actual = RouteReply::json(QVariantMap{{QStringLiteral("errorCode"), QStringLiteral("1")},
                                              {QStringLiteral("errorMsg"), QStringLiteral("服务器繁忙")}});
    else if (behaviour.kind == RouteBehaviour::BrokenJson)
        actual.body = "{\"resource\": [{\"id\": ";
    else if (behaviour.kind == RouteBehaviour::Http500)
        actual.status = 500;
    else if (behaviour.kind == RouteBehaviour::Empty)
        actual = RouteReply{200, {}, actual.contentType, {}};
    else if (behaviour.kind == RouteBehaviour::Body)
        actual = RouteReply{200, behaviour.body, actual.contentType, {}};

    QByteArray message = "HTTP/1.1 " + QByteArray::number(actual.status) + ' ' + reasonPhrase(actual.status) + "\r\n";
    message += "Content-Type: " + actual.contentType + "\r\n";
    message += "Content-Length: " + QByteArray::number(actual.body.size()) + "\r\n";
    for (const auto &[name, value] : std::as_const(actual.headers))
        message += name + ": " + value + "\r\n";
    message += "\r\n";
    if (behaviour.kind == RouteBehaviour::Trickle) {
        const qsizetype firstPart = std::max<qsizetype>(0, actual.body.size() - RouteBehaviour::trickledBytes);
        trickle(socket, message + actual.body.left(firstPart), actual.body.mid(firstPart), behaviour.delayMs);
        return;
    }
    message += actual.body;
    auto write = [guard, message] {
        if (guard && guard->state() == QAbstractSocket::ConnectedState)
            guard->write(message);
    };
    if (behaviour.kind == RouteBehaviour::Late)
        QTimer::singleShot(behaviour.delayMs, this, write);
    else
        write();
}

void SamplePortal::trickle(QTcpSocket *socket, const QByteArray &first, const QByteArray &rest, int intervalMs)
{
    socket->write(first);
    // The timer goes with the connection.
    auto *timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [this, socket, timer, rest, sent] {
        if (*sent >= rest.size() || socket->state() != QAbstractSocket::ConnectedState) {
            timer->stop();
            return;
        }
        socket->write(rest.mid((*sent)++, 1));
        if (*sent == rest.size())
            emit trickleEnded();
    });
    timer->start(intervalMs);
}

void SamplePortal::installTestApi()
{
    addRoute(testApiPrefix + QStringLiteral("behaviour"), [this](const PostedRequest &request) {
        setBehaviour(request.field(QStringLiteral("path")),
                     RouteBehaviour::fromName(request.field(QStringLiteral("kind")), request.field(QStringLiteral("delay")).toInt(),
                                              request.field(QStringLiteral("body")).toUtf8()));
        return RouteReply::json(QVariantMap{{QStringLiteral("result"), QStringLiteral("ok")}});
    });
    addRoute(testApiPrefix + QStringLiteral("posted"), [this](const PostedRequest &request) {
        QJsonArray list;
        const QList<PostedRequest> requests = posted(request.field(QStringLiteral("path")));
        for (const PostedRequest &each : requests)
            list.append(describe(each));
        return RouteReply{200, QJsonDocument(list).toJson(QJsonDocument::Compact), "application/json;charset=UTF-8"};
    });
    addRoute(testApiPrefix + QStringLiteral("reset"), [this](const PostedRequest &) {
        clearBehaviours();
        clearPosted();
        return RouteReply::json(QVariantMap{{QStringLiteral("result"), QStringLiteral("ok")}});
    });
}
