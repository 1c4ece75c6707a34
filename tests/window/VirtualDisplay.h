#pragma once

#include <QByteArray>

// An X server of the test process's own (Xvfb on a free display number), started before the
// application is made so that its windows open there on the xcb platform, and stopped when the
// process ends. Whatever DISPLAY the process was given is not used: the suite sees only what
// its own server shows.
class VirtualDisplay
{
public:
    // Whether the server runs; when it could not start, the application stays offscreen and
    // the suite's cases fail with the reason.
    static bool isRunning();
    static QByteArray name();
    static QByteArray failure();
};
