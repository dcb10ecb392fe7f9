// The one injectable source of time: wall and steady clocks and delayed or repeating work.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace ostrel {

// A handle on scheduled work. Copies share the work; dropping a handle leaves the work running.
class TimerHandle {
public:
    struct State {
        bool active = true;
        std::function<void()> stop;  // releases the source's own resources; may be empty
    };

    TimerHandle() = default;
    explicit TimerHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}

    void cancel();
    bool active() const { return state_ && state_->active; }

private:
    std::shared_ptr<State> state_;
};

class TimeSource {
public:
    virtual ~TimeSource();
    virtual double wallTime() = 0;   // seconds since 1970
    virtual double monotonic() = 0;  // seconds, steady
    // Negative or non-finite delays count as 0; intervals are at least one millisecond.
    // The real source runs work on the main thread and must be called there.
    virtual TimerHandle after(double seconds, std::function<void()> fn) = 0;
    virtual TimerHandle every(double seconds, std::function<void()> fn) = 0;
};

// The real source (precise timers on the main thread) unless a test replaced it.
TimeSource& timeSource();
// nullptr restores the real source. The caller keeps ownership.
void setTimeSource(TimeSource* source);

// A clock for tests: nothing moves until advance(), which runs due work in time order
// (work due at the same moment in the order it was scheduled).
class VirtualTime : public TimeSource {
public:
    static constexpr double startWall = 1772355600;  // 2026-03-01 09:00:00 UTC

    double wallTime() override;
    double monotonic() override;
    TimerHandle after(double seconds, std::function<void()> fn) override;
    TimerHandle every(double seconds, std::function<void()> fn) override;

    void advance(double seconds);
    // Scheduled work that has neither run out nor been cancelled.
    int pending() const;

private:
    struct Entry {
        double due;
        double interval;  // 0 for one-shot work
        long long seq;
        std::shared_ptr<TimerHandle::State> state;
        std::shared_ptr<std::function<void()>> fn;  // shared by the runs of repeating work
    };
    TimerHandle schedule(double seconds, double interval, std::function<void()> fn);

    double elapsed_ = 0;
    long long nextSeq_ = 0;
    std::vector<Entry> entries_;
};

// Installs a VirtualTime for one scope and restores the real source afterwards.
class ScopedVirtualTime : public VirtualTime {
public:
    ScopedVirtualTime() { setTimeSource(this); }
    ~ScopedVirtualTime() override { setTimeSource(nullptr); }
};

}  // namespace ostrel
