#pragma once

#include <QString>

#include <optional>

// The server's update stamp of one cached resource, kept in FLAGS. A resource is its kind
// ("1" to "10") and its id; a new entity has all three fields nil.
struct FlagEntity
{
    std::optional<QString> flag;
    std::optional<QString> type;
    std::optional<QString> resourcesID;
};
