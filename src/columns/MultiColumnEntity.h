#pragma once

#include <QString>

#include <optional>

// One sub-column of a column group, and one row of COLUMN.
struct MultiColumnEntity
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
    Text hudongurl;
    Text commontype;
    Text bannerid;

    bool operator==(const MultiColumnEntity &) const = default;
};
