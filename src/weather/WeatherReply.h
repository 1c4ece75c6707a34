#pragma once

#include "weather/WeatherRecords.h"

#include <QString>

#include <optional>

// A weather.do reply turned into a page's records.
class WeatherReply
{
public:
    // With "resultcode" "200" replaces the records from "result" (the forecast only when
    // "future" holds 2 to 4 days) and answers true; any other reply keeps them.
    static bool read(const QString &replyText, const QString &cityName, WeatherRecords &records);
    // "yyyy年MM月dd日" as "yyyy/MM/dd"; none when the text does not match.
    static std::optional<QString> stringFromIntervalSinceNow(const std::optional<QString> &text);
};
