#include "SearchRoutes.h"

#include "SampleJson.h"
#include "SamplePortal.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

constexpr int searchPageSize = 20;

struct SearchMatch
{
    QJsonObject list;
    QJsonObject item;
};

QList<SearchMatch> searchMatches(const SampleData &data, const QString &keyword, const QString &resourceid)
{
    const QStringList names =
        QDir(data.folder() + QStringLiteral("/columns/lists")).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    QList<QJsonObject> lists;
    for (const QString &name : names)
        lists.append(QJsonDocument::fromJson(data.file(QStringLiteral("columns/lists/") + name)).object());
    const bool oneColumn = std::any_of(lists.cbegin(), lists.cend(), [&resourceid](const QJsonObject &list) {
        return !resourceid.isEmpty() && list.value(QStringLiteral("resourceid")).toString() == resourceid;
    });
    QList<SearchMatch> matches;
    for (const QJsonObject &list : lists) {
        if (oneColumn && list.value(QStringLiteral("resourceid")).toString() != resourceid)
            continue;
        for (const QJsonValue &value : list.value(QStringLiteral("items")).toArray()) {
            const QJsonObject item = value.toObject();
            if (item.value(QStringLiteral("titletext")).toString().contains(keyword)
                || item.value(QStringLiteral("titlesubtext")).toString().contains(keyword))
                matches.append({list, item});
        }
    }
    return matches;
}

RouteReply searchPage(const SampleData &data, const PostedRequest &request, const QUrl &base)
{
    const QList<SearchMatch> matches =
        searchMatches(data, request.field(QStringLiteral("keyword")), request.field(QStringLiteral("resourceid")).trimmed());
    bool pageIsNumber = false;
    bool numIsNumber = false;
    const int page = request.field(QStringLiteral("page")).toInt(&pageIsNumber);
    const int num = request.field(QStringLiteral("num")).toInt(&numIsNumber);
    const int size = numIsNumber && num > 0 ? num : searchPageSize;
    const int first = (pageIsNumber && page > 1 ? page - 1 : 0) * size;

    QJsonArray groups;
    QJsonObject group;
    QJsonArray items;
    const auto close = [&] {
        if (group.isEmpty())
            return;
        group.insert(QStringLiteral("resourcetitle"), items);
        groups.append(group);
        group = {};
        items = {};
    };
    for (const SearchMatch &match : matches.mid(first, size)) {
        const QJsonValue resourceid = match.list.value(QStringLiteral("resourceid"));
        if (group.value(QStringLiteral("resourceid")) != resourceid) {
            close();
            group = {{QStringLiteral("resourceid"), resourceid}, {QStringLiteral("resname"), match.list.value(QStringLiteral("resname"))}};
        }
        QJsonObject item = match.item;
        item.insert(QStringLiteral("resourceid"), resourceid);
        item.insert(QStringLiteral("imageurl"), SampleJson::onPortal(item.value(QStringLiteral("imageurl")), base));
        item.insert(QStringLiteral("url"), SampleJson::onPortal(item.value(QStringLiteral("url")), base));
        items.append(item);
    }
    close();
    if (groups.isEmpty()) {
        groups.append(QJsonObject{{QStringLiteral("resourceid"), request.field(QStringLiteral("resourceid"))},
                                  {QStringLiteral("resname"), QString()},
                                  {QStringLiteral("resourcetitle"), QJsonArray()}});
    }
    return RouteReply::json(QJsonObject{{QStringLiteral("resource"), groups}});
}

} // namespace

void SearchRoutes::install(SamplePortal &portal)
{
    const SampleData &data = portal.data();
    portal.addRoute(SampleJson::interfaces + QStringLiteral("searchinfolist.do"), [&portal, &data](const PostedRequest &request) {
        return searchPage(data, request, portal.baseUrl());
    });
}
