#pragma once

class ScreenMakers;

// The home menu's consultation and violation-report hubs: the shell hands their makers in,
// so that the columns never include the letters.
class ConsultationScreens
{
public:
    static void handTo(ScreenMakers &makers);
};
