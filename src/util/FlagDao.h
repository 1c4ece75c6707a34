#pragma once

#include "util/BaseDAO.h"
#include "util/FlagEntity.h"

#include <QVariant>

#include <functional>

// The FLAGS table: one stored stamp per resource kind and id.
class FlagDao : public BaseDAO
{
public:
    // What a reply's stamp did to the cache of its resource (the flag rule).
    enum class FlagOutcome {
        FirstStamp, // never stamped: the stamp was stored; store every row of the reply
        Changed,    // another stamp was stored: the cached rows were cleared and the stamp renewed; store every row
        Unchanged,  // an empty or equal stored stamp: keep the cached rows
    };

    bool doInsert(const FlagEntity &entity);
    // Matches the row by kind and id: another kind's stamp with the same id stays as it is.
    bool doUpdate(const FlagEntity &entity);
    // True when no row matches, that is when the resource has never been stamped.
    bool checkSame(const FlagEntity &entity);
    // The stored stamp: "" when no row matches, the null marker for a NULL stamp.
    QVariant getFlag(const FlagEntity &entity);

    // The rule every cached feature applies when a reply arrives with its stamp (in entity.flag):
    // clearCachedRows runs only for Changed, before the stamp is renewed.
    FlagOutcome applyFlagRule(const FlagEntity &entity, const std::function<void()> &clearCachedRows);
};
