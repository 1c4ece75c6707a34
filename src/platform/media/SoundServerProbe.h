#pragma once

#include <chrono>

namespace platform {

// Whether the sound server the system names lets a client in, asked as a sound output asks it
// (PULSE_SERVER, client.conf and the cookie) but without starting a server where none runs. A
// player that gives its clip an output only on a yes never learns mid-play that there is no
// server.
class SoundServerProbe
{
public:
    // A server still silent after it counts as none. Asked off the main thread, so it holds up
    // only the clip that waits for the answer, and only where a server hangs.
    static constexpr std::chrono::milliseconds patience{5000};

    // Blocks the calling thread until the server has let the probe in or turned it away, or the
    // patience is over.
    static bool serverAnswers();
};

} // namespace platform
