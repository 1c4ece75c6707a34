#pragma once

class SamplePortal;

// The pushed messages, from data/push/messages.json: the message list (pushinfolist.do),
// stamped with a digest of the data and paged by send time ("type" "2" gives the messages sent
// before "sendtime", anything else the newest page), and one pushed item by its "titleid"
// (infodetail.do), its send time given as "time".
class PushRoutes
{
public:
    static void install(SamplePortal &portal);
};
