#pragma once

// The home menu's consultation and violation-report hubs: the shell hands their makers in,
// so that the columns never include the letters.
class ConsultationScreens
{
public:
    static void handToRouters();
};
