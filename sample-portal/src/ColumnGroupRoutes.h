#pragma once

class SamplePortal;

// Column groups (cates.do), card lists (cardinfolist.do) and the lookup server's topic lists
// (/Interface/BaseTopic/BaseTopic.jsp), from data/columns: groups/groups.json,
// cards/<resourceid>.json and topics/<resourceid>.json. Groups and card lists are stamped with
// a digest of their data, so a change of the data changes their flag. Cards come in ascending
// order value, "page" at a time: a refresh ("type" "1") gives the first page, a request for
// more ("type" "2") the cards above "orderid". Topics come five at a time after "Stample"; an
// anchor at or below the first topic's order value starts again from the first page.
class ColumnGroupRoutes
{
public:
    static void install(SamplePortal &portal);
};
