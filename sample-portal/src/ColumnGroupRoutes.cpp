#include "ColumnGroupRoutes.h"

#include "SampleJson.h"
#include "SamplePortal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

constexpr int defaultCardPage = 2;
constexpr int topicPage = 5;

// Stored addresses are relative to the portal, which learns its own port only when it listens.
void putOnPortal(QJsonObject &object, const QString &key, const QUrl &base)
{
    QStringList pieces = object.value(key).toString().split(QLatin1Char(','));
    for (QString &piece : pieces) {
        if (piece.startsWith(QLatin1Char('/')))
            piece.prepend(base.toString());
    }
    object.insert(key, pieces.join(QLatin1Char(',')));
}

bool isPlainId(const QString &id)
{
    return !id.isEmpty() && std::all_of(id.cbegin(), id.cend(), [](QChar c) { return c.isDigit(); });
}

qint64 orderOf(const QJsonValue &value)
{
    return value.toObject().value(QStringLiteral("orderid")).toString().toLongLong();
}

QList<QJsonValue> byOrder(const QJsonArray &array)
{
    QList<QJsonValue> sorted(array.cbegin(), array.cend());
    std::stable_sort(sorted.begin(), sorted.end(), [](const QJsonValue &a, const QJsonValue &b) { return orderOf(a) < orderOf(b); });
    return sorted;
}

// The group's sub-columns, then those of every group nested in it, each under its own "parid":
// a client stores them all, so a nested group opens from what it has cached.
void appendSubColumns(const QJsonObject &groups, const QString &id, QJsonArray &columns, QStringList &seen)
{
    if (seen.contains(id))
        return;
    seen.append(id);
    const QJsonArray own = groups.value(id).toObject().value(QStringLiteral("columns")).toArray();
    for (const QJsonValue &value : own)
        columns.append(value);
    for (const QJsonValue &value : own) {
        const QJsonObject column = value.toObject();
        const QString nested = column.value(QStringLiteral("resourceid")).toString();
        if (column.value(QStringLiteral("resourcetype")).toString() == QLatin1String("1") && groups.contains(nested))
            appendSubColumns(groups, nested, columns, seen);
    }
}

RouteReply columnGroup(const SampleData &data, const PostedRequest &request, const QUrl &base)
{
    const QJsonObject groups = QJsonDocument::fromJson(data.file(QStringLiteral("columns/groups/groups.json"))).object();
    const QString id = request.field(QStringLiteral("cateid"));
    if (id.isEmpty() || !groups.contains(id))
        return RouteReply::refusal(QStringLiteral("栏目不存在"));
    QJsonArray stored;
    QStringList seen;
    appendSubColumns(groups, id, stored, seen);
    QJsonArray columns;
    for (const QJsonValue &value : std::as_const(stored)) {
        QJsonObject column = value.toObject();
        putOnPortal(column, QStringLiteral("cateimgurl"), base);
        putOnPortal(column, QStringLiteral("hudongurl"), base);
        columns.append(column);
    }
    return RouteReply::json(QJsonObject{{QStringLiteral("flag"), SampleData::digest(QJsonDocument(stored).toJson(QJsonDocument::Compact))},
                      {QStringLiteral("resource"), columns}});
}

RouteReply cardList(const SampleData &data, const PostedRequest &request, const QUrl &base)
{
    const QString id = request.field(QStringLiteral("resourceid"));
    const QByteArray listData = isPlainId(id) ? data.file(QStringLiteral("columns/cards/%1.json").arg(id)) : QByteArray();
    if (listData.isEmpty())
        return RouteReply::refusal(QStringLiteral("栏目不存在"));
    const QJsonObject list = QJsonDocument::fromJson(listData).object();

    QList<QJsonValue> tags = byOrder(list.value(QStringLiteral("tag")).toArray());
    const QString anchor = request.field(QStringLiteral("orderid"));
    if (request.field(QStringLiteral("type")) == QLatin1String("2") && !anchor.isEmpty())
        tags.removeIf([anchor = anchor.toLongLong()](const QJsonValue &tag) { return orderOf(tag) <= anchor; });
    const int pageSize = request.field(QStringLiteral("page")).toInt();

    QJsonArray chosen;
    for (const QJsonValue &value : tags.mid(0, pageSize > 0 ? pageSize : defaultCardPage)) {
        QJsonObject tag = value.toObject();
        QJsonArray items;
        for (const QJsonValue &itemValue : tag.value(QStringLiteral("resourcetitle")).toArray()) {
            QJsonObject item = itemValue.toObject();
            putOnPortal(item, QStringLiteral("imageurl"), base);
            putOnPortal(item, QStringLiteral("url"), base);
            items.append(item);
        }
        tag.insert(QStringLiteral("resourcetitle"), items);
        chosen.append(tag);
    }
    return RouteReply::json(QJsonObject{{QStringLiteral("flag"), SampleData::digest(listData)},
                      {QStringLiteral("resourceid"), list.value(QStringLiteral("resourceid"))},
                      {QStringLiteral("resname"), list.value(QStringLiteral("resname"))},
                      {QStringLiteral("tag"), chosen}});
}

RouteReply topicList(const SampleData &data, const PostedRequest &request, const QUrl &base)
{
    const QString id = request.field(QStringLiteral("resourceid"));
    const QByteArray listData = isPlainId(id) ? data.file(QStringLiteral("columns/topics/%1.json").arg(id)) : QByteArray();
    // The topic list knows no error reply: an unknown resource has no topics.
    if (listData.isEmpty())
        return RouteReply::json(QJsonObject{{QStringLiteral("list"), QJsonArray()}});
    QList<QJsonValue> topics = byOrder(QJsonDocument::fromJson(listData).object().value(QStringLiteral("list")).toArray());
    const QString anchor = request.field(QStringLiteral("Stample"));
    if (!anchor.isEmpty() && !topics.isEmpty() && anchor.toLongLong() > orderOf(topics.first()))
        topics.removeIf([anchor = anchor.toLongLong()](const QJsonValue &topic) { return orderOf(topic) <= anchor; });

    QJsonArray chosen;
    for (const QJsonValue &value : topics.mid(0, topicPage)) {
        QJsonObject topic = value.toObject();
        putOnPortal(topic, QStringLiteral("topicpic"), base);
        putOnPortal(topic, QStringLiteral("topicbackgroundpic"), base);
        chosen.append(topic);
    }
    return RouteReply::json(QJsonObject{{QStringLiteral("list"), chosen}});
}

} // namespace

void ColumnGroupRoutes::install(SamplePortal &portal)
{
    const SampleData &data = portal.data();
    portal.addRoute(SampleJson::interfaces + QStringLiteral("cates.do"), [&portal, &data](const PostedRequest &request) {
        return columnGroup(data, request, portal.baseUrl());
    });
    portal.addRoute(SampleJson::interfaces + QStringLiteral("cardinfolist.do"), [&portal, &data](const PostedRequest &request) {
        return cardList(data, request, portal.baseUrl());
    });
    portal.addRoute(QStringLiteral("/Interface/BaseTopic/BaseTopic.jsp"), [&portal, &data](const PostedRequest &request) {
        return topicList(data, request, portal.baseUrl());
    });
}
