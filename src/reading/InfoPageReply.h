#pragma once

#include "util/Failure.h"

#include <QString>

#include <optional>
#include <variant>

// The body of one article ("infocontent.do"), its source page ("url") and share address
// ("downurl"). A field missing or null is absent; a reply where one is not a string (a number is
// no body and no address) or holds a control character (the body may hold tabs and line ends)
// is refused as one that does not parse.
struct InfoPageReply
{
    std::optional<QString> titlecontent;
    std::optional<QString> url;
    std::optional<QString> downurl;

    static std::variant<InfoPageReply, Failure> read(const QString &replyText);
};
