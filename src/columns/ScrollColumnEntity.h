#pragma once

#include "columns/ColumnEntity.h"

// One column of a channel (a tab of the channel screen), and one row of MULTCOLUMN.
struct ScrollColumnEntity : ColumnEntity
{
    Text weiboType;
    Text commontype;
    Text bannerid;
    Text hudongurl;

    bool operator==(const ScrollColumnEntity &) const = default;
};
