#pragma once

#include "util/Failure.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <variant>

// A page of a lookup list: its rows, and the figures of the reply object they came in. The rows
// are the objects among the items of the reply's array, or of the array under the list's key of
// the reply's object; an object without that array has none. Every field is text or a number: a
// row with another kind of field is left out, and a spoiled figure refuses the page.
struct LookupPageReply
{
    // The reply object; empty when the rows came as a bare array.
    QVariantMap fields;
    QList<QVariantMap> rows;

    // The page, or why there is none: an "errorCode" reply or text that is not the JSON asked
    // for. With a blank rowsKey the reply is a bare array; otherwise an object.
    static std::variant<LookupPageReply, Failure> read(const QString &replyText, const QString &rowsKey);
};
