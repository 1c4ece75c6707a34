#pragma once

#include "columns/ColumnEntity.h"
#include "columns/TitleEntity.h"
#include "util/CacheMerge.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

// The list-item reply of "infolist.do" and its twins: resource groups, each with its update
// flag and its items, and the conversion of one item into a list-item record.
class ListItemReply
{
public:
    // The "resource" array; nothing when the text does not parse, holds "errorCode" or has no
    // such array.
    static std::optional<QVariantList> resourceGroups(const QString &replyText);
    // The whole reply object, for replies whose flag stands beside the "resource" array, or why
    // the reply stores nothing: a refusal, or text that is not such an object (unparseable).
    static CacheMerge::Reply resourceReply(const QString &replyText);
    // Whether a reply with an empty "resource" array is merged (it then empties the resource).
    enum class EmptyResources { Merged, Ignored };
    // Merges the "resource" array of a reply whose "flag" stands beside it into the cache of the
    // resource (kind, id): a first or changed stamp clears it and stores every item; an
    // unchanged one keeps it. An unusable reply merges nothing.
    [[nodiscard]] static CacheMerge::Outcome mergeResources(const QString &replyText, FlagKind kind, const QString &id,
                                                            EmptyResources empty, const CacheMerge::Clear &clear,
                                                            const std::function<bool(const QVariantMap &item)> &storeItem);
    // The group's "resourcetitle" array; nothing when the group has none.
    static std::optional<QVariantList> items(const QVariantMap &group);
    struct Group
    {
        QVariantMap fields;
        QVariantList items;
    };
    // Merges the resource groups that hold an items array, in reply order, all as one merge;
    // a reply resourceReply finds unusable stores nothing and says why.
    [[nodiscard]] static CacheMerge::Outcome mergeGroups(const QString &replyText,
                                                         const std::function<CacheMerge::Outcome(const Group &group)> &mergeGroup);
    // A JSON null gives an absent field, except "topid" and "orderid", which give "0"; numbers
    // become their decimal text. The group gives the resource id and name of every item.
    static TitleEntity titleEntity(const QVariantMap &group, const QVariantMap &item);
    // Fills the fields every column record shares from a column of a reply; the parent is the
    // caller's.
    static void readColumn(ColumnEntity &column, const QVariantMap &item);
    // A JSON value as record text: nothing for null, a missing key, an object or an array.
    static std::optional<QString> text(const QVariant &value);
};
