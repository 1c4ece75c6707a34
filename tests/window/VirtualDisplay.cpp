/*
 * Starts an Xvfb child during static initialisation and points the environment at it, so that an
 * application made later connects there. The child reports its display number through a pipe, and
 * the parent blocks until the number arrives, the pipe ends or a wait times out. The accessors
 * then read the one shared Server, whose destructor stops the child.
 */
#include "VirtualDisplay.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Big enough for the largest device screen with room around it.
constexpr const char *screenGeometry = "800x900x24";
constexpr int startTimeoutMs = 60000;

class Server
{
public:
    Server() { start(); }

    ~Server()
    {
        // After a failed pipe or fork this is still -1, which kill() would take as every process
        // it may signal.
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }

    QByteArray name;
    QByteArray failure;

private:
    void start()
    {
        int fds[2];
        if (::pipe(fds) != 0) {
            failure = "no pipe for Xvfb";
            return;
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            // The server goes with the test, however the test ends.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            // The write end stays open across exec, so Xvfb can be given it by number.
            const QByteArray fd = QByteArray::number(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-screen", "0", screenGeometry, "-nolisten", "tcp",
                     static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        if (m_pid < 0) {
            ::close(fds[0]);
            failure = "Xvfb could not be forked";
            return;
        }
        // Xvfb writes its display number once it accepts clients.
        QByteArray number;
        pollfd wait{fds[0], POLLIN, 0};
        // The timeout applies to each wait, not to the whole start. A failed exec closes the last
        // write end, which wakes poll early.
        while (!number.endsWith('\n') && ::poll(&wait, 1, startTimeoutMs) > 0) {
            char chunk[16];
            const ssize_t read = ::read(fds[0], chunk, sizeof chunk);
            if (read <= 0 && errno != EINTR)
                break;
            if (read > 0)
                number.append(chunk, read);
        }
        ::close(fds[0]);
        number = number.trimmed();
        if (number.isEmpty()) {
            failure = "Xvfb did not start (is the xvfb package installed?)";
            return;
        }
        // Set only on success, since an empty name means not running: "99\n" is trimmed to "99"
        // and becomes ":99".
        name = ':' + number;
        ::setenv("DISPLAY", name.constData(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    }

    pid_t m_pid = -1;
};

Server &server()
{
    static Server instance;
    return instance;
}

// Before main(): the application that main() makes must find the server.
const bool startedBeforeApplication = !server().name.isEmpty();

} // namespace

bool VirtualDisplay::isRunning()
{
    return startedBeforeApplication;
}

QByteArray VirtualDisplay::name()
{
    return server().name;
}

QByteArray VirtualDisplay::failure()
{
    return server().failure;
}
