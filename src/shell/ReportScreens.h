#pragma once

class ScreenMakers;

// The report list that the home menu and the column routers open: the shell hands its maker in,
// so that the menus and the columns never include the reports subsystem.
class ReportScreens
{
public:
    static void handTo(ScreenMakers &makers);
};
