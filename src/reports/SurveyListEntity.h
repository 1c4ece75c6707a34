#pragma once

#include <QString>

#include <optional>

// One opinion solicitation of the list, one row of SURVEY; every field text, absent when the
// reply had none.
struct SurveyListEntity
{
    using Text = std::optional<QString>;

    Text solicitationID;
    Text titleStr;
    Text startTime;
    Text endTime;
    Text state;
    Text orderid;
    Text topid;
    Text time;

    bool operator==(const SurveyListEntity &) const = default;
};
