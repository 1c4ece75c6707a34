#pragma once

#include "util/Failure.h"

#include <QString>
#include <QVariantList>

#include <variant>

// The departments a letter may go to: the items of the reply's "group", none when it has none;
// one whose name or id is not text is left out.
struct DepartmentReply
{
    QVariantList group;

    // The departments, or why there are none: an "errorCode" reply or text that is not an object.
    static std::variant<DepartmentReply, Failure> read(const QString &replyText);
};
