#pragma once

#include "util/BaseDAO.h"
#include "util/FlagEntity.h"

#include <QVariant>

// The FLAGS table: one stored stamp per resource kind and id.
class FlagDao : public BaseDAO
{
public:
    [[nodiscard]] bool doInsert(const FlagEntity &entity);
    // Matches the row by kind and id: another kind's stamp with the same id stays as it is.
    [[nodiscard]] bool doUpdate(const FlagEntity &entity);
    // True when no row matches, that is when the resource has never been stamped.
    bool checkSame(const FlagEntity &entity);
    // The stored stamp: "" when no row matches, the null marker for a NULL stamp.
    QVariant getFlag(const FlagEntity &entity);
    // The stamp to send with a request for the resource: "" when there is none or it is NULL.
    static QString storedStamp(FlagKind kind, const QString &resourceId);
};
