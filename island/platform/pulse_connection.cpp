// Connecting to the sound server without spawning one, and letting go of it.
#include "island/platform/pulse_connection.h"

namespace ostrel {

// Runs a libpulse context on its own loop thread and lets callers wait for an answer up to a
// deadline. State changes signal the loop, which wakes waitUntil to test its condition again. The
// destructor stops the thread first, so no callback runs during teardown, and frees the loop last
// because the context uses it; its null checks cover a connect that failed halfway.
PulseConnection::~PulseConnection() {
    if (loop_) pa_threaded_mainloop_stop(loop_);
    if (context_) {
        pa_context_disconnect(context_);
        pa_context_unref(context_);
    }
    if (loop_) pa_threaded_mainloop_free(loop_);
}

bool PulseConnection::connect() {
    loop_ = pa_threaded_mainloop_new();
    if (!loop_) return false;
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "ostrelisland");
    if (!context_) return false;
    pa_context_set_state_callback(
        context_,
        [](pa_context*, void* loop) {
            pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
        },
        loop_);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return false;
    if (pa_threaded_mainloop_start(loop_) < 0) return false;
    Lock lock(*this);
    // A server that accepts the connection but never answers must not hang the caller.
    waitUntil(
        [this] {
            pa_context_state_t state = pa_context_get_state(context_);
            return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
        },
        pa_rtclock_now() + PA_USEC_PER_SEC);
    return pa_context_get_state(context_) == PA_CONTEXT_READY;
}

// Needs the loop locked: the wait releases the lock while sleeping and holds it again on return.
// Wakeups may be for something else, so the condition is tested after each one.
bool PulseConnection::waitUntil(const std::function<bool()>& done, pa_usec_t deadline) const {
    struct Alarm {
        pa_threaded_mainloop* loop;
        bool rang = false;
    } alarm{loop_};
    pa_time_event* event = pa_context_rttime_new(
        context_, deadline,
        [](pa_mainloop_api*, pa_time_event*, const timeval*, void* data) {
            auto* a = static_cast<Alarm*>(data);
            a->rang = true;
            pa_threaded_mainloop_signal(a->loop, 0);
        },
        &alarm);
    while (!done() && !alarm.rang) pa_threaded_mainloop_wait(loop_);
    // The event points at alarm on this stack frame, so it must be gone before returning.
    if (event) pa_threaded_mainloop_get_api(loop_)->time_free(event);
    return done();
}

}  // namespace ostrel
