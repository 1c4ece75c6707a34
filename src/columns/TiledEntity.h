#pragma once

#include <QString>

#include <optional>

// One tile of the tiled page: the part of a channel's column that the page keeps in MULTCOLUMN.
struct TiledEntity
{
    using Text = std::optional<QString>;

    Text resourceId;
    Text resourceName;
    Text resourceType;
    Text cateimgUrl;
    Text visit;
    Text orderid;
    Text hudongtype;
    Text parentsID;

    bool operator==(const TiledEntity &) const = default;
};
