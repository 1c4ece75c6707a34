#pragma once

#include "util/Failure.h"
#include "util/FlagEntity.h"
#include "util/ReplyObject.h"

#include <QtGlobal>

#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

// One reply merged into the cache of its resource under the flag rule, all or nothing: the
// stamp, the clear and the rows commit together, or the old rows and the old stamp stay.
//
// A first or changed stamp clears the resource's rows and stores the reply's; an unchanged
// stamp keeps them, and the store step may still add rows it does not hold (an item without an
// id never counts as new, so it is stored only by a merge that cleared its list).
class CacheMerge
{
public:
    enum class Outcome {
        Stored,           // a first or changed stamp: the resource's rows were replaced
        Unchanged,        // the stored stamp holds: the cached rows stay
        ErrorCodeReply,   // the server turned the request down: nothing was stored
        UnparseableReply, // the reply is not the JSON asked for: nothing was stored
        WriteFailed,      // a statement failed: nothing changed
    };
    // A reply's top-level object, or why a reply stores nothing: text that is no JSON object
    // is unparseable, an object holding "errorCode" a refusal.
    struct Reply
    {
        QVariantMap object;
        std::optional<Outcome> unusable;
    };
    // Deletes the resource's cached rows; may be empty when there are none to delete.
    using Clear = std::function<bool()>;
    // Writes the reply's rows; cleared tells whether the resource's rows were cleared first.
    using Store = std::function<bool(bool cleared)>;
    // Writes the reply's rows of a resource that keeps no stamp, setting wrote when a row changed.
    using StoreRows = std::function<bool(bool &wrote)>;

    static Reply parse(const QString &replyText);
    // What a reply with a spoiled object stores: nothing, as one that is not the JSON asked for.
    [[nodiscard]] static Outcome refused(const ReplyObject &spoiled);
    [[nodiscard]] static Outcome merge(const FlagEntity &stamp, const Clear &clear, const Store &store);
    // The rows of a resource that keeps no stamp, all or nothing: Stored when a row was written,
    // Unchanged when none was.
    [[nodiscard]] static Outcome mergeRows(const StoreRows &store);
    // The merges of one reply that stamps several resources, as one: all commit or none.
    // Stored when any of them stored.
    [[nodiscard]] static Outcome mergeEach(qsizetype count, const std::function<Outcome(qsizetype index)> &mergeOne);
    // Whether an item goes into a table that keeps one row per id: an id the presence test finds
    // new, or, after a clear, an item without an id.
    static bool storesOnce(bool cleared, const std::optional<QString> &id, bool isNew);
    // The failure an outcome stands for; none for a reply that was stored or found unchanged.
    static std::optional<Failure> failureOf(Outcome outcome);
    // A service's steps after its merge: failed with the reason when the write failed, otherwise
    // done (a reply that stored nothing still completed). Either may be empty.
    static void handOn(Outcome outcome, const std::function<void()> &done, const std::function<void(const Failure &failure)> &failed);
};
