#pragma once

#include "util/Failure.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <variant>

// One page of a report list (list.do, mylist.do): the reply's "infolist" objects in reply order
// (an entry that is no object, or whose fields are not text, is left out; a null or missing
// "infolist" is no reports), and
// whether the reply object holds any entry at all, which tells a list with nothing to show, {},
// from an empty page.
struct SubmitListReply
{
    QList<QVariantMap> reports;
    bool hasEntries = false;

    static std::variant<SubmitListReply, Failure> read(const QString &replyText);
};
