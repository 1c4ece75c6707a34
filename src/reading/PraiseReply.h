#pragma once

#include "util/Failure.h"

#include <QString>

#include <variant>

// The answer to a praise ("goodadd.do"): praised only when its "result" reads "true" (text or
// JSON true); the server's "false" says the thing was praised from this device before.
struct PraiseReply
{
    bool praised = false;

    static std::variant<PraiseReply, Failure> read(const QString &replyText);
};
