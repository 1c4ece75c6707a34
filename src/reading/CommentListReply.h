#pragma once

#include "util/Failure.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <variant>

// One page of comments ("commentlist.do"): the reply's "infolist" items in reply order, each object as
// it came (an item that is no object, or whose fields are not text, is no comment); none when
// the reply has no such array.
// The article's comment list reads them as comments, the report page shows them as they are.
struct CommentListReply
{
    QList<QVariantMap> items;

    static std::variant<CommentListReply, Failure> read(const QString &replyText);
};
