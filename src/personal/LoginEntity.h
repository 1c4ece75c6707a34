#pragma once

#include <QString>

#include <optional>

// The account signed in to the personal centre, as THELOGIN keeps it. An absent field is
// stored as NULL.
struct LoginEntity
{
    std::optional<QString> loginid;
    std::optional<QString> password; // always stored empty
    std::optional<QString> type;     // "1" phone, "2" QQ, "3" Sina Weibo, "4" Tencent Weibo
    std::optional<QString> name;
    std::optional<QString> headurl;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> extraattrs;
};
