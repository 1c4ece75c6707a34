/*
 * Answers article lists, a channel's columns and a sample web page from the portal's JSON data.
 * For a list request, infoList turns the posted ids into list files, listGroup stamps each with
 * the digest of its bytes, and page sorts the rows, cuts them at the client's anchor and takes one
 * page. No state is kept here between requests: the data is parsed again for each, and the anchor
 * and flag the client sends back carry the paging.
 */
#include "ColumnRoutes.h"

#include "SampleJson.h"
#include "SamplePortal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

constexpr int defaultPageSize = 20;

// The row order that page relies on when it cuts at an anchor. A change here has to be matched in
// the after and above tests, or refreshes and further pages would repeat or lose rows.
struct ListOrder
{
    bool byOrderNumber;

    // Pinned first, then ascending order numbers or the newest first.
    bool operator()(const QJsonObject &a, const QJsonObject &b) const
    {
        const QString topid = QStringLiteral("topid"), orderid = QStringLiteral("orderid"), time = QStringLiteral("time");
        if (SampleJson::number(a, topid) != SampleJson::number(b, topid))
            return SampleJson::number(a, topid) > SampleJson::number(b, topid);
        // Rows of equal pinning go by order number, 1 before 2, and rows that share a number go
        // newest first.
        if (byOrderNumber) {
            if (SampleJson::number(a, orderid) != SampleJson::number(b, orderid))
                return SampleJson::number(a, orderid) < SampleJson::number(b, orderid);
            return SampleJson::number(a, time) > SampleJson::number(b, time);
        }
        if (SampleJson::number(a, time) != SampleJson::number(b, time))
            return SampleJson::number(a, time) > SampleJson::number(b, time);
        return SampleJson::number(a, orderid) > SampleJson::number(b, orderid);
    }
};

// Sorts the whole list first and filters it afterwards, so the page is taken from the front of
// what remains. Without an anchor nothing is filtered and the first page is given.
QJsonArray page(const QByteArray &listData, const QString &flag, const PostedRequest &request, const QUrl &base)
{
    const bool byOrderNumber = request.field(QStringLiteral("ordertype")) == QLatin1String("1");
    const QString key = byOrderNumber ? QStringLiteral("orderid") : QStringLiteral("time");
    QList<QJsonObject> items;
    for (const QJsonValue &item : QJsonDocument::fromJson(listData).object().value(QStringLiteral("items")).toArray())
        items.append(item.toObject());
    // Stable, so rows equal in pinning, order number and time keep the order of the file from one
    // request to the next.
    std::stable_sort(items.begin(), items.end(), ListOrder{byOrderNumber});

    const QString anchorText = request.field(key);
    if (!anchorText.isEmpty()) {
        const qint64 anchor = anchorText.toLongLong();
        const qint64 anchorTop = request.field(QStringLiteral("topid")).toLongLong();
        // Later rows come after the anchor; newer rows sort above the anchor row itself.
        auto after = [&](const QJsonObject &item) { return byOrderNumber ? SampleJson::number(item, key) > anchor : SampleJson::number(item, key) < anchor; };
        // A row is above the anchor when it is pinned higher, or pinned alike and sorted earlier.
        // With order numbers and an anchor of topid 0 and orderid 5, a row of topid 1 and orderid
        // 9 is above, one of topid 0 and orderid 4 is too, and one of topid 0 and orderid 6 is
        // not.
        auto above = [&](const QJsonObject &item) {
            const qint64 top = SampleJson::number(item, QStringLiteral("topid"));
            if (top != anchorTop)
                return top > anchorTop;
            return byOrderNumber ? SampleJson::number(item, key) < anchor : SampleJson::number(item, key) > anchor;
        };
        // Any type but "2" counts as a refresh here, provided the flag still matches. With another
        // flag neither filter runs and the client gets the first page afresh.
        if (request.field(QStringLiteral("type")) == QLatin1String("2"))
            items.removeIf([&](const QJsonObject &item) { return !after(item); });
        else if (request.field(QStringLiteral("flag")) == flag)
            items.removeIf([&](const QJsonObject &item) { return !above(item); });
    }

    // A missing, non-numeric, zero or negative page size falls back to the default.
    const int pageSize = request.field(QStringLiteral("page")).toInt();
    QJsonArray chosen;
    for (QJsonObject item : items.mid(0, pageSize > 0 ? pageSize : defaultPageSize)) {
        item.insert(QStringLiteral("imageurl"), SampleJson::onPortal(item.value(QStringLiteral("imageurl")), base));
        item.insert(QStringLiteral("url"), SampleJson::onPortal(item.value(QStringLiteral("url")), base));
        chosen.append(item);
    }
    return chosen;
}

QJsonObject listGroup(const QByteArray &listData, const PostedRequest &request, const QUrl &base)
{
    // Taken from the raw bytes, before the addresses are rewritten, so the flag depends on the
    // data alone and not on the portal's base address.
    const QString flag = SampleData::digest(listData);
    const QJsonObject list = QJsonDocument::fromJson(listData).object();
    return QJsonObject{{QStringLiteral("resourceid"), list.value(QStringLiteral("resourceid"))},
                       {QStringLiteral("resname"), list.value(QStringLiteral("resname"))},
                       {QStringLiteral("flag"), flag},
                       {QStringLiteral("resourcetitle"), page(listData, flag, request, base)}};
}

RouteReply infoList(const SampleData &data, const PostedRequest &request, const QUrl &base)
{
    // Empty parts are dropped, so "12,,15" asks for two lists and "," counts as naming none.
    const QStringList ids = request.field(QStringLiteral("resourceid")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // The catalogue's list samples name no column: their rows come under the empty id.
    if (ids.isEmpty()) {
        const QJsonArray samples{listGroup(data.file(SampleData::catalogueList), request, base)};
        return RouteReply::json(QJsonObject{{QStringLiteral("resource"), samples}});
    }
    QJsonArray groups;
    for (const QString &rawId : ids) {
        const QString id = rawId.trimmed();
        // The id becomes part of a file name, so only digits are let through; an id with a slash
        // or a dot reads no file and is refused like an unknown one.
        const bool digits = std::all_of(id.cbegin(), id.cend(), [](QChar c) { return c.isDigit(); });
        const QByteArray listData = digits ? data.file(QStringLiteral("columns/lists/%1.json").arg(id)) : QByteArray();
        // One unknown id refuses the whole request, and the groups gathered before it are dropped.
        if (listData.isEmpty())
            return RouteReply::refusal(QStringLiteral("栏目不存在"));
        groups.append(listGroup(listData, request, base));
    }
    return RouteReply::json(QJsonObject{{QStringLiteral("resource"), groups}});
}

RouteReply channelColumns(const SampleData &data, const PostedRequest &request, const QUrl &base)
{
    const QJsonObject channels = QJsonDocument::fromJson(data.file(QStringLiteral("columns/channels.json"))).object();
    // The catalogue's samples name no channel: the data keeps theirs under the empty id.
    const QString id = request.field(QStringLiteral("channelid"));
    if (!channels.contains(id))
        return RouteReply::refusal(QStringLiteral("频道不存在"));
    // Kept unchanged beside the rewritten copy, because the flag below is a digest of these
    // columns alone: a change to one channel leaves the flags of the others as they were.
    const QJsonArray stored = channels.value(id).toObject().value(QStringLiteral("columns")).toArray();
    QJsonArray columns;
    for (const QJsonValue &value : stored) {
        QJsonObject column = value.toObject();
        for (const QString &key : {QStringLiteral("cateimgurl"), QStringLiteral("hudongurl")})
            column.insert(key, SampleJson::onPortal(column.value(key), base));
        columns.append(column);
    }
    return RouteReply::json(QJsonObject{{QStringLiteral("flag"), SampleData::digest(QJsonDocument(stored).toJson(QJsonDocument::Compact))},
                      {QStringLiteral("resource"), columns}});
}

} // namespace

void ColumnRoutes::install(SamplePortal &portal)
{
    // The handlers hold references to the portal and its data, so both must outlive the routes.
    // The base address is asked for at each request.
    const SampleData &data = portal.data();
    portal.addRoute(SampleJson::interfaces + QStringLiteral("infolist.do"), [&portal, &data](const PostedRequest &request) {
        return infoList(data, request, portal.baseUrl());
    });
    portal.addRoute(SampleJson::interfaces + QStringLiteral("chancates.do"), [&portal, &data](const PostedRequest &request) {
        return channelColumns(data, request, portal.baseUrl());
    });
    // The web-page items of the lists all open the portal's one sample page.
    portal.addPrefixRoute(QStringLiteral("/pages/"), [&data](const PostedRequest &) {
        return RouteReply::html(data.file(QStringLiteral("columns/page.html")));
    });
}
