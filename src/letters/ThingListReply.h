#pragma once

#include "util/Failure.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <variant>

// A page of matters: the reply's "result", "message" and "hasmore", and one row per item of its
// "transactlist" holding, as text, only the item's "id", "title", "submitdate" and "state" that
// it has; a matter where one of them is not text (or a number) is left out, and a page whose own
// fields are spoiled is refused.
struct ThingListReply
{
    QString result;
    QString message;
    // Nothing when the reply has no "hasmore" or a null one.
    std::optional<QString> hasmore;
    QList<QVariantMap> rows;

    // The page, or why there is none: an "errorCode" reply or text that is not an object.
    static std::variant<ThingListReply, Failure> read(const QString &replyText);
};
