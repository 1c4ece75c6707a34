#pragma once

class ScreenMakers;

// The opinion-solicitation and questionnaire columns that the home menu, the column lists and
// the catalogue open: the shell hands their makers in, so that the columns never include the
// reports subsystem.
class SurveyScreens
{
public:
    static void handTo(ScreenMakers &makers);
};
