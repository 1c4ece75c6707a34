/*
 * Tries a PulseAudio connection on a main loop of its own and reports whether it becomes ready.
 * The loop is turned by hand in the calling thread, so it needs no running event loop there.
 */
#include "platform/media/SoundServerProbe.h"

#include <QDeadlineTimer>

#include <pulse/context.h>
#include <pulse/mainloop.h>

#include <memory>

namespace platform {

bool SoundServerProbe::serverAnswers()
{
    // The context goes before its loop.
    const std::unique_ptr<pa_mainloop, decltype(&pa_mainloop_free)> loop(pa_mainloop_new(), &pa_mainloop_free);
    if (!loop)
        return false;
    const std::unique_ptr<pa_context, decltype(&pa_context_unref)> context(pa_context_new(pa_mainloop_get_api(loop.get()), "sound probe"),
                                                                           &pa_context_unref);
    if (!context || pa_context_connect(context.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return false;
    const QDeadlineTimer deadline(patience);
    pa_context_state_t state = pa_context_get_state(context.get());
    // A refusal makes the state no longer good and ends the wait at once.
    while (PA_CONTEXT_IS_GOOD(state) && state != PA_CONTEXT_READY && !deadline.hasExpired()) {
        // Each turn waits only for the time left, in microseconds, so repeated events cannot
        // stretch the total; 5 seconds is 5000000, which fits an int.
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline.remainingTimeAsDuration());
        if (pa_mainloop_prepare(loop.get(), int(left.count())) < 0 || pa_mainloop_poll(loop.get()) < 0 || pa_mainloop_dispatch(loop.get()) < 0)
            break;
        state = pa_context_get_state(context.get());
    }
    pa_context_disconnect(context.get());
    return state == PA_CONTEXT_READY;
}

} // namespace platform
