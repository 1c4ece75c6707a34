#pragma once

class ScreenMakers;

// The lookups' screens that the menus, the columns' channel and the catalogue open: the shell
// hands their makers in, so that no subsystem but the shell includes the lookups. The
// catalogue's lookup addresses are paths on the lookup server.
class LookupScreens
{
public:
    static void handTo(ScreenMakers &makers);
};
