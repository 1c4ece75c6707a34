#pragma once

#include <QString>

#include <optional>

// One subscription of the signed-in user in MYSUBLIST: the column, its pin rank ("0" not
// pinned) and when it was subscribed.
struct MySubListEntity
{
    std::optional<QString> resourceid;
    std::optional<QString> topid;
    std::optional<QString> oprtime;

    bool operator==(const MySubListEntity &) const = default;
};
