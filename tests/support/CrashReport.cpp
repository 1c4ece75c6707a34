#include "CrashReport.h"

#include <QTest>

#include <execinfo.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace {

constexpr std::array fatalSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr std::array signalNames{"SIGSEGV", "SIGBUS", "SIGILL", "SIGFPE", "SIGABRT"};
std::atomic<const char *> runningClass = nullptr;
std::atomic_flag reporting = ATOMIC_FLAG_INIT;
// The handler's own stack on the main thread, so that a fault of the stack itself is told too.
alignas(16) char alternateStack[64 * 1024];

// Only what a signal handler may call: write(2) of text at hand, no allocation, no lock.
void tell(const char *text)
{
    size_t length = 0;
    while (text[length] != '\0')
        ++length;
    while (length > 0) {
        const ssize_t written = write(STDERR_FILENO, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= size_t(written);
    }
}

void tellNumber(std::uintmax_t value, unsigned base)
{
    char digits[32];
    char *first = digits + sizeof digits;
    *--first = '\0';
    do {
        *--first = "0123456789abcdef"[value % base];
        value /= base;
    } while (value != 0);
    tell(first);
}

void report(int signalNumber, siginfo_t *info, void *)
{
    // A second thread's fault while the first is told waits for the end the first brings.
    if (reporting.test_and_set()) {
        for (;;)
            pause();
    }
    size_t index = 0;
    while (fatalSignals[index] != signalNumber)
        ++index;
    tell("\nCRASH signal ");
    tellNumber(std::uintmax_t(signalNumber), 10);
    tell(" (");
    tell(signalNames[index]);
    tell(")");
    if (info && info->si_code > 0) { // made by the kernel for the faulting instruction
        tell(" at address 0x");
        tellNumber(reinterpret_cast<std::uintptr_t>(info->si_addr), 16);
    }
    const auto thread = pid_t(syscall(SYS_gettid));
    if (thread == getpid()) {
        tell(" on the main thread");
    } else {
        tell(" on thread ");
        tellNumber(std::uintmax_t(thread), 10);
    }
    // Qt Test keeps the running case's names as plain pointers: reading them neither locks nor
    // allocates.
    const char *testClass = runningClass.load();
    const char *function = QTest::currentTestFunction();
    const char *tag = QTest::currentDataTag();
    tell("\nCRASH in ");
    tell(testClass ? testClass : "?");
    tell("::");
    tell(function ? function : "?");
    if (tag) {
        tell("(");
        tell(tag);
        tell(")");
    }
    tell("\nCRASH stack:\n");
    void *frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, int(std::size(frames))), STDERR_FILENO);
    tell("CRASH end of stack\n");
    // Delivered as the handler returns, by the default action: the process ends by it.
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

} // namespace

void CrashReport::install()
{
    // The stack is read once now, so that what reading it loads is there before any fault.
    void *frame = nullptr;
    backtrace(&frame, 1);
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action{};
    action.sa_sigaction = report;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // A fault while the report is written is never handled again: the kernel ends the process.
    sigemptyset(&action.sa_mask);
    for (int fatal : fatalSignals)
        sigaddset(&action.sa_mask, fatal);
    for (int fatal : fatalSignals)
        sigaction(fatal, &action, nullptr);
}

void CrashReport::setRunningClass(const char *name)
{
    runningClass = name;
}
