#pragma once

#include "util/Failure.h"

#include <QString>
#include <QVariantMap>

#include <optional>
#include <variant>

// What a lookup module's login answers: the account, a JSON object whose fields the account
// pages show, or the server's refusal, an object with "errorMsg".
struct LookupAccountReply
{
    QVariantMap account;
    // The refusal's message, possibly blank; nothing when the reply is an account.
    std::optional<QString> errorMsg;

    // The account or refusal, or why there is none: an "errorCode" reply or text that is not an
    // object.
    static std::variant<LookupAccountReply, Failure> read(const QString &replyText);
};
