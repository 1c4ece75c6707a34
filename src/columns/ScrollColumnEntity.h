#pragma once

#include <QString>

#include <optional>

// One column of a channel (a tab of the channel screen), and one row of MULTCOLUMN.
struct ScrollColumnEntity
{
    using Text = std::optional<QString>;

    Text resourceId;
    Text resourceName;
    Text resourceType;
    Text cateimgUrl;
    Text visit;
    Text orderid;
    Text hudongtype;
    Text weiboType;
    Text parentsID;
    Text commontype;
    Text bannerid;
    Text hudongurl;

    bool operator==(const ScrollColumnEntity &) const = default;
};
