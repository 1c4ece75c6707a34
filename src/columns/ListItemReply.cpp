/*
 * Turns a portal list reply into records and hands them to the cache merge. resourceReply() checks
 * the outer shape, groupsOf() reads the group fields, and mergeGroups() converts the items and
 * only then calls the merge callback. The ReplyObject accessors leave their mark on the object
 * they read, so isWhole() is asked after the reads it has to judge. Nothing is kept between calls.
 */
#include "columns/ListItemReply.h"

#include <variant>

namespace {

// Compares the exact type, because toList() turns a missing value into an empty list, which would
// then pass for a real empty array.
bool isList(const QVariant &value)
{
    return value.metaType().id() == QMetaType::QVariantList;
}

// "topid" and "orderid": a JSON null still sorts, as 0.
std::optional<QString> orderText(const ReplyObject &item, const char *key)
{
    // Asked before text(), which would give a null as an absent field.
    if (item.isNull(key))
        return QStringLiteral("0");
    return item.text(key);
}

struct Group
{
    ReplyObject fields;
    QList<ReplyObject> items;
};

// The resource groups that hold an items array, in reply order, their ids, names and flags
// read, or why the reply gives none: a spoiled group refuses it. A group without items is passed
// over, its flag unread.
std::variant<QList<Group>, CacheMerge::Outcome> groupsOf(const CacheMerge::Reply &reply)
{
    if (reply.unusable)
        return *reply.unusable;
    QList<Group> groups;
    for (const ReplyObject &group : ReplyObject::itemsOf(reply.object.value(QStringLiteral("resource")).toList())) {
        const std::optional<QList<ReplyObject>> groupItems = group.items("resourcetitle");
        // The returned texts are not needed here; the reads make isWhole() cover these fields
        // before any item is converted.
        group.text("resourceid");
        group.text("resname");
        group.text("flag");
        // This stands before the test for items, so a spoiled group refuses the reply even when it
        // holds no items array.
        if (!group.isWhole())
            return CacheMerge::refused(group);
        // Tests presence, not content: an empty array still forms a group, and its merge callback
        // then runs with no records.
        if (groupItems)
            groups.append({group, *groupItems});
    }
    return groups;
}

} // namespace

CacheMerge::Reply ListItemReply::resourceReply(const QString &replyText)
{
    CacheMerge::Reply reply = CacheMerge::parse(replyText);
    // A reply that is already unusable keeps its own reason; only a parsed object without the
    // array gets this one.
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

std::optional<QVariantList> ListItemReply::items(const QVariantMap &group)
{
    const QVariant items = group.value(QStringLiteral("resourcetitle"));
    if (!isList(items))
        return std::nullopt;
    return items.toList();
}

CacheMerge::Outcome ListItemReply::mergeGroups(const QString &replyText, const ReadItem &read, const MergeGroup &merge)
{
    const auto replyGroups = groupsOf(resourceReply(replyText));
    if (const CacheMerge::Outcome *unusable = std::get_if<CacheMerge::Outcome>(&replyGroups))
        return *unusable;
    const QList<Group> &groupList = std::get<QList<Group>>(replyGroups);
    QList<QList<TitleEntity>> records;
    // Converts all groups before the first merge, so a spoiled item in the last group stops the
    // reply while the cache is still untouched. Each group appends exactly one entry, even an
    // empty one, because the merge below pairs both lists by index: groups with 2 and 0 items give
    // records of sizes 2 and 0.
    for (const Group &group : groupList) {
        const std::optional<QList<TitleEntity>> groupRecords =
            PortalReply::everyItem<TitleEntity>(group.items, [&](const ReplyObject &item) { return read(group.fields, item); });
        if (!groupRecords)
            return CacheMerge::Outcome::UnparseableReply;
        records.append(*groupRecords);
    }
    return CacheMerge::mergeEach(groupList.size(),
                                 [&](qsizetype index) { return merge(groupList.at(index).fields, records.at(index)); });
}

void ListItemReply::readColumn(ColumnEntity &column, const ReplyObject &item)
{
    column.resourceId = item.text("resourceid");
    column.resourceName = item.text("resourcename");
    column.resourceType = item.text("resourcetype");
    column.cateimgUrl = item.text("cateimgurl");
    column.visit = item.text("islogin");
    column.orderid = item.text("orderid");
    column.hudongtype = item.text("hudongtype");
}

TitleEntity ListItemReply::titleEntity(const ReplyObject &group, const ReplyObject &item)
{
    TitleEntity record;
    record.strInfoId = item.text("titleid");
    record.strInfoTitle = item.text("titletext");
    record.strSubtitle = item.text("subtitle");
    record.strInfoTime = item.text("time");
    record.strInfoTitleUrl = item.text("url");
    record.strInfoPic = item.text("imageurl");
    // Asks for the LongText kind explicitly; the fields read through text() do not name a kind.
    record.strInfoSubtext = item.read("titlesubtext", ReplyObject::Kind::LongText);
    record.strTopId = orderText(item, "topid");
    record.strOrderId = orderText(item, "orderid");
    record.strPoiLocation = item.text("poilocation");
    record.strPoiName = item.text("address");
    record.strPoiType = item.text("poitype");
    record.strSource = item.text("source");
    record.strInfoResourceId = group.text("resourceid");
    record.strInfoFrom = group.text("resname");
    record.ztname = item.text("zname");
    record.ztid = item.text("ztid");
    record.infoType = item.text("infotype");
    record.listType = item.text("listtype");
    return record;
}
