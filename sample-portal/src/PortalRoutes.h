#pragma once

class SamplePortal;

// The portal server's routes (/app/interfaces/*.do) and the pictures it serves.
class PortalRoutes
{
public:
    static void install(SamplePortal &portal);
};
