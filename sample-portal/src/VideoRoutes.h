#pragma once

class SamplePortal;

// The video items' stream: every item of information type "6" in the article lists
// (data/columns/lists) plays the one sample clip, data/videos/clip.mp4 (H.264 and AAC in MP4,
// as a phone records and a portal serves: three seconds of test bars and a tone), at its "url"
// on the portal; any other address under /media/video/ is not found.
class VideoRoutes
{
public:
    static void install(SamplePortal &portal);
};
