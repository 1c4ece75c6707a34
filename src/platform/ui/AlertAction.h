#pragma once

#include <QString>

#include <functional>

namespace platform {

// One choice of an alert controller; the handler may be empty and gets the action's title.
struct AlertAction
{
    enum class Style { Default, Cancel, Destructive };

    QString title;
    Style style = Style::Default;
    std::function<void(const AlertAction &action)> handler;
};

} // namespace platform
