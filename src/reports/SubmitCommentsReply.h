#pragma once

#include "util/Failure.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <variant>

// One page of a report's comments: the objects of the reply's "infolist", in reply order. A
// reply object without any entry says nothing about the comments (hasEntries false).
struct SubmitCommentsReply
{
    bool hasEntries = false;
    QList<QVariantMap> comments;

    static std::variant<SubmitCommentsReply, Failure> read(const QString &replyText);
};
