#pragma once

#include "util/Failure.h"

#include <QString>

#include <optional>
#include <variant>

// A coordinate conversion's answer: the converted longitude ("x") and latitude ("y") of the
// first "result", each as text; absent when the reply has none.
struct BaiduReply
{
    std::optional<QString> x;
    std::optional<QString> y;

    // Both coordinates given, neither blank.
    bool isKnown() const { return x && y && !x->isEmpty() && !y->isEmpty(); }

    static std::variant<BaiduReply, Failure> read(const QString &replyText);
};
