// One connection to the sound server, served by a thread of its own; it never starts a server.
#pragma once

#include <pulse/pulseaudio.h>

#include <functional>

namespace ostrel {

class PulseConnection {
public:
    PulseConnection() = default;
    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;
    ~PulseConnection();

    // False when no server answers within a second.
    bool connect();
    pa_threaded_mainloop* loop() const { return loop_; }
    pa_context* context() const { return context_; }

    // With the lock held: waits for the server's signals until done() holds, at most until the deadline
    // (a monotonic time in microseconds, as pa_rtclock_now gives). False when time ran out first.
    bool waitUntil(const std::function<bool()>& done, pa_usec_t deadline) const;

    // Holds the connection's thread off while the caller talks to the server.
    class Lock {
    public:
        explicit Lock(const PulseConnection& c) : loop_(c.loop_) { pa_threaded_mainloop_lock(loop_); }
        ~Lock() { pa_threaded_mainloop_unlock(loop_); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        pa_threaded_mainloop* loop_;
    };

private:
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
};

}  // namespace ostrel
