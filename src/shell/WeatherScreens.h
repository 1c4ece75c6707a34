#pragma once

class ScreenMakers;

// The weather column that the home menu, the column lists and the catalogue open: the shell
// hands its maker in, so that the columns never include the weather subsystem.
class WeatherScreens
{
public:
    static void handTo(ScreenMakers &makers);
};
