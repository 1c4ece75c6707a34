#pragma once

class ScreenMakers;

// The article reading screens that the columns' routers open: the shell hands their makers in,
// so that the columns never include the reading subsystem.
class ReadingScreens
{
public:
    static void handTo(ScreenMakers &makers);
};
