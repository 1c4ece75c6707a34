#pragma once

#include "columns/TitleEntity.h"

// The read mark of a list item: "YES" in the record and in its TITLE row once it is opened.
class ReadMark
{
public:
    // Marks an unread record and writes the whole record back; a record already marked is
    // left alone. True when the mark was written.
    static bool markRead(TitleEntity &record);
};
