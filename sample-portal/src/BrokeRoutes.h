#pragma once

class SamplePortal;

// Citizen reports, from data/reports/reports.json, newest (highest id) first.
// group.do answers the categories. list.do answers {"infolist": [...]}: "pagesize" reports ("10"
// when it is not a number) of a report column ("classid" among "columns"), those below "maxid"
// when it is a number; no column gets an empty "infolist", any other column {}. mylist.do pages the same way through the
// reports filed under "loginid". detail.do answers the report "infoid" with its HTML "content"
// and "replycontent" (empty without a reply), {} for an unknown id. brokeadd.do keeps a
// multipart report and its files, which it serves back under /media/broke/: the new report
// tops every report column and its filer's list; an empty "content" is turned down with
// "result" "false". The voices are MP3 files under data/reports, the video the sample clip.
class BrokeRoutes
{
public:
    static void install(SamplePortal &portal);
};
