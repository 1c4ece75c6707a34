#pragma once

#include <QString>

// Stores a "chancates.do" reply in MULTCOLUMN under the channel's update flag (kind "2"): the
// first reply inserts the columns not yet held, a changed flag replaces the channel's columns,
// an equal or empty stored flag writes nothing.
class ScrollColumnMerge
{
public:
    void insertInfoTable(const QString &replyText, const QString &channelId);
};
