#pragma once

#include "util/Failure.h"

#include <QString>

#include <variant>

// The answer to a new comment ("commentadd.do"): taken when "result" reads "true", and then
// published at once when "autoaudit" does too (otherwise it waits for review). Text or JSON
// booleans alike.
struct CommentPostReply
{
    bool accepted = false;
    bool autoaudit = false;

    static std::variant<CommentPostReply, Failure> read(const QString &replyText);
};
