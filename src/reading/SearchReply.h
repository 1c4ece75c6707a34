#pragma once

#include "columns/TitleEntity.h"
#include "util/Failure.h"

#include <QList>
#include <QString>

#include <variant>

// What a search reply brings: its items group after group, in reply order, each with its own
// resource id, and how many groups had no item; a group or item whose fields do not have their
// types is left out. A refusal ("errorCode") or a text that is not a JSON object brings nothing
// but why.
struct SearchReply
{
    QList<TitleEntity> items;
    int emptyGroups = 0;

    static std::variant<SearchReply, Failure> read(const QString &replyText);
};
