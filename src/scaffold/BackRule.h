#pragma once

#include <functional>

namespace platform {
class ViewController;
}

// The list screens' left top-bar button: the opener's home menu when it answers, otherwise
// the screen pops itself.
class BackRule
{
public:
    static void leftButton(platform::ViewController &screen, const std::function<void()> &backToViewController);
};
