#pragma once

namespace platform {
class View;
}

// The "加载中..." footer the solicitation, questionnaire and opinion lists put under their rows
// while the next page loads: 40 high, a centred label and a turning indicator left of it.
class SurveyLoadFooter
{
public:
    static platform::View *make(double width);
};
