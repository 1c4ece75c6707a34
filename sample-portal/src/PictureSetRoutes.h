#pragma once

class SamplePortal;

// The picture sets (pic.do): for every picture-set item (information type "4") of the lists,
// the card lists and the pushed messages, 3 to 8 of the portal's pictures, each with its
// caption from data/picturesets/captions.json, the same for the same id. The pictures are put
// on the portal under addresses with Chinese names, which a client must escape.
class PictureSetRoutes
{
public:
    static void install(SamplePortal &portal);
};
