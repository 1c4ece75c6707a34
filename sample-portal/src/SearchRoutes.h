#pragma once

class SamplePortal;

// The portal's search, searchinfolist.do, over the column lists of data/columns/lists: the items
// whose title or summary holds "keyword" (every item for an empty one), in the column named by
// "resourceid" when it is one, else in every column. Page "page" of "num" matches (20 when not
// a number) comes as one group per column, each item carrying its own "resourceid"; nothing
// found comes as one group without items.
class SearchRoutes
{
public:
    static void install(SamplePortal &portal);
};
