#include "Touch.h"

#include <QAbstractAnimation>
#include <QAbstractEventDispatcher>
#include <QDebug>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QPropertyAnimation>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {
// A finger lands on the frontmost view under it that takes touches, as on the device; that
// view keeps the touch until the finger lifts.
QWidget *hitView(QWidget *view, QPoint point)
{
    QWidget *child = view->childAt(point);
    return child ? child : view;
}
} // namespace

void Touch::tap(QWidget *view, QPoint at)
{
    const QPoint point = at == QPoint(-1, -1) ? view->rect().center() : at;
    QWidget *target = hitView(view, point);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(view, point));
}

void Touch::swipe(QWidget *view, QPoint from, QPoint to, int steps, int stepMilliseconds)
{
    QWidget *target = hitView(view, from);
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(view, from));
    for (int i = 1; i <= steps; ++i) {
        const QPoint point = from + (to - from) * i / steps;
        QTest::mouseMove(target, target->mapFrom(view, point), stepMilliseconds);
    }
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(view, to), stepMilliseconds);
}

void Touch::type(QWidget *view, const QString &text)
{
    view->setFocus(Qt::MouseFocusReason);
    // Latin letters come from key presses; Chinese and the rest arrive as an input method's
    // committed text, one character (or surrogate pair) at a time.
    for (int i = 0; i < text.size(); ++i) {
        const QChar character = text.at(i);
        if (character.unicode() < 0x80) {
            QTest::keyClick(view, character.toLatin1());
            continue;
        }
        const int length = character.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QInputMethodEvent commit;
        commit.setCommitString(text.mid(i, length));
        QCoreApplication::sendEvent(view, &commit);
        i += length - 1;
    }
}

bool Touch::waitFor(const std::function<bool()> &condition, int timeoutMilliseconds)
{
    // A deletion asked for while the last wait flushed its own (a slide's shield goes with its
    // animation) is posted for this level, which a loop nested in it never delivers: the shield
    // would outlast the whole wait.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (condition())
        return true;
    // A real event loop, not QTest::qWaitFor: that one sleeps 10 ms between rounds of events, and
    // the web engine, which posts hundreds of tasks to the main thread for one page, then takes
    // seconds per load. The condition is looked at whenever the pending events are done, and on
    // a short timer for changes that come without an event.
    // The condition held at the moment it was looked at counts, though the events the loop still
    // runs on its way out (a timer's request, a new animation) may change it again.
    QEventLoop loop;
    bool held = false;
    const auto check = [&] {
        if (!held && condition()) {
            held = true;
            loop.quit();
        }
    };
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, check);
    poll.start(10);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(Patience::atLeast(timeoutMilliseconds));
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop, check);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return held || condition();
}

bool Touch::waitUntilStill(QWidget *window)
{
    const auto shields = [window] {
        QList<QWidget *> views = window->findChildren<QWidget *>();
        views.removeIf([](const QWidget *view) { return !view->inherits("platform::SlideShield"); });
        return views;
    };
    if (waitFor([&] { return movingAnimations(window).isEmpty() && shields().isEmpty(); }))
        return true;
    // Named in the log: a run under load that never settles cannot be watched again.
    for (QAbstractAnimation *animation : movingAnimations(window)) {
        const auto *property = qobject_cast<QPropertyAnimation *>(animation);
        const QObject *target = property && property->targetObject() ? property->targetObject() : animation->parent();
        qWarning().noquote() << "still moving:" << animation->metaObject()->className() << "of"
                             << (target ? target->metaObject()->className() : "nothing")
                             << (property ? property->propertyName() : QByteArray()) << "at" << animation->currentTime()
                             << "of" << animation->duration() << "ms";
    }
    for (const QWidget *shield : shields())
        qWarning().noquote() << "still shielded:" << shield->parentWidget()->metaObject()->className();
    return false;
}

QList<QAbstractAnimation *> Touch::movingAnimations(QWidget *window)
{
    QList<QAbstractAnimation *> moving = window->findChildren<QAbstractAnimation *>();
    moving.removeIf([](QAbstractAnimation *animation) {
        return animation->state() != QAbstractAnimation::Running || animation->loopCount() != 1;
    });
    return moving;
}
