#pragma once

// A fault in a test (a bad write or an abort, on any thread) ends the process at once by its
// signal, after writing to stderr the signal, the case that was running and the stack. The test
// main installs it once and runs Qt Test without its own handler: that one is installed again by
// every class's run and left in place after it, so that in any class after the first it answered
// a fault by returning to the faulting instruction, for ever.
namespace CrashReport {

// Takes over the fatal signals; after the report their default action ends the process.
void install();

// The class that runs now, named with the case; the name must last as long as the run.
void setRunningClass(const char *name);

} // namespace CrashReport
