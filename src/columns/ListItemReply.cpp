#include "columns/ListItemReply.h"

#include "platform/core/Values.h"

#include <cmath>

using platform::Values;

namespace {

bool isList(const QVariant &value)
{
    return value.metaType().id() == QMetaType::QVariantList;
}

// "topid" and "orderid": a JSON null still sorts, as 0.
std::optional<QString> orderText(const QVariantMap &item, const QString &key)
{
    const QVariant value = item.value(key);
    if (Values::isNullMarker(value))
        return QStringLiteral("0");
    return ListItemReply::text(value);
}

} // namespace

CacheMerge::Reply ListItemReply::resourceReply(const QString &replyText)
{
    CacheMerge::Reply reply = CacheMerge::parse(replyText);
    if (!reply.unusable && !isList(reply.object.value(QStringLiteral("resource"))))
        return {{}, CacheMerge::Outcome::UnparseableReply};
    return reply;
}

std::optional<QVariantList> ListItemReply::resourceGroups(const QString &replyText)
{
    const CacheMerge::Reply reply = resourceReply(replyText);
    if (reply.unusable)
        return std::nullopt;
    return reply.object.value(QStringLiteral("resource")).toList();
}

CacheMerge::Outcome ListItemReply::mergeResources(const QString &replyText, FlagKind kind, const QString &id,
                                                  EmptyResources empty, const CacheMerge::Clear &clear,
                                                  const std::function<bool(const QVariantMap &item)> &storeItem)
{
    const CacheMerge::Reply reply = resourceReply(replyText);
    if (reply.unusable)
        return *reply.unusable;
    const QVariantList items = reply.object.value(QStringLiteral("resource")).toList();
    if (items.isEmpty() && empty == EmptyResources::Ignored)
        return CacheMerge::Outcome::Unchanged;
    return CacheMerge::merge(FlagEntity::of(kind, id, text(reply.object.value(QStringLiteral("flag")))), clear, [&](bool cleared) {
        if (!cleared)
            return true;
        for (const QVariant &item : items) {
            if (!storeItem(item.toMap()))
                return false;
        }
        return true;
    });
}

std::optional<QVariantList> ListItemReply::items(const QVariantMap &group)
{
    const QVariant items = group.value(QStringLiteral("resourcetitle"));
    if (!isList(items))
        return std::nullopt;
    return items.toList();
}

CacheMerge::Outcome ListItemReply::mergeGroups(const QString &replyText,
                                               const std::function<CacheMerge::Outcome(const Group &group)> &mergeGroup)
{
    const CacheMerge::Reply reply = resourceReply(replyText);
    if (reply.unusable)
        return *reply.unusable;
    QList<Group> groups;
    for (const QVariant &groupValue : reply.object.value(QStringLiteral("resource")).toList()) {
        const QVariantMap group = groupValue.toMap();
        if (const std::optional<QVariantList> groupItems = items(group))
            groups.append({group, *groupItems});
    }
    return CacheMerge::mergeEach(groups.size(), [&](qsizetype index) { return mergeGroup(groups.at(index)); });
}

void ListItemReply::readColumn(ColumnEntity &column, const QVariantMap &item)
{
    auto from = [&item](const char *key) { return text(item.value(QString::fromLatin1(key))); };
    column.resourceId = from("resourceid");
    column.resourceName = from("resourcename");
    column.resourceType = from("resourcetype");
    column.cateimgUrl = from("cateimgurl");
    column.visit = from("islogin");
    column.orderid = from("orderid");
    column.hudongtype = from("hudongtype");
}

TitleEntity ListItemReply::titleEntity(const QVariantMap &group, const QVariantMap &item)
{
    auto from = [&item](const char *key) { return text(item.value(QString::fromLatin1(key))); };
    TitleEntity record;
    record.strInfoId = from("titleid");
    record.strInfoTitle = from("titletext");
    record.strSubtitle = from("subtitle");
    record.strInfoTime = from("time");
    record.strInfoTitleUrl = from("url");
    record.strInfoPic = from("imageurl");
    record.strInfoSubtext = from("titlesubtext");
    record.strTopId = orderText(item, QStringLiteral("topid"));
    record.strOrderId = orderText(item, QStringLiteral("orderid"));
    record.strPoiLocation = from("poilocation");
    record.strPoiName = from("address");
    record.strPoiType = from("poitype");
    record.strSource = from("source");
    record.strInfoResourceId = text(group.value(QStringLiteral("resourceid")));
    record.strInfoFrom = text(group.value(QStringLiteral("resname")));
    record.ztname = from("zname");
    record.ztid = from("ztid");
    record.infoType = from("infotype");
    record.listType = from("listtype");
    return record;
}

std::optional<QString> ListItemReply::text(const QVariant &value)
{
    const int type = value.metaType().id();
    if (type == QMetaType::QVariantMap || type == QMetaType::QVariantList)
        return std::nullopt;
    // Times in milliseconds arrive as whole numbers beyond the shortest form's digits.
    if (type == QMetaType::Double) {
        const double number = value.toDouble();
        if (std::isfinite(number) && number == std::trunc(number) && std::abs(number) < 9.0e15)
            return QString::number(static_cast<qint64>(number));
    }
    return Values::text(value);
}
