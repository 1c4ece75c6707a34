#pragma once

#include <QtGlobal>

namespace platform {

// How long a thread has waited for a processor while it had work: time it could not run, which
// is no silence of whatever it waits on. Read from the kernel's scheduler statistics; a system
// that keeps none tells nothing waited.
class ProcessorWait
{
public:
    // In milliseconds since the thread began.
    static qint64 ofCallingThread();
    // The main thread of the process.
    static qint64 ofProcess(qint64 pid);
};

} // namespace platform
