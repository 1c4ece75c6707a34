#pragma once

#include "util/CacheMerge.h"

#include <QString>

// Stores an "infolist.do" reply in TITLE the way an article list does: each resource group
// under the flag rule of its list, a first or changed stamp replacing the list's rows, an
// unchanged one adding every item whose id TITLE does not hold. The whole reply is one merge.
class InfoListMerge
{
public:
    [[nodiscard]] CacheMerge::Outcome insertInfoTable(const QString &replyText);
};
