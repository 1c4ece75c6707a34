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
    bool doInsert(const MultiColumnEntity &entity);
    // The group's rows; every row when no id is given.
    bool cleanResource(const std::optional<QString> &groupId);
    bool cleanResource();
    // Writes the non-blank fields into the row of the sub-column's id.
    bool doUpdate(const MultiColumnEntity &entity);
    // True when no row holds the sub-column's id; without an id, true only for an empty table.
    bool checkSame(const MultiColumnEntity &entity);
    bool deleteById(int resourceId);
};
