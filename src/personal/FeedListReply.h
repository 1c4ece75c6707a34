#pragma once

#include "util/Failure.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <variant>

// The opinions of one page of "feedback/list.do": the objects of the reply's "infolist" as they
// came, none when it holds no such array. An opinion whose text, time or name does not have its
// type is left out.
struct FeedListReply
{
    QList<QVariantMap> infolist;

    static std::variant<FeedListReply, Failure> read(const QString &replyText);
};
