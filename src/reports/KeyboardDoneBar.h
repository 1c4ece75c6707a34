#pragma once

#include <functional>

namespace platform {
class Toolbar;
}

// The bar over the keyboard of the report and opinion texts: a flexible space, then "完成",
// which puts the keyboard away.
class KeyboardDoneBar
{
public:
    // Not laid anywhere yet: the text view it is handed to shows it.
    static platform::Toolbar *make(std::function<void()> done);

    static constexpr double width = 320;
    static constexpr double height = 30;
};
