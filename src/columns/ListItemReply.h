#pragma once

#include "columns/ColumnEntity.h"
#include "columns/TitleEntity.h"
#include "util/CacheMerge.h"
#include "util/PortalReply.h"
#include "util/ReplyObject.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <functional>
#include <optional>

// The list-item reply of "infolist.do" and its twins: resource groups, each with its update
// flag and its items, and the conversion of one item into a list-item record. Every field is
// read through the typed check: a reply with one spoiled group, item or flag is refused whole,
// since a stamp stored over part of a list would keep the gap until the portal's list changes.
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
    // unchanged one keeps it. Every item is read before anything is written: an unusable reply,
    // or one whose flag or an item is spoiled, merges nothing.
    template<typename Record>
    [[nodiscard]] static CacheMerge::Outcome mergeResources(const QString &replyText, FlagKind kind, const QString &id,
                                                            EmptyResources empty, const CacheMerge::Clear &clear,
                                                            const std::function<Record(const ReplyObject &item)> &read,
                                                            const std::function<bool(const Record &record)> &store)
    {
        const CacheMerge::Reply reply = resourceReply(replyText);
        if (reply.unusable)
            return *reply.unusable;
        const ReplyObject top(reply.object);
        const std::optional<QString> flag = top.text("flag");
        const std::optional<QList<Record>> records = PortalReply::everyItem<Record>(top.items("resource").value_or(QList<ReplyObject>()), read);
        if (!records)
            return CacheMerge::Outcome::UnparseableReply;
        if (!top.isWhole())
            return CacheMerge::refused(top);
        if (records->isEmpty() && empty == EmptyResources::Ignored)
            return CacheMerge::Outcome::Unchanged;
        return CacheMerge::merge(FlagEntity::of(kind, id, flag), clear,
                                 [&](bool cleared) { return !cleared || std::all_of(records->cbegin(), records->cend(), store); });
    }
    // The group's "resourcetitle" array; nothing when the group has none.
    static std::optional<QVariantList> items(const QVariantMap &group);
    using ReadItem = std::function<TitleEntity(const ReplyObject &group, const ReplyObject &item)>;
    using MergeGroup = std::function<CacheMerge::Outcome(const ReplyObject &group, const QList<TitleEntity> &records)>;
    // Reads every item of every group that holds an items array, then merges the groups in reply
    // order, all as one merge; an unusable reply, or one with a spoiled group or item, stores
    // nothing and says why.
    [[nodiscard]] static CacheMerge::Outcome mergeGroups(const QString &replyText, const ReadItem &read, const MergeGroup &merge);
    // A JSON null gives an absent field, except "topid" and "orderid", which give "0"; numbers
    // become their decimal text; anything else that is not text spoils the item. The group
    // gives the resource id and name of every item.
    static TitleEntity titleEntity(const ReplyObject &group, const ReplyObject &item);
    // Fills the fields every column record shares from a column of a reply; the parent is the
    // caller's.
    static void readColumn(ColumnEntity &column, const ReplyObject &item);
};
