#pragma once

class ScreenMakers;

// The driving-route and street-view pages that the routers open for located list items: the
// shell hands their makers in, so that the columns never include the maps.
class MapScreens
{
public:
    static void handTo(ScreenMakers &makers);
};
