#pragma once

#include <QString>

#include <optional>

// One subscribable column of SUBLIST. topid is no column of SUBLIST: the user's list copies the
// subscription's pin rank into it for display.
struct SubListEntity
{
    std::optional<QString> resourceid;
    std::optional<QString> resourcename;
    std::optional<QString> resourcetype;
    std::optional<QString> commontype;
    std::optional<QString> hudongtype;
    std::optional<QString> hudongurl;
    std::optional<QString> weibotype;
    std::optional<QString> cateimgurl;
    std::optional<QString> islogin;
    std::optional<QString> orderid;
    std::optional<QString> parid;
    std::optional<QString> classid;
    std::optional<QString> topid;
    std::optional<QString> bannerid;

    bool operator==(const SubListEntity &) const = default;
};
