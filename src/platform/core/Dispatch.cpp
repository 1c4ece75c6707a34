#include "platform/core/Dispatch.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <cmath>

namespace platform {

namespace {

QObject *mainQueue()
{
    return QCoreApplication::instance();
}

int milliseconds(double seconds)
{
    return seconds <= 0 ? 0 : static_cast<int>(std::lround(seconds * 1000.0));
}

} // namespace

bool Dispatch::isMainThread()
{
    return mainQueue() && QThread::currentThread() == mainQueue()->thread();
}

void Dispatch::async(std::function<void()> work)
{
    QMetaObject::invokeMethod(mainQueue(), std::move(work), Qt::QueuedConnection);
}

void Dispatch::async(QObject *receiver, std::function<void()> work)
{
    QPointer<QObject> guard(receiver);
    async([guard, work = std::move(work)] {
        if (guard)
            work();
    });
}

void Dispatch::syncOnMain(const std::function<void()> &work)
{
    if (isMainThread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(mainQueue(), work, Qt::BlockingQueuedConnection);
}

void Dispatch::afterDelay(double seconds, std::function<void()> work)
{
    afterDelay(seconds, mainQueue(), std::move(work));
}

void Dispatch::afterDelay(double seconds, QObject *receiver, std::function<void()> work)
{
    if (!receiver)
        return;
    // Timers belong to a thread; start this one from the main thread.
    QPointer<QObject> guard(receiver);
    const int delay = milliseconds(seconds);
    auto start = [guard, delay, work = std::move(work)] {
        if (guard)
            QTimer::singleShot(delay, guard.data(), work);
    };
    if (isMainThread())
        start();
    else
        async(std::move(start));
}

void Dispatch::global(std::function<void()> work)
{
    QThreadPool::globalInstance()->start(std::move(work));
}

void Dispatch::detachNewThread(std::function<void()> work)
{
    QThread *thread = QThread::create(std::move(work));
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

} // namespace platform
