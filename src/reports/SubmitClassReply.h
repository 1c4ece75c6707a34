#pragma once

#include "util/Failure.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <variant>

// The report categories of group.do, in reply order: each an object with its "classid" and
// "classname"; an entry that is no object, or whose id or name is not text, is left out.
struct SubmitClassReply
{
    QList<QVariantMap> classes;

    static std::variant<SubmitClassReply, Failure> read(const QString &replyText);
};
