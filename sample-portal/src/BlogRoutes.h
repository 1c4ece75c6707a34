#pragma once

class SamplePortal;

// The micro-blog columns, blog_c.do, from data/blogs/<resourceid>.json, newest post first. A
// column of layout "1" answers {"statuses": [...]} a page at a time ("page" from 1, "count" per
// page), the Sina timeline's way; one of layout "2" answers {"data": {"info": [...]}}, the
// Tencent way: "pageflag" "0" the first "reqnum" posts, "1" those after the post "lastid" (or,
// without it, older than "pagetime" seconds). Addresses are put on the portal; the pictures of
// /blogpics/<name> are served at their 460-point size (".../460") and as heads (".../").
class BlogRoutes
{
public:
    static void install(SamplePortal &portal);
};
