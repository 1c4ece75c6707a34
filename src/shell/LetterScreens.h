#pragma once

class ScreenMakers;

// The letters hub that the home menu, the column groups and the catalogue open: the shell hands
// its maker in, so that the columns never include the letters.
class LetterScreens
{
public:
    static void handTo(ScreenMakers &makers);
};
