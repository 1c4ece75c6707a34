#pragma once

class SamplePortal;

// The weather column: the city list (area.do, stamped with a digest of the list) and one city's
// weather (weather.do by "citycode"), made up from the city and today's date.
class WeatherRoutes
{
public:
    static void install(SamplePortal &portal);
};
