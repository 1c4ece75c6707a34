#pragma once

#include "columns/ColumnEntity.h"

// One sub-column of a column group, and one row of COLUMN.
struct MultiColumnEntity : ColumnEntity
{
    Text hudongurl;
    Text commontype;
    Text bannerid;

    bool operator==(const MultiColumnEntity &) const = default;
};
