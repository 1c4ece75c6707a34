#pragma once

namespace platform {
class ViewController;
}

// The lookup screens move on their own navigation stack, animated.
class LookupNavigation
{
public:
    // Pushes the screen on the stack of from; a screen that has no stack to go on is released.
    static void push(platform::ViewController &from, platform::ViewController *screen);
    // Pops the screen from its stack; the root stays.
    static void pop(platform::ViewController &screen);
};
