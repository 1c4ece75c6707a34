#pragma once

#include "util/Failure.h"

#include <QString>

#include <optional>
#include <variant>

// The answer of the older version check: news only when "hasnew" reads as the text "true",
// with the "downloadurl" (none when missing or empty) and the "prompt" inside "updatemsg".
// Text that is no JSON object brings no news; an "errorCode" reply is the server turning the
// check down.
struct VersionUpdateReply
{
    bool hasnew = false;
    std::optional<QString> downloadurl;
    QString prompt;

    static std::variant<VersionUpdateReply, Failure> read(const QString &replyText);
};
