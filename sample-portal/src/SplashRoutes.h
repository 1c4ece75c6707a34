#pragma once

class SamplePortal;

// The splash pictures (splash.do, stamped with a digest of the picture list) and the pictures
// themselves under /splash/pictures/.
class SplashRoutes
{
public:
    static void install(SamplePortal &portal);
};
