#pragma once

#include "columns/ColumnEntity.h"

// One tile of the tiled page: the part of a channel's column that the page keeps in MULTCOLUMN.
struct TiledEntity : ColumnEntity
{
    bool operator==(const TiledEntity &) const = default;
};
