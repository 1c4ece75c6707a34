#pragma once

#include <QString>

#include <optional>

// What every kind of column record shares: the column itself, its kind and interaction type,
// and its parent (the channel or the group).
struct ColumnEntity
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

    bool operator==(const ColumnEntity &) const = default;
};
