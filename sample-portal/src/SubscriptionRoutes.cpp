#include "SubscriptionRoutes.h"

#include "SampleJson.h"
#include "SamplePortal.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString subscriptionRoutesFile = QStringLiteral("subscriptions/catalogue.json");

RouteReply subscriptionRoutesResult(bool done, const QString &message = {})
{
    QJsonObject reply{{QStringLiteral("result"), done ? QStringLiteral("success") : QStringLiteral("fail")}};
    if (!message.isEmpty())
        reply.insert(QStringLiteral("message"), message);
    return RouteReply::json(reply);
}

} // namespace

SubscriptionRoutes::SubscriptionRoutes(SamplePortal &portal)
    : QObject(&portal)
    , m_portal(portal)
{
}

void SubscriptionRoutes::install(SamplePortal &portal)
{
    auto *routes = new SubscriptionRoutes(portal);
    portal.addRoute(SampleJson::interfaces + QStringLiteral("bookcatesdimension.do"),
                    [routes](const PostedRequest &) { return routes->classes(); });
    portal.addRoute(SampleJson::interfaces + QStringLiteral("bookcateslist.do"),
                    [routes](const PostedRequest &) { return routes->catalogue(); });
    portal.addRoute(SampleJson::interfaces + QStringLiteral("mybookcateslist.do"),
                    [routes](const PostedRequest &request) { return routes->myList(request); });
    portal.addRoute(SampleJson::interfaces + QStringLiteral("mybookcates.do"),
                    [routes](const PostedRequest &request) { return routes->subscribe(request); });
}

RouteReply SubscriptionRoutes::classes() const
{
    const QJsonArray classes = QJsonDocument::fromJson(m_portal.data().file(subscriptionRoutesFile)).object().value(QStringLiteral("classes")).toArray();
    return RouteReply::json(QJsonObject{{QStringLiteral("flag"), SampleData::digest(QJsonDocument(classes).toJson(QJsonDocument::Compact))},
                                        {QStringLiteral("classes"), classes}});
}

RouteReply SubscriptionRoutes::catalogue() const
{
    const QJsonArray stored = QJsonDocument::fromJson(m_portal.data().file(subscriptionRoutesFile)).object().value(QStringLiteral("resource")).toArray();
    QJsonArray columns;
    for (const QJsonValue &value : stored) {
        QJsonObject column = value.toObject();
        for (const QString &key : {QStringLiteral("cateimgurl"), QStringLiteral("hudongurl")})
            column.insert(key, SampleJson::onPortal(column.value(key), m_portal.baseUrl()));
        columns.append(column);
    }
    return RouteReply::json(QJsonObject{{QStringLiteral("flag"), SampleData::digest(QJsonDocument(stored).toJson(QJsonDocument::Compact))},
                                        {QStringLiteral("resource"), columns}});
}

QList<SubscriptionRoutes::Subscription> &SubscriptionRoutes::subscriptionsOf(const QString &loginid)
{
    auto found = m_subscriptions.find(loginid);
    if (found == m_subscriptions.end()) {
        QList<Subscription> first;
        const QJsonArray subscribed =
            QJsonDocument::fromJson(m_portal.data().file(subscriptionRoutesFile)).object().value(QStringLiteral("subscribed")).toArray();
        for (const QJsonValue &value : subscribed) {
            const QJsonObject item = value.toObject();
            first.append({item.value(QStringLiteral("resourceid")).toString(), item.value(QStringLiteral("oprtime")).toString()});
        }
        found = m_subscriptions.insert(loginid, first);
    }
    return found.value();
}

RouteReply SubscriptionRoutes::myList(const PostedRequest &request)
{
    const QString loginid = request.field(QStringLiteral("loginid"));
    if (loginid.isEmpty())
        return RouteReply::refusal(QStringLiteral("请先登录"));
    QJsonArray resource;
    for (const Subscription &subscription : subscriptionsOf(loginid)) {
        resource.append(QJsonObject{{QStringLiteral("resourceid"), subscription.resourceid},
                                    {QStringLiteral("oprtime"), subscription.oprtime},
                                    {QStringLiteral("topid"), QStringLiteral("0")}});
    }
    return RouteReply::json(QJsonObject{{QStringLiteral("resource"), resource}});
}

RouteReply SubscriptionRoutes::subscribe(const PostedRequest &request)
{
    const QString loginid = request.field(QStringLiteral("loginid"));
    const QString resourceid = request.field(QStringLiteral("resourceid"));
    const QString type = request.field(QStringLiteral("type"));
    if (loginid.isEmpty())
        return subscriptionRoutesResult(false, QStringLiteral("请先登录"));
    if (resourceid.isEmpty() || (type != QLatin1String("1") && type != QLatin1String("2")))
        return subscriptionRoutesResult(false, QStringLiteral("参数错误"));
    QList<Subscription> &subscriptions = subscriptionsOf(loginid);
    subscriptions.removeIf([&](const Subscription &subscription) { return subscription.resourceid == resourceid; });
    if (type == QLatin1String("1"))
        subscriptions.prepend({resourceid, QString::number(QDateTime::currentMSecsSinceEpoch())});
    return subscriptionRoutesResult(true);
}
