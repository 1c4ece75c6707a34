#pragma once

class SamplePortal;

// The video items' stream: every item of information type "6" in the article lists
// (data/columns/lists) plays the one sample clip, data/videos/clip.webm (VP8 in WebM, three
// seconds, no sound), at its "url" on the portal; any other address under /media/video/ is
// not found.
class VideoRoutes
{
public:
    static void install(SamplePortal &portal);
};
