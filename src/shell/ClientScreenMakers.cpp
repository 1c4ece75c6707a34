#include "shell/ClientScreenMakers.h"

#include "shell/ConsultationScreens.h"
#include "shell/LetterScreens.h"
#include "shell/LookupScreens.h"
#include "shell/MapScreens.h"
#include "shell/PersonalScreens.h"
#include "shell/ReadingScreens.h"
#include "shell/ReportScreens.h"
#include "shell/SubscriptionScreens.h"
#include "shell/SurveyScreens.h"
#include "shell/WeatherScreens.h"

ScreenMakers clientScreenMakers()
{
    ScreenMakers makers;
    ReadingScreens::handTo(makers);
    MapScreens::handTo(makers);
    PersonalScreens::handTo(makers);
    LookupScreens::handTo(makers);
    WeatherScreens::handTo(makers);
    ReportScreens::handTo(makers);
    SurveyScreens::handTo(makers);
    SubscriptionScreens::handTo(makers);
    LetterScreens::handTo(makers);
    ConsultationScreens::handTo(makers);
    return makers;
}
