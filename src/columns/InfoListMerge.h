#pragma once

#include <QString>

// Stores an "infolist.do" reply in TITLE the way an article list does: each resource group
// under the flag rule of its list (kind "3"), then every item whose id TITLE does not hold.
class InfoListMerge
{
public:
    void insertInfoTable(const QString &replyText);
};
