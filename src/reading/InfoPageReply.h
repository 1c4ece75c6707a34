#pragma once

#include "util/Failure.h"

#include <QString>

#include <optional>
#include <variant>

// The body of one article ("infocontent.do"), its source page ("url") and share address
// ("downurl"). Each counts only as text: a field missing, null or not a string (a number is no
// body and no address) is absent.
struct InfoPageReply
{
    std::optional<QString> titlecontent;
    std::optional<QString> url;
    std::optional<QString> downurl;

    static std::variant<InfoPageReply, Failure> read(const QString &replyText);
};
