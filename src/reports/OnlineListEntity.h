#pragma once

#include <QString>

#include <optional>

// One questionnaire of the list, one row of ONLINE. surveyState "1" is open, "2" shows only its
// results.
struct OnlineListEntity
{
    using Text = std::optional<QString>;

    Text orderid;
    Text topid;
    Text time;
    Text surveyID;
    Text titleStr;
    Text startTime;
    Text endTime;
    Text surveyState;

    bool operator==(const OnlineListEntity &) const = default;
};
