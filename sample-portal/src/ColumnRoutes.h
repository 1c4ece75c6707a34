#pragma once

class SamplePortal;

// A channel's columns (chancates.do) and the article lists (infolist.do), from
// data/columns: channels.json, one lists/<resourceid>.json per list and catalogue-list.json for
// a request that names no list (the catalogue's list samples). Each list and each
// channel is stamped with a digest of its data, so a change of the data changes its flag.
// Lists page by anchor: "type" "2" (more) gives the items after the anchor ("orderid" for
// order type "1", else "time"); "type" "1" (refresh) with the current flag gives the items
// above the anchor row ("topid" and the anchor), with any other flag the first page.
class ColumnRoutes
{
public:
    static void install(SamplePortal &portal);
};
