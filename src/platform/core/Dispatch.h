#pragma once

#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <type_traits>

namespace platform {

// The device's queues on Qt: the main queue is the GUI thread's event loop, the global queue
// is the shared thread pool. Work tied to a receiver is dropped when the receiver is gone by
// the time it would run, so a late call never reaches a closed screen.
class Dispatch
{
public:
    static bool isMainThread();

    // Runs on the main thread at its next turn; callable from any thread.
    static void async(std::function<void()> work);
    static void async(QObject *receiver, std::function<void()> work);

    // Runs on the main thread and returns once it has run; runs at once when called there.
    static void syncOnMain(const std::function<void()> &work);

    // Runs on the main thread after the delay; a delay of 0 means the next turn of the loop.
    static void afterDelay(double seconds, std::function<void()> work);
    static void afterDelay(double seconds, QObject *receiver, std::function<void()> work);

    // Runs on a worker of the global pool.
    static void global(std::function<void()> work);

    // Runs the work on a worker, then hands its result to done on the main thread; nothing
    // reaches done when the receiver is gone by then.
    template<typename Work, typename Done>
    static void global(Work work, QObject *receiver, Done done)
    {
        using Result = std::invoke_result_t<Work>;
        QPointer<QObject> guard(receiver);
        global([work = std::move(work), guard, done = std::move(done)]() mutable {
            if constexpr (std::is_void_v<Result>) {
                work();
                async([guard, done = std::move(done)]() mutable {
                    if (guard)
                        done();
                });
            } else {
                auto result = std::make_shared<Result>(work());
                async([guard, done = std::move(done), result]() mutable {
                    if (guard)
                        done(std::move(*result));
                });
            }
        });
    }

    // Runs on a thread of its own, for long or endless work that must not hold a pool worker.
    static void detachNewThread(std::function<void()> work);
};

} // namespace platform
