#include "SdkRoutes.h"

#include "SamplePortal.h"

#include <QJsonDocument>
#include <QStringList>
#include <QUuid>

namespace {

const QString stateKey = QStringLiteral("state");

RouteReply ok()
{
    return RouteReply::json(QVariantMap{{QStringLiteral("result"), QStringLiteral("ok")}});
}

// What a test asked the next answers to be: a state, and the user or error fields it gave.
QVariantMap answerOf(const PostedRequest &request)
{
    QVariantMap answer;
    for (const auto &[name, value] : request.fields) {
        if (name != QLatin1String("platform"))
            answer.insert(name, value);
    }
    if (!answer.contains(stateKey))
        answer.insert(stateKey, QStringLiteral("success"));
    return answer;
}

QVariantMap payloadOf(const PostedRequest &request)
{
    if (request.hasField(QStringLiteral("payload")))
        return QJsonDocument::fromJson(request.field(QStringLiteral("payload")).toUtf8()).toVariant().toMap();
    QVariantMap payload;
    for (const auto &[name, value] : request.fields) {
        if (name != QLatin1String("token"))
            payload.insert(name, value);
    }
    return payload;
}

} // namespace

SdkRoutes::SdkRoutes(SamplePortal &portal)
    : QObject(&portal)
    , m_portal(portal)
{
}

void SdkRoutes::install(SamplePortal &portal)
{
    auto *routes = new SdkRoutes(portal);
    portal.addRoute(QStringLiteral("/sdk/authorize"), [routes](const PostedRequest &request) { return routes->authorize(request); });
    portal.addRoute(QStringLiteral("/sdk/share"), [routes](const PostedRequest &) { return routes->share(); });
    portal.addRoute(QStringLiteral("/sdk/push/register"), [routes](const PostedRequest &request) { return routes->registerDevice(request); });
    portal.addRoute(QStringLiteral("/sdk/push/poll"), [routes](const PostedRequest &request) { return routes->poll(request); });
    for (const QString &path : {QStringLiteral("/sdk/push/launch"), QStringLiteral("/sdk/push/opened")})
        portal.addRoute(path, [](const PostedRequest &) { return ok(); });

    portal.addRoute(QStringLiteral("/__test__/sdk/authorize"), [routes](const PostedRequest &request) {
        routes->m_authorizeAnswers.insert(request.field(QStringLiteral("platform")).toInt(), answerOf(request));
        return ok();
    });
    portal.addRoute(QStringLiteral("/__test__/sdk/share"), [routes](const PostedRequest &request) {
        routes->m_shareAnswer = answerOf(request);
        return ok();
    });
    portal.addRoute(QStringLiteral("/__test__/push"), [routes](const PostedRequest &request) { return routes->push(request); });
}

RouteReply SdkRoutes::authorize(const PostedRequest &request) const
{
    const QString platform = request.field(QStringLiteral("platform"));
    const QVariantMap users = m_portal.data().json(QStringLiteral("sdk/users.json")).toMap();
    QVariantMap answer = users.value(platform, users.value(QStringLiteral("default"))).toMap();
    answer.insert(stateKey, QStringLiteral("success"));
    answer.insert(QStringLiteral("token"), QUuid::createUuid().toString(QUuid::WithoutBraces));
    const QVariantMap steered = m_authorizeAnswers.value(platform.toInt(), m_authorizeAnswers.value(0));
    for (auto it = steered.constBegin(); it != steered.constEnd(); ++it)
        answer.insert(it.key(), it.value());
    QString icon = answer.value(QStringLiteral("icon")).toString();
    if (icon.startsWith(QLatin1Char('/')))
        answer.insert(QStringLiteral("icon"), m_portal.baseUrl().toString() + icon);
    return RouteReply::json(answer);
}

RouteReply SdkRoutes::share() const
{
    return RouteReply::json(m_shareAnswer.isEmpty() ? QVariantMap{{stateKey, QStringLiteral("success")}} : m_shareAnswer);
}

RouteReply SdkRoutes::registerDevice(const PostedRequest &request)
{
    const QString token = request.field(QStringLiteral("token"));
    if (!token.isEmpty())
        m_devices.insert(token);
    return ok();
}

RouteReply SdkRoutes::poll(const PostedRequest &request)
{
    // A push is handed out with every poll until a later poll confirms that it was received.
    QList<Push> &waiting = m_waiting[request.field(QStringLiteral("token"))];
    const QStringList received = request.field(QStringLiteral("received")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    waiting.removeIf([&](const Push &push) { return received.contains(push.id); });
    QVariantList pushes;
    for (const Push &push : std::as_const(waiting))
        pushes.append(QVariantMap{{QStringLiteral("id"), push.id}, {QStringLiteral("payload"), push.payload}});
    return RouteReply::json(QVariantMap{{QStringLiteral("pushes"), pushes}});
}

RouteReply SdkRoutes::push(const PostedRequest &request)
{
    const QString token = request.field(QStringLiteral("token"));
    const QList<QString> devices = token.isEmpty() ? QList<QString>(m_devices.begin(), m_devices.end()) : QList<QString>{token};
    const QVariantMap payload = payloadOf(request);
    for (const QString &device : devices)
        m_waiting[device].append({QString::number(++m_lastPushId), payload});
    return RouteReply::json(QVariantMap{{QStringLiteral("result"), QStringLiteral("ok")}, {QStringLiteral("devices"), devices.size()}});
}
