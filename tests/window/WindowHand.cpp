#include "WindowHand.h"

#include "Touch.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeySequence>
#include <QList>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <utility>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

// An event name of Xlib's that hides Qt's of the same name.
#undef KeyRelease

namespace {

constexpr int leftButton = 1;
constexpr int rightButton = 3;
constexpr int wheelUpButton = 4;
constexpr int wheelDownButton = 5;

// The last mouse event any of the application's windows took, as the window system sent it,
// and how many key releases they took.
class InputLog : public QObject
{
public:
    static InputLog &instance()
    {
        static InputLog *log = new InputLog;
        return *log;
    }

    int presses = 0;
    int releases = 0;
    int wheels = 0;
    int keyReleases = 0;
    QPoint position{-1, -1};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The type is asked first: other events reach this filter for objects still being made,
        // which must not be touched yet.
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove
            && type != QEvent::Wheel && type != QEvent::KeyRelease)
            return false;
        if (!watched->isWindowType())
            return false;
        if (type == QEvent::KeyRelease) {
            ++keyReleases;
            return false;
        }
        if (type == QEvent::Wheel) {
            ++wheels;
            return false;
        }
        if (type == QEvent::MouseButtonPress)
            ++presses;
        else if (type == QEvent::MouseButtonRelease)
            ++releases;
        position = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        return false;
    }

private:
    InputLog()
        : QObject(QCoreApplication::instance())
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
};

} // namespace

WindowHand::WindowHand(QWidget *window)
    : m_window(window)
    , m_display(XOpenDisplay(nullptr))
{
    InputLog::instance();
}

WindowHand::~WindowHand()
{
    if (m_display)
        XCloseDisplay(m_display);
}

QPoint WindowHand::queueMotion(QPoint at, int delayMilliseconds)
{
    const QPoint global = m_window->mapToGlobal(at);
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), global.x(), global.y(), static_cast<unsigned long>(delayMilliseconds));
    return global;
}

bool WindowHand::sendMotion(QPoint at)
{
    if (!m_display)
        return false;
    const QPoint global = queueMotion(at);
    XSync(m_display, False);
    return Touch::waitFor([global] { return InputLog::instance().position == global; });
}

bool WindowHand::sendButton(QPoint at, bool down, int button)
{
    if (!sendMotion(at))
        return false;
    InputLog &log = InputLog::instance();
    const int before = down ? log.presses : log.releases;
    XTestFakeButtonEvent(m_display, button, down ? True : False, CurrentTime);
    XSync(m_display, False);
    return Touch::waitFor([&log, before, down] { return (down ? log.presses : log.releases) > before; });
}

bool WindowHand::moveTo(QPoint at)
{
    return sendMotion(at);
}

bool WindowHand::press(QPoint at)
{
    return sendButton(at, true, leftButton);
}

bool WindowHand::release(QPoint at)
{
    return sendButton(at, false, leftButton);
}

bool WindowHand::hold(QPoint at)
{
    return sendButton(at, true, rightButton) && sendButton(at, false, rightButton);
}

bool WindowHand::moveAndLift(QPoint at, int delayMilliseconds)
{
    // The last move and the lift go out together, as a moving finger's are close however slowly
    // the application takes them: a lift that comes late is a finger that stopped first.
    InputLog &log = InputLog::instance();
    const int releasesBefore = log.releases;
    queueMotion(at, delayMilliseconds);
    XTestFakeButtonEvent(m_display, leftButton, False, CurrentTime);
    // Flushed, not synced: the server holds the queued moves for their delays, and the
    // application takes each as it comes rather than all at once after a blocked wait.
    XFlush(m_display);
    return Touch::waitFor([&log, releasesBefore] { return log.releases > releasesBefore; });
}

bool WindowHand::tap(QPoint at)
{
    if (!sendMotion(at))
        return false;
    // The press and the lift go out together, as a finger's tap is short however slowly the
    // application takes them: a web page takes a touch held half a second for a long press.
    InputLog &log = InputLog::instance();
    const int pressesBefore = log.presses;
    const int releasesBefore = log.releases;
    XTestFakeButtonEvent(m_display, leftButton, True, CurrentTime);
    XTestFakeButtonEvent(m_display, leftButton, False, CurrentTime);
    XSync(m_display, False);
    return Touch::waitFor([&log, pressesBefore, releasesBefore] {
        return log.presses > pressesBefore && log.releases > releasesBefore;
    });
}

bool WindowHand::tapBesideMenu(QPoint at)
{
    if (!sendMotion(at))
        return false;
    InputLog &log = InputLog::instance();
    const int pressesBefore = log.presses;
    XTestFakeButtonEvent(m_display, leftButton, True, CurrentTime);
    XTestFakeButtonEvent(m_display, leftButton, False, CurrentTime);
    XSync(m_display, False);
    return Touch::waitFor([&log, pressesBefore] { return log.presses > pressesBefore && !QApplication::activePopupWidget(); });
}

bool WindowHand::drag(QPoint from, QPoint to, int steps, int stepMilliseconds, int restMilliseconds)
{
    if (!press(from))
        return false;
    const int lastStep = restMilliseconds > 0 ? steps : steps - 1;
    for (int i = 1; i <= lastStep; ++i) {
        const QPoint at = from + (to - from) * i / steps;
        // A finger's moves are stamped by the device as they happen, however slowly the
        // application takes them: the server holds each for its step and stamps it then. A hand
        // that waited for a busy application between moves made it measure a slower finger.
        if (stepMilliseconds > 0)
            queueMotion(at, stepMilliseconds);
        else if (!moveTo(at))
            return false;
    }
    if (restMilliseconds <= 0)
        return moveAndLift(to, qMax(stepMilliseconds, 0));
    // A move after the rest tells the page the finger had stopped: its speed is measured from
    // the moves since then.
    return moveAndLift(to + QPoint(0, to.y() < from.y() ? -1 : 1), restMilliseconds);
}

bool WindowHand::wheel(QPoint at, int notches)
{
    if (!sendMotion(at))
        return false;
    InputLog &log = InputLog::instance();
    const int button = notches > 0 ? wheelUpButton : wheelDownButton;
    const int before = log.wheels;
    // The server sends a wheel notch as a press and a release of its button.
    for (int i = 0; i < std::abs(notches); ++i) {
        XTestFakeButtonEvent(m_display, button, True, CurrentTime);
        XTestFakeButtonEvent(m_display, button, False, CurrentTime);
    }
    XSync(m_display, False);
    return Touch::waitFor([&log, before, notches] { return log.wheels >= before + std::abs(notches); });
}

bool WindowHand::type(const QString &text)
{
    if (!m_display)
        return false;
    InputLog &log = InputLog::instance();
    const int before = log.keyReleases;
    for (const QChar character : text) {
        const QByteArray name(1, character.toLatin1());
        const KeyCode key = XKeysymToKeycode(m_display, XStringToKeysym(name.constData()));
        if (key == 0)
            return false;
        XTestFakeKeyEvent(m_display, key, True, CurrentTime);
        XTestFakeKeyEvent(m_display, key, False, CurrentTime);
    }
    XSync(m_display, False);
    return Touch::waitFor([&log, before, &text] { return log.keyReleases >= before + text.size(); });
}

bool WindowHand::pressKeys(const QKeySequence &keys)
{
    if (!m_display || keys.isEmpty())
        return false;
    const QKeyCombination combination = keys[0];
    QList<KeyCode> held;
    for (const auto &[modifier, name] : {std::pair{Qt::ControlModifier, "Control_L"}, std::pair{Qt::ShiftModifier, "Shift_L"},
                                         std::pair{Qt::AltModifier, "Alt_L"}}) {
        if (combination.keyboardModifiers().testFlag(modifier))
            held.append(XKeysymToKeycode(m_display, XStringToKeysym(name)));
    }
    // A letter's key is named by the letter; a key of its own by the window system's name.
    const QByteArray name = combination.key() == Qt::Key_Escape ? QByteArray("Escape")
                                                                 : QKeySequence(combination.key()).toString().toLower().toLatin1();
    held.append(XKeysymToKeycode(m_display, XStringToKeysym(name.constData())));
    if (held.contains(KeyCode(0)))
        return false;
    InputLog &log = InputLog::instance();
    const int before = log.keyReleases;
    for (const KeyCode key : held)
        XTestFakeKeyEvent(m_display, key, True, CurrentTime);
    for (auto key = held.crbegin(); key != held.crend(); ++key)
        XTestFakeKeyEvent(m_display, *key, False, CurrentTime);
    XSync(m_display, False);
    const int lifted = int(held.size());
    return Touch::waitFor([&log, before, lifted] { return log.keyReleases >= before + lifted; });
}
