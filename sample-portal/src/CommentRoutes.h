#pragma once

class SamplePortal;

// The comments of articles and citizen reports, newest first.
// commentlist.do answers {"infolist": [...]}: "page" comments ("20" when it is not a number) of
// the item "titleid" of kind "ctype", the first ones for "type" other than "1", else those after
// the comment "commentid" (none when that is not among them). Every article item ("ctype" "1") of
// the lists, the card lists and the pushed messages has invented comments drawn from
// data/comments/comments.json, the same for the same id, and so have the reports ("ctype" "2")
// that data/reports/reports.json counts under "commentCounts"; "goodnum" adds the praises recorded in
// SamplePraises and "isgood" tells whether the asking device ("uuid") gave one.
// commentadd.do keeps every comment posted with a "context" and a "titleid": a signed-in writer's
// ("lgname" a login id) is listed at once, as the newest, under the login id, and answered with
// "autoaudit" "true"; a guest's ("lgname" empty or a device's vendor identifier) is held for
// review, never listed, "autoaudit" "false". A post
// without text or item is turned down with "result" "false".
class CommentRoutes
{
public:
    static void install(SamplePortal &portal);
};
