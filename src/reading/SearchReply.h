#pragma once

#include "columns/TitleEntity.h"

#include <QList>
#include <QString>

// What a search reply brings: its items group after group, in reply order, each with its own
// resource id, and how many groups had no item. A refusal ("errorCode") or a text that is not a
// JSON object brings nothing: the search screens keep what they show.
struct SearchReply
{
    enum class Kind { Results, Refused, Unparseable };

    Kind kind = Kind::Results;
    QList<TitleEntity> items;
    int emptyGroups = 0;

    static SearchReply read(const QString &replyText);
};
