// The real time source on Qt's precise timers, and the virtual one that tests advance by hand.
#include "island/core/time_source.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>

namespace ostrel {

// Hands out delayed and repeating work from either the event loop's timers or a clock moved by
// hand, behind one process-wide pointer that chooses between them. Each piece of work has a shared
// state block: handles clear its active flag to cancel, and both sources check that flag before
// running anything. Real timers also store a stop function in the block to release the timer;
// virtual work leaves it empty and sits in a list that advance() works through.
void TimerHandle::cancel() {
    if (!state_ || !state_->active) return;
    state_->active = false;
    // Moving the function out of the state first means it runs at most once and drops what it
    // captured. The flag is already false here, so a second cancel returns above.
    if (auto stop = std::move(state_->stop)) stop();
}

TimeSource::~TimeSource() = default;

namespace {

// NaN, infinities and negative values all become 0, so -3 means "as soon as possible".
double delayOf(double seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}
double intervalOf(double seconds) {
    return std::max(delayOf(seconds), 0.001);
}

class RealTime : public TimeSource {
public:
    double wallTime() override {
        using namespace std::chrono;
        return duration<double>(system_clock::now().time_since_epoch()).count();
    }
    double monotonic() override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
    TimerHandle after(double seconds, std::function<void()> fn) override {
        return start(delayOf(seconds), false, std::move(fn));
    }
    TimerHandle every(double seconds, std::function<void()> fn) override {
        return start(intervalOf(seconds), true, std::move(fn));
    }

private:
    static TimerHandle start(double seconds, bool repeat, std::function<void()> fn) {
        auto state = std::make_shared<TimerHandle::State>();
        // The application owns the timer, which may therefore be destroyed before the handles; the
        // QPointer below then reads null and stop does nothing.
        auto* timer = new QTimer(QCoreApplication::instance());
        timer->setTimerType(Qt::PreciseTimer);
        timer->setSingleShot(!repeat);
        QPointer<QTimer> guard(timer);
        state->stop = [guard] {
            if (guard) {
                guard->stop();
                guard->deleteLater();
            }
        };
        // The timer keeps the state alive: dropping every handle must not stop the work.
        QObject::connect(timer, &QTimer::timeout, timer, [state, repeat, timer, fn = std::move(fn)] {
            if (!state->active) return;
            // One-shot work is marked finished before fn runs, so its handle already reads
            // inactive inside fn. deleteLater defers the deletion, because the timer owns the
            // lambda that is still executing.
            if (!repeat) {
                state->active = false;
                state->stop = nullptr;
                timer->deleteLater();
            }
            fn();
        });
        // Rounding up keeps work from running early: 0.0004 s becomes 1 ms, not 0. The cap keeps
        // the conversion to int in range.
        const double ms = std::min(std::ceil(seconds * 1000), double(INT_MAX));
        timer->start(int(ms));
        return TimerHandle(state);
    }
};

RealTime realTime;
std::atomic<TimeSource*> current{nullptr};

}  // namespace

TimeSource& timeSource() {
    // The acquire load pairs with the release store in setTimeSource, so a thread that sees a new
    // source also sees it fully constructed.
    TimeSource* source = current.load(std::memory_order_acquire);
    return source ? *source : realTime;
}

void setTimeSource(TimeSource* source) {
    current.store(source, std::memory_order_release);
}

double VirtualTime::wallTime() {
    return startWall + elapsed_;
}

double VirtualTime::monotonic() {
    return elapsed_;
}

TimerHandle VirtualTime::after(double seconds, std::function<void()> fn) {
    return schedule(delayOf(seconds), 0, std::move(fn));
}

TimerHandle VirtualTime::every(double seconds, std::function<void()> fn) {
    const double interval = intervalOf(seconds);
    return schedule(interval, interval, std::move(fn));
}

TimerHandle VirtualTime::schedule(double seconds, double interval, std::function<void()> fn) {
    auto state = std::make_shared<TimerHandle::State>();
    entries_.push_back({elapsed_ + seconds, interval, nextSeq_++, state,
                        std::make_shared<std::function<void()>>(std::move(fn))});
    return TimerHandle(state);
}

// Jumps from one due time to the next instead of straight to the target, so work reads its own due
// time from the clock. The earliest entry is looked up afresh on each pass, because work may
// schedule or cancel other work.
void VirtualTime::advance(double seconds) {
    const double target = elapsed_ + delayOf(seconds);
    for (;;) {
        std::erase_if(entries_, [](const Entry& e) { return !e.state->active; });
        auto next = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
        if (next == entries_.end() || next->due > target) break;
        // The entry is moved out before the call, since work that schedules more can reallocate
        // the vector.
        Entry entry = std::move(*next);
        entries_.erase(next);
        // The clock never moves backwards, even for an entry whose due time has already passed.
        elapsed_ = std::max(elapsed_, entry.due);
        if (entry.interval > 0) {
            // Rescheduled before it runs so that a cancel from inside the work sticks.
            entries_.push_back(
                {entry.due + entry.interval, entry.interval, nextSeq_++, entry.state, entry.fn});
        } else {
            entry.state->active = false;
        }
        (*entry.fn)();
    }
    elapsed_ = target;
}

int VirtualTime::pending() const {
    // Cancelled entries stay in the list until the next advance(), so the size alone would count
    // too many.
    return int(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.state->active; }));
}

}  // namespace ostrel
