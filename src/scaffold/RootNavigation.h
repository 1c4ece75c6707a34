#pragma once

namespace platform {
class ViewController;
}

// The side-menu frame's centre stack, where the routers put the screens they open.
class RootNavigation
{
public:
    // Pushes the screen with animation; without a frame the screen is discarded and none given,
    // and without a screen nothing is pushed.
    static platform::ViewController *push(platform::ViewController *screen);
    // Presents the screen over the frame with animation, on the same terms as push; while the
    // frame presents another screen, the screen is discarded and none given.
    static platform::ViewController *present(platform::ViewController *screen);
};
