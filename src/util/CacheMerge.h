#pragma once

#include "util/FlagEntity.h"

#include <QtGlobal>

#include <QString>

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
        Stored,      // a first or changed stamp: the resource's rows were replaced
        Unchanged,   // the stored stamp holds: the cached rows stay
        WriteFailed, // a statement failed: nothing changed
    };
    // Deletes the resource's cached rows; may be empty when there are none to delete.
    using Clear = std::function<bool()>;
    // Writes the reply's rows; cleared tells whether the resource's rows were cleared first.
    using Store = std::function<bool(bool cleared)>;

    [[nodiscard]] static Outcome merge(const FlagEntity &stamp, const Clear &clear, const Store &store);
    // The merges of one reply that stamps several resources, as one: all commit or none.
    // Stored when any of them stored.
    [[nodiscard]] static Outcome mergeEach(qsizetype count, const std::function<Outcome(qsizetype index)> &mergeOne);
    // Whether an item goes into a table that keeps one row per id: an id the presence test finds
    // new, or, after a clear, an item without an id.
    static bool storesOnce(bool cleared, const std::optional<QString> &id, bool isNew);
};
