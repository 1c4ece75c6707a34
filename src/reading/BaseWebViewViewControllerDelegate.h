#pragma once

#include <functional>

// What the in-app web page may ask of its opener: the application delegate answers the back
// button by opening or closing the home menu, an embedding channel screen as it likes. An empty
// slot is a call the opener does not answer: back then pops the screen.
struct BaseWebViewViewControllerDelegate
{
    std::function<void()> backToViewController;
};
