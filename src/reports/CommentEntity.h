#pragma once

#include "util/ReplyObject.h"

#include <QString>
#include <QVariantMap>

#include <optional>

// One opinion given on a solicitation; kept in memory only.
struct CommentEntity
{
    using Text = std::optional<QString>;

    Text titleName;
    Text opinionTime;
    Text personName;
    Text time;
    Text topid;
    Text orderid;

    bool operator==(const CommentEntity &) const = default;

    // An element of an opinion-list reply's "info"; a missing key leaves its field absent.
    static CommentEntity fromItem(const ReplyObject &item);
};
