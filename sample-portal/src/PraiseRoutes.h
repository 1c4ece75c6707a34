#pragma once

class SamplePortal;

// Praise and the comment count of a list item.
// goodadd.do records one praise per device ("uuid") of the thing named by "type" and "titleid"
// and answers {"result": "true"}; a second praise from the same device, or one without a device,
// kind or id, is turned down with {"result": "false"}. The praises are kept in SamplePraises.
// infocount.do answers {"commentnum": "<n>"}, n being what commentlist.do lists for the item
// ("titleid", comment kind "type"), read page by page, so that the two never disagree; without
// a "titleid" it is refused.
class PraiseRoutes
{
public:
    static void install(SamplePortal &portal);
};
