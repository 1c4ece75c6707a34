#include "PushRoutes.h"

#include "SampleJson.h"
#include "SamplePortal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

const QString messagesFile = QStringLiteral("push/messages.json");
constexpr int pageSize = 20;

QJsonObject onPortal(QJsonObject item, const QUrl &base)
{
    for (const QString &key : {QStringLiteral("imageurl"), QStringLiteral("url")})
        item.insert(key, SampleJson::onPortal(item.value(key).toString(), base));
    return item;
}

QList<QJsonObject> messages(const QByteArray &data)
{
    QList<QJsonObject> items;
    for (const QJsonValue &item : QJsonDocument::fromJson(data).object().value(QStringLiteral("items")).toArray())
        items.append(item.toObject());
    return items;
}

RouteReply messageList(const SampleData &data, const PostedRequest &request, const QUrl &base)
{
    const QByteArray stored = data.file(messagesFile);
    QList<QJsonObject> items = messages(stored);
    const QString sendtime = QStringLiteral("sendtime");
    const QString topid = QStringLiteral("topid");
    std::stable_sort(items.begin(), items.end(), [&](const QJsonObject &a, const QJsonObject &b) {
        if (SampleJson::number(a, topid) != SampleJson::number(b, topid))
            return SampleJson::number(a, topid) > SampleJson::number(b, topid);
        return SampleJson::number(a, sendtime) > SampleJson::number(b, sendtime);
    });
    const QString anchor = request.field(sendtime);
    if (request.field(QStringLiteral("type")) == QLatin1String("2") && !anchor.isEmpty())
        items.removeIf([&](const QJsonObject &item) { return SampleJson::number(item, sendtime) >= anchor.toLongLong(); });

    QJsonArray page;
    for (const QJsonObject &item : items.mid(0, pageSize))
        page.append(onPortal(item, base));
    const QJsonObject group{{QStringLiteral("flag"), SampleData::digest(stored)}, {QStringLiteral("resourcetitle"), page}};
    return RouteReply::json(QJsonObject{{QStringLiteral("resource"), QJsonArray{group}}});
}

RouteReply pushedItem(const SampleData &data, const PostedRequest &request, const QUrl &base)
{
    const QString id = request.field(QStringLiteral("titleid"));
    for (QJsonObject item : messages(data.file(messagesFile))) {
        if (id.isEmpty() || item.value(QStringLiteral("titleid")).toString() != id)
            continue;
        item.insert(QStringLiteral("time"), item.take(QStringLiteral("sendtime")));
        return RouteReply::json(onPortal(item, base));
    }
    return RouteReply::refusal(QStringLiteral("信息不存在"));
}

} // namespace

void PushRoutes::install(SamplePortal &portal)
{
    const SampleData &data = portal.data();
    portal.addRoute(SampleJson::interfaces + QStringLiteral("pushinfolist.do"), [&portal, &data](const PostedRequest &request) {
        return messageList(data, request, portal.baseUrl());
    });
    portal.addRoute(SampleJson::interfaces + QStringLiteral("infodetail.do"), [&portal, &data](const PostedRequest &request) {
        return pushedItem(data, request, portal.baseUrl());
    });
}
