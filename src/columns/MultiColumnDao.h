#pragma once

#include "columns/MultiColumnEntity.h"
#include "util/BaseDAO.h"

#include <QList>

// COLUMN: the sub-columns of every column group, found by their group's id (parid). Ids are
// always bound, never written into the statement text.
class MultiColumnDao : public BaseDAO
{
public:
    // The group's sub-columns in the order the table holds them.
    QList<MultiColumnEntity> findResourceByFirstParesId(const QString &groupId);
    [[nodiscard]] bool doInsert(const MultiColumnEntity &entity);
    // The group's rows; every row when no id is given.
    [[nodiscard]] bool cleanResource(const std::optional<QString> &groupId);
    [[nodiscard]] bool cleanResource();
    // Writes the non-blank fields into the row of the sub-column's id.
    [[nodiscard]] bool doUpdate(const MultiColumnEntity &entity);
    // True when no row holds the sub-column's id; never for a sub-column without an id.
    bool checkSame(const MultiColumnEntity &entity);
    // True when the sub-column's group holds no row of its id; never for a sub-column without an id.
    bool isNewInGroup(const MultiColumnEntity &entity);
    [[nodiscard]] bool deleteById(int resourceId);
};
