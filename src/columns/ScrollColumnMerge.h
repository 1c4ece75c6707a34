#pragma once

#include "util/CacheMerge.h"

#include <QString>

// Stores a "chancates.do" reply in MULTCOLUMN under the channel's update flag, as one merge: a
// first or changed flag replaces the channel's columns, an equal or empty stored flag writes
// nothing, and a reply without columns is not merged.
class ScrollColumnMerge
{
public:
    [[nodiscard]] CacheMerge::Outcome insertInfoTable(const QString &replyText, const QString &channelId);
};
