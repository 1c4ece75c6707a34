#pragma once

#include <QString>

#include <optional>

// One subscription class of SUBCLASS: the label of the class pane and its colour.
struct SubClassEntity
{
    std::optional<QString> classid;
    std::optional<QString> classname;
    std::optional<QString> orderid;
    std::optional<QString> classbgcolor;

    bool operator==(const SubClassEntity &) const = default;
};
