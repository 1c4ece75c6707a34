#pragma once

#include "util/Failure.h"

#include <QString>

#include <optional>
#include <variant>

// The comment count of a list item ("infocount.do"): "commentnum" as text, a number sent as a
// number too; absent when the reply has none or a null.
struct CommentCountReply
{
    std::optional<QString> commentnum;

    static std::variant<CommentCountReply, Failure> read(const QString &replyText);
};
