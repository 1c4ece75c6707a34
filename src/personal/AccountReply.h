#pragma once

#include "personal/LoginEntity.h"
#include "personal/ResultReply.h"

#include <QString>

#include <variant>

// The answer of a registration or a login: whether the portal took it and, for a login, the
// account as the portal keeps it ("loginid", "name", "headurl", "email", "phone" at the top
// level of the reply, each empty text when missing). The rest of the record is the caller's.
struct AccountReply
{
    ResultReply result;
    LoginEntity account;

    static std::variant<AccountReply, Failure> read(const QString &replyText);
};
