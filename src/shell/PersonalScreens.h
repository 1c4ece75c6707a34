#pragma once

class ScreenMakers;

// Hands the personal centre's screens to the routers: sign-in, messages and settings.
class PersonalScreens
{
public:
    static void handTo(ScreenMakers &makers);
};
